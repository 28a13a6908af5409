#pragma once

#include <cstdint>

// The player's best results and running totals (the score board), or the figures of one level.
struct stScoreRecord {
    int32_t recBestStage = 0;
    int32_t recLongestCombo = 0;
    int32_t recBiggestScore = 0;
    int32_t recTuplesMade = 0;
    int32_t recCombosMade = 0;
    int32_t recStagesCleared = 0;
    int32_t recBestScore = 0;
    int32_t recTotalScore = 0;
    int32_t recTotalMove = 0;
    int32_t recEasyBestStage = 0;
    int32_t recRankPoints = 0;
    int32_t recTempData3 = 0;

    bool operator==(const stScoreRecord&) const = default;
};

static_assert(sizeof(stScoreRecord) == 48);
