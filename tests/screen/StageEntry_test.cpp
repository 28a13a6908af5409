// Leaving a stage in the middle of anything takes everything of that stage with it, and entering
// starts clean; a game saved inside a wait the screen would have released goes on when resumed.
#include "../support/PuzzleLayerProbe.h"
#include "StageWorld.h"
#include "engine/scene/ActionComposite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "rules/stHintArray.h"

namespace stagetest {
namespace {

int fragmentsInBatch() {
    int n = 0;
    for (engine::Node* child : PuzzleLayerProbe::board(*StageTest::layer()).batch()->getChildren()) {
        n += child->getTag() == BoardView::kTagFragment ? 1 : 0;
    }
    return n;
}

// Plays the first hinted move until its crash is under way.
void playUntilFragmentsFly() {
    stHintArray hints;
    ASSERT_TRUE(pBody->MakeHint(hints));
    StageTest::tapCell(hints.entries[0].fromCol, hints.entries[0].fromRow);
    StageTest::tapCell(hints.entries[0].toCol, hints.entries[0].toRow);
    ASSERT_TRUE(StageTest::runUntil([] { return fragmentsInBatch() > 0; }, 3.f));
}

TEST_F(StageTest, LeavingMidCrashTakesTheStagesAnimationsCountersAndSelectionAlong) {
    startStage(4, 1700003000u);
    playUntilFragmentsFly();
    // A selection with its wobble, a word on screen and an item release pending, all at once.
    pBody->stateFlags |= BODY_SELECTED;
    pBody->selCol = 0;
    pBody->selRow = 0;
    g_MsgManager.PostLogicMsg(LogicMsgId::MSG_SELECT_RUNE);
    PuzzleLayerProbe::runFrameLoop(*layer());
    PuzzleLayerProbe::texts(*layer()).showText("good", 0, 2.f, 1.f);
    layer()->runAction(engine::DelayTime::create(0.5f));
    ASSERT_NE(PuzzleLayerProbe::selectWobble(*layer()), nullptr);

    StageWorld::shared().enter(LaunchMode::NewStage, 4);

    EXPECT_EQ(fragmentsInBatch(), 0);
    EXPECT_EQ(PuzzleLayerProbe::pendingCrashes(*layer()), 0);
    EXPECT_EQ(PuzzleLayerProbe::pendingFalls(*layer()), 0);
    EXPECT_EQ(PuzzleLayerProbe::pendingChanges(*layer()), 0);
    EXPECT_EQ(PuzzleLayerProbe::selectWobble(*layer()), nullptr);
    EXPECT_EQ(PuzzleLayerProbe::selectedCol(*layer()), -1);
    EXPECT_EQ(PuzzleLayerProbe::selectedRow(*layer()), -1);
    EXPECT_EQ(PuzzleLayerProbe::textCount(*layer()), 0);
    EXPECT_EQ(layer()->getNumberOfRunningActions(), 0);
    EXPECT_FALSE(PuzzleLayerProbe::cursor(*layer())->isVisible());
    for (int row = 0; row < 7; ++row) {
        for (int col = 0; col < 5; ++col) {
            EXPECT_EQ(stone(col, row)->getNumberOfRunningActions(), 0) << col << "," << row;
            EXPECT_EQ(stone(col, row)->getRotation(), 0.f);
        }
    }
    // The new stage plays as any other.
    ASSERT_TRUE(runUntil([] { return waitingForMove(); }, 10.f));
    EXPECT_TRUE(boardAgrees());
}

bool anySpare() {
    for (int col = 0; col < kBoardColumns; ++col) {
        for (int slot = 0; slot < kBoardRows; ++slot) {
            if (PuzzleLayerProbe::spareStone(*StageTest::layer(), col, slot)) {
                return true;
            }
        }
    }
    return false;
}

// Stones parked as spares by a crash whose drop never came are back on the next board: left as
// spares, the next drop would pull them off their cells.
TEST_F(StageTest, LeavingBetweenACrashAndItsDropLeavesNoSpareBehind) {
    startStage(4, 1700003000u);
    stHintArray hints;
    ASSERT_TRUE(pBody->MakeHint(hints));
    tapCell(hints.entries[0].fromCol, hints.entries[0].fromRow);
    tapCell(hints.entries[0].toCol, hints.entries[0].toRow);
    ASSERT_TRUE(runUntil([] { return anySpare(); }, 3.f));

    StageWorld::shared().enter(LaunchMode::NewStage, 4);
    EXPECT_FALSE(anySpare());
    ASSERT_TRUE(runUntil([] { return waitingForMove(); }, 10.f));
    for (int move = 0; move < 3; ++move) {
        ASSERT_TRUE(pBody->MakeHint(hints));
        const int before = pBody->moves;
        tapCell(hints.entries[0].fromCol, hints.entries[0].fromRow);
        tapCell(hints.entries[0].toCol, hints.entries[0].toRow);
        ASSERT_TRUE(runUntil([before] { return pBody->moves > before && waitingForMove(); }, 10.f));
        EXPECT_TRUE(boardAgrees()) << "after move " << move;
    }
}

TEST_F(StageTest, LeavingWithTheItemPopupOpenUsesNoItemOnTheNextStage) {
    startStage(4, 1700003000u);
    pBody->InsertItem(ITEM_DOUBLE_MANA, 2);
    ASSERT_EQ(layer()->tryUseItem(0), ITEM_USABLE);
    ASSERT_NE(layer()->getChildByTag(PuzzleLayer::kTagItemPopup), nullptr);

    StageWorld::shared().enter(LaunchMode::NewStage, 4);
    EXPECT_EQ(layer()->getChildByTag(PuzzleLayer::kTagItemPopup), nullptr);
    EXPECT_FALSE(layer()->itemPopupOpen());
    EXPECT_TRUE(layer()->isTouchEnabled());
    ASSERT_TRUE(runUntil([] { return waitingForMove(); }, 10.f));
    pBody->InsertItem(ITEM_DOUBLE_MANA, 2);
    frames(120);
    EXPECT_FALSE(pBody->CheckEffect(ITEM_DOUBLE_MANA));
    EXPECT_EQ(pBody->itemSlots[0].slotCharges, 2);
}

// The shuffle item leaves the body waiting for a swap release that its message gives; a game saved
// in between is resumed without that message.
TEST_F(StageTest, AGameSavedRightAfterTheShuffleContinuesWhenResumed) {
    startStage(4, 1700003000u);
    pBody->actState = ActState::ItemTurn;
    pBody->swapTimer = 0.f;
    pBody->stateFlags |= BODY_BUSY;
    PuzzleLayerProbe::flow(*layer()).SaveGame();
    g_Data.savedGameExists = 1;

    StageWorld::shared().enter(LaunchMode::SavedGame, 0);
    ASSERT_TRUE(runUntil([] { return waitingForMove(); }, 10.f))
        << "stuck in state " << static_cast<int>(pBody->actState);
    EXPECT_EQ(pBody->level, 4);
    EXPECT_TRUE(boardAgrees());
}

}  // namespace
}  // namespace stagetest

