#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

// How level numbers make stages. Levels 1..50 form ten stages of five levels (normal, and easy with
// its own levels); levels 51..59 are one-level hard stages; levels 60 and above are the final
// stage. Stage indices run 0..19 (the stage number is the index + 1, the roman numeral is
// g_LevelString[index]). Every level, however out of range, gives an index inside 0..19 above level
// 0 and arithmetic that cannot overflow.
constexpr int kLevelsPerStage = 5;
constexpr int kNormalLastLevel = 50;  // last level of the five-level stages
constexpr int kNormalStageCount = kNormalLastLevel / kLevelsPerStage;
constexpr int kFinalStageLevel = 60;  // first level of the final stage
constexpr int kFinalStageIndex = kNormalStageCount + (kFinalStageLevel - kNormalLastLevel) - 1;
static_assert(kFinalStageIndex == 19);
constexpr int kStageCount = kFinalStageIndex + 1;

// 0..9 for levels 1..50, 10..18 for 51..59, 19 from 60.
constexpr int StageIndexOfLevel(int level) {
    if (level >= kFinalStageLevel) {
        return kFinalStageIndex;
    }
    if (level > kNormalLastLevel) {
        return kNormalStageCount + (level - kNormalLastLevel) - 1;
    }
    return static_cast<int>((int64_t{level} - 1) / kLevelsPerStage);
}

// The spirits a level starts with: 20 in stage I, two more for every stage after it, at most 30.
constexpr int StartingLifeOfLevel(int level) {
    return std::min(StageIndexOfLevel(level) * 2 + 20, 30);
}

// The level inside its stage: 1..5 up to level 59 ((L - 1) mod 5 + 1), L - 60 in the final stage
// (0 for level 60 itself).
constexpr int SubStageOfLevel(int level) {
    if (level >= kFinalStageLevel) {
        return level - kFinalStageLevel;
    }
    return static_cast<int>((int64_t{level} - 1) % kLevelsPerStage + 1);
}

// The stage code the leaderboards receive: up to level 50 the stage number in the tens and the
// level inside the stage in the units (level 7 gives 22, level 50 gives 105); above, 10 L - 400 for
// normal and hard (51 gives 110, 60 gives 200) and 110 for every easy level. Saturates at int32.
constexpr int StageCodeOfLevel(int level, bool easy) {
    int64_t code = 0;
    if (level <= kNormalLastLevel) {
        // The remainder is taken towards zero, as the boards have always received it.
        code = (int64_t{StageIndexOfLevel(level)} + 1) * 10 + SubStageOfLevel(level);
    } else {
        code = easy ? 110 : 10 * int64_t{level} - 400;
    }
    return static_cast<int>(
        std::clamp<int64_t>(code, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The stage index for the per-stage tables (names, stars, items): StageIndexOfLevel kept inside
// 0..19 also for the levels below 1 that a damaged save could hold.
constexpr int StageTableIndex(int level) {
    return std::clamp(StageIndexOfLevel(level), 0, kFinalStageIndex);
}

// Whether a level's stage name carries the level inside the stage: every five-level stage does, the
// one-level hard stages do not, and the final stage does from level 61 on.
constexpr bool StageNameHasSubStage(int level) {
    return level <= kNormalLastLevel || level > kFinalStageLevel;
}

// The stage's numeral (g_LevelString), with the level inside the stage where the name carries it:
// "III - 2", "XV", "XX - 3".
std::string stageName(int level);
