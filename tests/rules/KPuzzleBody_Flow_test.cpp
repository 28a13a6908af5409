/*
 * Checks the steps around the play itself: entering a stage or lesson, restarting a level, taking
 * achievement steps and the stage-opened mark, and pricing a loadout. The body is driven directly,
 * without the Screen helper, and the results are read from its fields, its return values and the
 * global message queue. The take methods change the body as they answer, so the order of the calls
 * in those tests matters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BodyDriver.h"
#include "rules/RuleTables.h"

namespace {

// The stage steps the screen and the simulator ask of the body.
class FlowTest : public ::testing::Test {
protected:
    // The queue is global and outlives the body, so it is emptied on both sides of each test.
    void SetUp() override { g_MsgManager.Reset(); }
    void TearDown() override { g_MsgManager.Reset(); }
    KPuzzleBody_SinglePlay body;
};

TEST_F(FlowTest, ANewStageHasThreeChancesUpToTheLastNormalLevelAndOneAbove) {
    for (const auto& [level, chances] : std::vector<std::pair<int, int>>{{1, 3}, {50, 3}, {51, 1}, {60, 1}}) {
        // Drops the messages of the previous level, so that the last one drained below belongs to
        // this one.
        g_MsgManager.Reset();
        body.M__EnterNewStage(level, 99);
        EXPECT_EQ(body.level, level);
        EXPECT_EQ(body.chances, chances) << level;
        EXPECT_EQ(body.playType, 1);
        EXPECT_EQ(body.stagePhase, StagePhase::Prepared);
        const std::vector<LogicMsgId> ids = fixture::Ids(fixture::Drain());
        ASSERT_FALSE(ids.empty());
        EXPECT_EQ(ids.back(), LogicMsgId::MSG_STAGE_ON);
    }
    // A lesson keeps its three chances on any level.
    body.M__EnterLesson(55, 2, 99);
    EXPECT_EQ(body.chances, 3);
    EXPECT_EQ(body.tutorialLesson, 2);
}

TEST_F(FlowTest, ARestartSpendsAChanceButNeverTheLast) {
    for (const auto& [before, after] : std::vector<std::pair<int, int>>{{3, 2}, {2, 1}, {1, 1}, {0, 0}}) {
        fixture::StartOnBoard(body, fixture::kQuietBoard, 7);
        // Set after StartOnBoard, which initialises the body and starts the game, so the count
        // under test is the one M__Restart sees.
        body.chances = before;
        // Kept to show that a refused restart, with 1 or 0 chances, leaves the state and the phase
        // as they were.
        const ActState act = body.actState;
        const StagePhase phase = body.stagePhase;
        EXPECT_EQ(body.M__Restart(), before != after) << before;
        EXPECT_EQ(body.chances, after);
        EXPECT_EQ(body.actState, before != after ? ActState::LevelFailed : act);
        // A game saved after the restart comes back as the lost level, to be retried.
        EXPECT_EQ(body.stagePhase, before != after ? StagePhase::Failed : phase);
    }
    // The pause menu offers it on the five-level stages only.
    EXPECT_TRUE(KPuzzleBody_SinglePlay::RestartOffered(50, 2));
    // One chance is too few even on level 50, and level 51 is refused with three.
    EXPECT_FALSE(KPuzzleBody_SinglePlay::RestartOffered(50, 1));
    EXPECT_FALSE(KPuzzleBody_SinglePlay::RestartOffered(51, 3));
}

TEST_F(FlowTest, EachAchievementStepIsTakenOnceLowestFirst) {
    body.M__Init(kBoardColumns, kBoardRows);
    const struct {
        int value;
        int step;
    } spirits[] = {{49, -1}, {50, 0}, {50, -1}, {200, 1}, {200, 2}, {200, -1}};
    // One call hands out one step: at 200 the first call gives step 1, the second step 2 and the
    // third nothing. Ice starts one higher, with nothing at 50 and step 0 at 51.
    for (const auto& s : spirits) {
        body.spiritsGathered = s.value;
        EXPECT_EQ(body.M__TakeSpiritAchievement(), s.step) << s.value;
    }
    const struct {
        int16_t value;
        int step;
    } ice[] = {{50, -1}, {51, 0}, {101, 1}, {101, -1}, {201, 2}, {500, -1}};
    for (const auto& s : ice) {
        body.iceAccum = s.value;
        EXPECT_EQ(body.M__TakeIceAchievement(), s.step) << s.value;
    }
    // The steps live in the body, so a new game starts them again.
    body.M__Init(kBoardColumns, kBoardRows);
    // 300 is enough for all three steps, yet the first call after M__Init gives the lowest.
    body.iceAccum = 300;
    EXPECT_EQ(body.M__TakeIceAchievement(), 0);
}

TEST_F(FlowTest, TheStageOpenedMarkIsConsumed) {
    body.M__Init(kBoardColumns, kBoardRows);
    EXPECT_FALSE(body.M__TakeStageOpened());
    // Sets just this bit and leaves the other state flags alone.
    body.stateFlags |= BODY_STAGE_OPENED;
    EXPECT_TRUE(body.M__TakeStageOpened());
    EXPECT_FALSE(body.M__TakeStageOpened());
}

TEST(LoadoutPrice, TheInstantItemAndEveryKnownSlotItem) {
    const int16_t empty[4] = {-1, -1, -1, -1};
    const int16_t some[4] = {ITEM_PAINT, -1, kItemKinds, ITEM_JUMP_SWAP};  // a damaged id counts nothing
    const int slotsGold = g_ItemTable[ITEM_PAINT].goldCost + g_ItemTable[ITEM_JUMP_SWAP].goldCost;
    EXPECT_EQ(LoadoutPrice(empty, 4, -1), 0);
    EXPECT_EQ(LoadoutPrice(empty, 4, 1), g_instantItemGold[1]);
    EXPECT_EQ(LoadoutPrice(some, 4, 0), g_instantItemGold[0] + slotsGold);
    // An instant item index of kInstantItems adds nothing, just as -1 does, so only the slots are
    // left to pay.
    EXPECT_EQ(LoadoutPrice(some, 4, kInstantItems), slotsGold);
}

}  // namespace
