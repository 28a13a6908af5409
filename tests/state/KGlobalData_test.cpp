/*
 * Checks the starting values of KGlobalData and how SaveStageOn turns a cleared level into an
 * earned item, an opened stage and a new-stage index. Normal and Easy progress sit in separate
 * arrays, and difficulty selects which of them the calls use. Expected items and prices are read
 * from g_stageItem and g_ItemTable rather than written as literals.
 */
#include "state/KGlobalData.h"

#include <gtest/gtest.h>

#include <vector>

#include "rules/BoardSize.h"
#include "rules/KPuzzleBody_SinglePlay.h"
#include "state/GameTables.h"

namespace {

// A private instance per test, so the process-wide g_Data stays untouched.
class GlobalDataTest : public ::testing::Test {
protected:
    KGlobalData data;
};

TEST_F(GlobalDataTest, Defaults) {
    EXPECT_EQ(data.level, 1);
    EXPECT_EQ(data.gold, 0);
    EXPECT_EQ(data.instantItem, -1);
    EXPECT_EQ(data.newStageIndex, -1);
    EXPECT_EQ(data.firstMenuEntry, 1);
    EXPECT_FLOAT_EQ(data.screenScale, 1.5f);
    EXPECT_EQ(data.stageOpen[0], 1);
    EXPECT_EQ(data.stageOpen[1], 0);
    EXPECT_EQ(data.easyStageOpen[0], 1);
    EXPECT_EQ(data.easyOwnedItem[0], 5);
    EXPECT_EQ(data.easyOwnedItem[1], -1);
    // Empty slots hold -1 because 0 is a valid item id.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(data.slotItem[i], -1);
    }
    EXPECT_EQ(data.ownedItem[9], -1);
    EXPECT_EQ(data.normalReserved6, 1);
    EXPECT_EQ(data.normalReserved14, 1);
    EXPECT_EQ(data.normalReserved15, 1);
    EXPECT_EQ(data.reservedSlots[9][0], 0);
}

// Levels 4 and 7 return false and 5 returns true: it fills ownedItem[5 / 5 - 1], entry 0, and
// opens stageOpen[5 / 5], entry 1.
TEST_F(GlobalDataTest, ClearingNormalStagesOpensTheNextAndEarnsItsItem) {
    EXPECT_FALSE(data.SaveStageOn(4));
    EXPECT_FALSE(data.SaveStageOn(7));
    EXPECT_TRUE(data.SaveStageOn(5));
    EXPECT_EQ(data.ownedItem[0], g_stageItem[0]);
    EXPECT_EQ(data.stageOpen[1], 1);
    EXPECT_EQ(data.newStageIndex, 1);
    EXPECT_EQ(data.stageOpenedFlag, 1);

    // Wipes the traces of the first clear but leaves stageOpen[1] set: clearing level 5 again
    // grants the item once more, yet reports no new stage.
    data.stageOpenedFlag = 0;
    data.newStageIndex = -1;
    data.ownedItem[0] = -1;
    EXPECT_TRUE(data.SaveStageOn(5));
    EXPECT_EQ(data.ownedItem[0], g_stageItem[0]);
    EXPECT_EQ(data.newStageIndex, -1);
    EXPECT_EQ(data.stageOpenedFlag, 0);

    EXPECT_TRUE(data.SaveStageOn(50));
    EXPECT_EQ(data.stageOpen[10], 1);
    EXPECT_EQ(data.ownedItem[9], g_stageItem[9]);
}

TEST_F(GlobalDataTest, ClearingHardAndFinalLevels) {
    // Level 53 opens stage 13 without ending a group of five, and unlike level 5 it leaves
    // stageOpenedFlag at 0.
    EXPECT_TRUE(data.SaveStageOn(53));
    EXPECT_EQ(data.stageOpen[13], 1);
    EXPECT_EQ(data.newStageIndex, 13);
    EXPECT_EQ(data.stageOpenedFlag, 0);

    for (int level : {60, 75}) {
        // A new instance per level, so the flag set by 60 cannot satisfy the check for 75.
        KGlobalData fresh;
        EXPECT_TRUE(fresh.SaveStageOn(level));
        EXPECT_EQ(fresh.finalStageReached, 1);
        EXPECT_EQ(fresh.newStageIndex, -1);
    }
}

TEST_F(GlobalDataTest, ClearingEasyStagesUsesTheEasyArrays) {
    data.difficulty = DIFFICULTY_EASY;
    // Easy's item index is one higher than Normal's: level 10 fills entry 10 / 5 = 2, as entry 0
    // is owned from the start.
    EXPECT_TRUE(data.SaveStageOn(10));
    EXPECT_EQ(data.easyOwnedItem[2], g_stageItem[2]);
    EXPECT_EQ(data.easyStageOpen[2], 1);
    EXPECT_EQ(data.easyNewStageIndex, 2);
    EXPECT_EQ(data.stageOpen[2], 0);
    EXPECT_TRUE(data.SaveStageOn(50));
    EXPECT_EQ(data.easyStageOpen[10], 1);
}

TEST_F(GlobalDataTest, BuyableItemsAndImages) {
    EXPECT_FALSE(data.CheckBuyableItems());
    data.ownedItem[3] = 5;
    // One gold short fails and the exact price passes, so the comparison includes equality.
    data.gold = g_ItemTable[5].goldCost - 1;
    EXPECT_FALSE(data.CheckBuyableItems());
    data.gold = g_ItemTable[5].goldCost;
    EXPECT_TRUE(data.CheckBuyableItems());
    // Easy reads its own list: it starts owning item 5, and the normal list stops counting.
    data.difficulty = DIFFICULTY_EASY;
    data.ownedItem[3] = -1;
    EXPECT_TRUE(data.CheckBuyableItems());
    // Gold still equals the price of item 5, so only the list being read can turn the answer to
    // false.
    data.easyOwnedItem[0] = -1;
    data.ownedItem[3] = 5;
    EXPECT_FALSE(data.CheckBuyableItems());
    EXPECT_TRUE(data.CheckShowItemLayer());

    EXPECT_EQ(data.GetItemImageID(0), g_ItemTable[0].imageId);
    EXPECT_EQ(data.GetItemImageID(9), g_ItemTable[9].imageId);
    EXPECT_EQ(data.GetItemImageID(-1), -1);
    EXPECT_EQ(data.GetItemImageID(10), -1);
}

TEST(GlobalDataLifetime, DestructionDeletesTheGameBody) {
    // pBody is global: a body left by another test would be overwritten below and lost.
    ASSERT_EQ(pBody, nullptr);
    {
        KGlobalData owner;
        pBody = new KPuzzleBody_SinglePlay();
        pBody->M__Init(kBoardColumns, kBoardRows);
    }
    EXPECT_EQ(pBody, nullptr);  // the leak checker of the sanitizer build sees the rest
}

}  // namespace
