#include "screen/LevelRecord.h"

#include "rules/KPuzzleBody_SinglePlay.h"
#include "rules/LevelBands.h"
#include "rules/SaturatingCast.h"

namespace {

// Mana and the best single income are kept as floats and recorded as whole hundreds of points.
int32_t hundredfold(float value) {
    return SaturatingInt32(static_cast<double>(SaturatingInt32(value)) * 100.0);
}

// What clearing a stage counts for: its stage number (the final stage 20, a hard level its number
// less 40).
int stageWeight(int level) {
    return StageIndexOfLevel(level) + 1;
}

}  // namespace

stScoreRecord makeLevelRecord(const KPuzzleBody_SinglePlay& body, bool easy, int cleared, int finished) {
    const int level = body.level;
    stScoreRecord record;
    record.recBestStage = finished == 1 && !easy ? level : 0;
    record.recLongestCombo = body.longestCombo;
    record.recBiggestScore = hundredfold(body.bestIncome);
    record.recTuplesMade = body.tuplesTotal;
    record.recCombosMade = body.combosTotal;
    record.recStagesCleared = cleared * stageWeight(level);
    record.recBestScore = hundredfold(body.mana);
    record.recTotalScore = SaturatingInt32(body.mana);
    record.recTotalMove = body.moves;
    record.recEasyBestStage = finished == 1 && easy ? level : 0;
    record.recRankPoints = !easy && cleared > 0 && level == 50 ? 1 : 0;
    return record;
}
