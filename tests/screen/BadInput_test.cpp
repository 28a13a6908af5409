// Input the board does not expect: touches off the board, two fingers, taps faster than the
// animations, the back key and trips to the background at every step of a move. None of it may
// crash, charge a move twice, or leave the screen and the body apart.
#include <cstdio>
#include <cstring>
#include <string>

#include "StageWorld.h"
#include "overlays/LayerMenu.h"
#include "overlays/MenuLayerOnGame.h"
#include "rules/stHintArray.h"
#include "screen/BoardGeometry.h"
#include "screen/MessageTrace.h"

namespace stagetest {
namespace {

stHintEntry firstHint() {
    stHintArray hints;
    EXPECT_TRUE(pBody->MakeHint(hints));
    return hints.entries[0];
}

TEST_F(StageTest, TouchesOffTheBoardDoNothing) {
    startStage(4, 1700004000u);
    sounds_.clear();
    // Left of, right of and above the board (the bar below it has buttons of its own).
    const engine::Point off[] = {{5, 715}, {479, 719}, {60, 700}, {470, 300}, {240, 700}, {2, 300}};
    for (engine::Point p : off) {
        host().tap(p);
        host().touchDown(p);
        host().touchMove({p.x, p.y - 3});
        host().touchUp({p.x, p.y - 3});
    }
    frame();
    EXPECT_TRUE(sounds_.empty());
    EXPECT_FALSE(pBody->stateFlags & BODY_SELECTED);
    EXPECT_EQ(pBody->moves, 0);
    EXPECT_TRUE(boardAgrees());
}

// Counts the traced messages of an id and sums their first parameter.
void countTraced(LogicMsgId id, int& count, int& sumP1) {
    count = sumP1 = 0;
    const std::string& text = messageTraceText();
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find('\n', at);
        unsigned m = 0, p1 = 0, p2 = 0, p3 = 0;
        if (std::sscanf(text.c_str() + at, "MSG %u %u %u %u", &m, &p1, &p2, &p3) == 4 &&
            m == LogicMsgNumber(id)) {
            ++count;
            sumP1 += static_cast<int>(p1);
        }
        at = end == std::string::npos ? text.size() : end + 1;
    }
}

TEST_F(StageTest, ASecondFingerAndTapsDuringTheAnimationsChargeEachSwapOnce) {
    startStage(4, 1700004000u);
    startMessageTrace(StageWorld::shared().dataDir + "/taps.trace");
    const int life = pBody->life;
    const stHintEntry hint = firstHint();
    const engine::Point from = cellCenter(hint.fromCol, hint.fromRow);
    const engine::Point to = cellCenter(hint.toCol, hint.toRow);
    host().touchDown(from, 0);
    host().touchDown(to, 1);  // a second finger while the first is still down
    host().touchUp(from, 0);
    host().touchUp(to, 1);
    // Then a storm of taps on every cell while the move plays out.
    for (int i = 0; i < 90; ++i) {
        tapCell(i % 5, (i / 5) % 7);
        tapCell((i + 1) % 5, (i / 5) % 7);
        frame();
    }
    ASSERT_TRUE(
        runUntil([] { return waitingForMove() && PuzzleLayerProbe::pendingFalls(*layer()) == 0; }, 10.f));
    frames(2);
    int swaps = 0, unused = 0, gathered = 0, lifeGained = 0;
    countTraced(LogicMsgId::MSG_SWAP_START, swaps, unused);
    countTraced(LogicMsgId::MSG_SPIRIT_GATHERED, gathered, lifeGained);
    startMessageTrace("");
    EXPECT_GE(swaps, 1);
    EXPECT_EQ(pBody->moves, swaps);
    EXPECT_EQ(pBody->life, life - swaps + lifeGained) << "one life point per swap";
    EXPECT_TRUE(boardAgrees());
}

TEST_F(StageTest, TheBackKeyAndTheBackgroundAtEveryStepOfAMoveKeepTheLastTurnsSave) {
    startStage(4, 1700004000u);
    PuzzleLayerProbe::flow(*layer()).SaveGame();
    stPuzzleBody saved = g_Data.savedBody;
    const stHintEntry hint = firstHint();
    tapCell(hint.fromCol, hint.fromRow);
    tapCell(hint.toCol, hint.toRow);
    int steps = 0;
    while (!waitingForMove() && steps++ < 600) {
        if (steps % 7 == 0) {
            host().key(engine::Key::Back);
            host().key(engine::Key::Menu);
        }
        if (steps % 11 == 0) {
            host().enterBackground();
            frames(3);  // no frame runs in the background
            host().enterForeground();
        }
        const bool turnEnded = pBody->actState == ActState::WaitInput;
        if (!turnEnded) {
            // Mid-move the saved block is the last turn end's game.
            EXPECT_EQ(std::memcmp(&g_Data.savedBody, &saved, sizeof saved), 0) << "step " << steps;
        }
        frame();
    }
    ASSERT_TRUE(waitingForMove());
    EXPECT_EQ(pBody->moves, 1);
    EXPECT_TRUE(boardAgrees());
    // The turn end saved the game after the move, and that game resumes and plays on.
    PuzzleLayerProbe::flow(*layer()).SaveGame();
    g_Data.savedGameExists = 1;
    const int moves = pBody->moves;
    StageWorld::shared().enter(LaunchMode::SavedGame, 0);
    ASSERT_TRUE(runUntil([] { return waitingForMove(); }, 10.f));
    EXPECT_EQ(pBody->moves, moves);
    EXPECT_TRUE(boardAgrees());
}

}  // namespace
}  // namespace stagetest

namespace stagetest {
namespace {

engine::Point centreOf(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

// The bar's buttons pressed while a move plays out: the hint, an item (refused while the body is
// busy, so no charge is spent) and the pause menu, opened and closed again before the move ends.
TEST_F(StageTest, TheBarsButtonsDuringAMoveSpendNothingAndPauseCleanly) {
    g_Data.slotItem[0] = ITEM_DOUBLE_MANA;
    startStage(4, 1700004000u);
    g_Data.slotItem[0] = -1;
    auto* bar = dynamic_cast<MenuLayerOnGame*>(g_InGameBar);
    ASSERT_NE(bar, nullptr);
    const int charges = pBody->itemSlots[0].slotCharges;
    ASSERT_GT(charges, 0);
    const stHintEntry hint = firstHint();
    tapCell(hint.fromCol, hint.fromRow);
    tapCell(hint.toCol, hint.toRow);
    frames(3);
    host().tap(centreOf(bar->hintButton()));
    host().tap(centreOf(bar->itemButton(0)));
    frames(5);
    host().tap(centreOf(bar->menuButton()));
    frames(30);
    ASSERT_TRUE(layer()->frameHeld()) << "the pause menu did not open";
    engine::Point back;
    ASSERT_TRUE(centreOfTagged(bar, LayerMenu::kTagBack, back));
    host().tap(back);
    ASSERT_TRUE(runUntil([] { return waitingForMove(); }, 10.f));
    EXPECT_FALSE(layer()->frameHeld());
    EXPECT_EQ(pBody->moves, 1);
    EXPECT_EQ(pBody->itemSlots[0].slotCharges, charges);
    EXPECT_TRUE(boardAgrees());
}

}  // namespace
}  // namespace stagetest