namespace stagetest {
namespace {

TEST_F(StageTest, APoisonMarkerOfTheLastStageDoesNotHideOnTheNextOne) {
    startStage(4, 1700003000u);
    pBody->board.Cell(1, 1).flags |= CELL_POISON;
    layer()->updateBoard();
    ASSERT_NE(stone(1, 1)->getChildByTag(4), nullptr);

    StageWorld::shared().enter(LaunchMode::NewStage, 4);
    ASSERT_TRUE(runUntil([] { return waitingForMove(); }, 10.f));
    pBody->board.Cell(1, 1).flags |= CELL_POISON;
    layer()->updateBoard();
    engine::Node* marker = stone(1, 1)->getChildByTag(4);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->getOpacity(), 255);
    EXPECT_GT(marker->getNumberOfRunningActions(), 0);
}

// A lesson with a seed of its own draws its appearance order and effects from that seed too, so a
// lesson looks the same at any clock; a stage takes the clock.
TEST_F(StageTest, ALessonSeedsTheEffectsWithItsOwnSeedAndAStageWithTheClock) {
    const auto firstDraw = [](LaunchMode mode, int level, uint32_t clock) {
        setGameClock(clock);
        StageWorld::shared().enter(mode, level);
        return lrand48();
    };
    EXPECT_EQ(firstDraw(LaunchMode::Lesson, 0, 1000u), firstDraw(LaunchMode::Lesson, 0, 2000u));
    EXPECT_NE(firstDraw(LaunchMode::NewStage, 1, 1000u), firstDraw(LaunchMode::NewStage, 1, 2000u));
}

}  // namespace
}  // namespace stagetest
