/*
 * Checks how a level number becomes a stage index, a level inside the stage, a numeric code and a
 * display name. A table compares edge levels value by value, and a walk over consecutive levels
 * checks that the index grows without gaps. The limits of int are included, so the arithmetic must
 * not overflow.
 */
#include "rules/LevelBands.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// Up to level 50 the code is ten times the stage number plus the sub-stage: level 12 has index 2
// and sub-stage 2, so 3 * 10 + 2 = 32. Above that it is (level - 40) * 10, as 55 gives 150, while
// easy stays at 110. Codes too large for int stop at its limits.
struct Band {
    int level;
    int stageIndex;
    int subStage;
    int code;      // normal and hard
    int easyCode;  // easy
};

// The edges of each band, the examples the leaderboards and stage names are built on, and levels a
// damaged save could hold.
constexpr Band kBands[] = {
    {1, 0, 1, 11, 11},
    {5, 0, 5, 15, 15},
    {6, 1, 1, 21, 21},
    {7, 1, 2, 22, 22},
    {12, 2, 2, 32, 32},
    {46, 9, 1, 101, 101},
    {50, 9, 5, 105, 105},
    {51, 10, 1, 110, 110},
    {55, 14, 5, 150, 110},
    {59, 18, 4, 190, 110},
    {60, 19, 0, 200, 110},
    {63, 19, 3, 230, 110},
    {0, 0, 0, 10, 10},
    {-4, -1, 1, 1, 1},
    {INT_MAX, 19, INT_MAX - 60, INT_MAX, 110},
    {INT_MIN, (INT_MIN + 0LL - 1) / 5, (INT_MIN + 0LL - 1) % 5 + 1, INT_MIN, INT_MIN},
};

TEST(LevelBands, IndexSubStageAndCodeOfEachBand) {
    for (const Band& b : kBands) {
        SCOPED_TRACE(b.level);
        EXPECT_EQ(StageIndexOfLevel(b.level), b.stageIndex);
        EXPECT_EQ(SubStageOfLevel(b.level), b.subStage);
        EXPECT_EQ(StageCodeOfLevel(b.level, false), b.code);
        EXPECT_EQ(StageCodeOfLevel(b.level, true), b.easyCode);
    }
}

TEST(LevelBands, FiveLevelsPerNormalStageThenOneEachUpToTheFinalStage) {
    int levelsInStage[kFinalStageIndex + 1] = {};
    int previous = 0;
    for (int level = 1; level < kFinalStageLevel + 10; ++level) {
        const int index = StageIndexOfLevel(level);
        ASSERT_GE(index, previous) << level;
        ASSERT_LE(index, previous + 1) << level;
        previous = index;
        ++levelsInStage[index];
    }
    for (int index = 0; index < kNormalStageCount; ++index) {
        EXPECT_EQ(levelsInStage[index], kLevelsPerStage) << index;
    }
    // The final stage is left out of both checks, as its count depends on where the loop above
    // ends.
    for (int index = kNormalStageCount; index < kFinalStageIndex; ++index) {
        EXPECT_EQ(levelsInStage[index], 1) << index;
    }
    EXPECT_EQ(StageIndexOfLevel(kNormalLastLevel + 1), kNormalStageCount);
}

TEST(LevelBands, StageNameCarriesTheLevelInsideTheStageWhereItHasOne) {
    // In the final stage the suffix appears only above 0, so 60 is plain XX. Levels below 1 keep
    // the name of stage I, even -4 with its index of -1.
    const struct {
        int level;
        const char* name;
    } names[] = {
        {1, "I - 1"},   {12, "III - 2"},     {50, "X - 5"},
        {51, "XI"},     {59, "XIX"},         {60, "XX"},
        {61, "XX - 1"}, {0, "I - 0"},  // a damaged save's level
        {-4, "I - 1"},  {INT_MIN, "I - -3"}, {INT_MAX, "XX - 2147483587"},
    };
    for (const auto& n : names) {
        EXPECT_EQ(stageName(n.level), n.name) << n.level;
    }
}

}  // namespace
