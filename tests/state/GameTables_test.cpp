#include "state/GameTables.h"

#include <gtest/gtest.h>

#include <string>

#include "rules/KPuzzleBody_SinglePlay.h"
#include "state/KGlobalData.h"

namespace {

TEST(GameTables, ItemsAndStageRewards) {
    EXPECT_EQ(g_ItemTable[0].imageId, 10);
    EXPECT_EQ(g_ItemTable[4].charges, 6);
    EXPECT_EQ(g_ItemTable[2].goldCost, 10000);
    EXPECT_EQ(g_ItemTable[9].goldCost, 6000);
    EXPECT_EQ(g_stageItem[0], 5);
    EXPECT_EQ(g_stageItem[9], 7);
    EXPECT_STREQ(g_LevelString[0], "I");
    EXPECT_STREQ(g_LevelString[17], "XVIII");
    EXPECT_STREQ(g_LevelString[19], "XX");
    EXPECT_STREQ(g_effectImageName[9], "citem10_on.png");
    EXPECT_STREQ(g_instantItemName[1], "Item x3");
    EXPECT_EQ(g_instantItemGold[1], 150000);
}

TEST(GameTables, ManaNeededPerLevel) {
    struct Case {
        int difficulty, level, need;
    };
    const Case cases[] = {
        {DIFFICULTY_NORMAL, 1, 10},    {DIFFICULTY_NORMAL, 10, 42},    {DIFFICULTY_NORMAL, 50, 382},
        {DIFFICULTY_NORMAL, 60, 1500}, {DIFFICULTY_NORMAL, 99, 45000}, {DIFFICULTY_NORMAL, 100, 100000},
        {DIFFICULTY_NORMAL, 0, 10},    {DIFFICULTY_EASY, 1, 5},        {DIFFICULTY_EASY, 37, 121},
        {DIFFICULTY_EASY, 50, 191},    {DIFFICULTY_EASY, 51, 400},
    };
    const int saved = g_Data.difficulty;
    for (const Case& c : cases) {
        g_Data.difficulty = c.difficulty;
        EXPECT_EQ(KPuzzleBody_SinglePlay::GetNeedManaByLevel(c.level), c.need)
            << "difficulty " << c.difficulty << " level " << c.level;
    }
    g_Data.difficulty = saved;
}

}  // namespace
