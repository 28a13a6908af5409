#pragma once

#include <cstdint>

// The result of one day's daily stage: its first finished attempt.
struct stDailyRecord {
    int32_t day = 0;  // day number of the date (DailyRule.h)
    int16_t level = 1;
    uint8_t cleared = 0;  // 1 when the level was cleared, 0 when the game was over
    uint8_t reserved = 0;
    int32_t moves = 0;  // swaps of the cleared level, or of the last try
    int32_t mana = 0;   // mana as the score panel shows it
    bool operator==(const stDailyRecord&) const = default;
};
