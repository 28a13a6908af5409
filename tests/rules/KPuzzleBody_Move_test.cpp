/*
 * Follows a player's move from the first touch to the end of the turn. Two touches start a swap,
 * and GD__ACT_Match then steps the body through the swap, the match check, the show, the crash and
 * the fall, and back to the match check until no line is left. The body posts a message for each
 * step and waits for the screen to write a release value into a timer. Screen plays that part in
 * most tests, and one test writes the timers by hand to show each wait.
 */
#include <gtest/gtest.h>

#include "BodyDriver.h"

namespace {

using fixture::Screen;
using fixture::ScriptedBody;

// Screen is constructed from body, so body has to stay the first of the two members.
class MoveTest : public ::testing::Test {
protected:
    void TearDown() override { g_MsgManager.Reset(); }
    ScriptedBody body;
    Screen screen{body};
};

using fixture::Msg;
using fixture::Strip;

// One crash pass on the top row: the line of four is shown, crashed and replaced by four new stones.
std::vector<Msg> TopRowPass(uint32_t mana, uint32_t colour, int combo, const int newColours[4]) {
    std::vector<Msg> m = {{LogicMsgId::MSG_MATCH_CHECK, 0, 0, 0},
                          {LogicMsgId::MSG_MANA_INCOME, 0, mana, colour}};
    if (combo > 0) {
        m.push_back({LogicMsgId::MSG_COMBO, 0, static_cast<uint32_t>(combo), 0});
    }
    // The show takes two steps, each a step message followed by a tick, before the check ends and
    // the crash begins.
    const std::vector<Msg> rest = {
        {LogicMsgId::MSG_MATCH_SHOW_STEP, 0, 0, 0}, {LogicMsgId::MSG_MATCH_SHOW_TICK, 0, 0, 0},
        {LogicMsgId::MSG_MATCH_SHOW_STEP, 0, 0, 0}, {LogicMsgId::MSG_MATCH_SHOW_TICK, 0, 0, 0},
        {LogicMsgId::MSG_MATCH_CHECK_END, 0, 0, 0}, {LogicMsgId::MSG_CRASH_START, 0, 0, 0},
        {LogicMsgId::MSG_CRASH_END, 0, 0, 0},       {LogicMsgId::MSG_DROP_START, 0, 0, 0},
    };
    m.insert(m.end(), rest.begin(), rest.end());
    // The new stones start in row -1, just above the board, and land in row 0, reported from left
    // to right.
    for (int c = 0; c < 4; ++c) {
        m.push_back(
            {LogicMsgId::MSG_CELL_FALL, static_cast<uint32_t>(newColours[c]), PackFall(c, -1, c, 0), 0});
    }
    m.push_back({LogicMsgId::MSG_DROP_END, 0, 0, 0});
    return m;
}

TEST_F(MoveTest, WholeMoveWithTwoCascadesPostsEveryStepInOrder) {
    // Swapping (3,0) with (3,1) completes the top row; the new stones make two more top-row lines.
    fixture::StartOnBoard(body, {"YYYRM", "GRMYB", "MYBGR", "BGRMY", "RMYBG", "YBGRM", "GRMYB"});
    // The colours are used four at a time. The first two groups are uniform and each makes the
    // next top-row line; the last alternates and ends the cascade.
    body.nextColours = {2, 2, 2, 2, 1, 1, 1, 1, 4, 0, 4, 0};
    const auto msgs = Strip(screen.Swap(3, 0, 3, 1));

    std::vector<Msg> expected = {
        {LogicMsgId::MSG_SELECT_RUNE, 0, 3, 0},
        {LogicMsgId::MSG_DESELECT, 0, 0, 0},
        {LogicMsgId::MSG_SWAP_START, 0, 0, 0},
        {LogicMsgId::MSG_SWAP_DONE, 0, 0, 0},
    };
    const int green[4] = {2, 2, 2, 2}, blue[4] = {1, 1, 1, 1}, last[4] = {4, 0, 4, 0};
    // The mana income rises by one with each pass. The line colour passed here is the colour that
    // fell in on the pass before: 0 for the original Y line, then 2, then 1.
    for (const auto& pass :
         {TopRowPass(1, 0, 0, green), TopRowPass(2, 2, 1, blue), TopRowPass(3, 1, 2, last)}) {
        expected.insert(expected.end(), pass.begin(), pass.end());
    }
    // The closing check finds no line, so its end follows at once, with no income or show between
    // them.
    expected.push_back({LogicMsgId::MSG_MATCH_CHECK, 0, 0, 0});
    expected.push_back({LogicMsgId::MSG_MATCH_CHECK_END, 0, 0, 0});
    // Three lines give three spirits; then the effects age and the turn ends.
    ASSERT_GE(msgs.size(), expected.size() + 5);
    EXPECT_EQ(std::vector<Msg>(msgs.begin(), msgs.begin() + static_cast<long>(expected.size())), expected);
    const std::vector<Msg> tail(msgs.begin() + static_cast<long>(expected.size()), msgs.end());
    ASSERT_EQ(tail.size(), 5u);
    // Where the spirits land is not fixed by the test, so it reads the cell out of each message
    // and checks that a spirit is really there.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tail[static_cast<size_t>(i)].id, LogicMsgId::MSG_SPIRIT_CREATED);
        EXPECT_EQ(tail[static_cast<size_t>(i)].param1, 5u);
        EXPECT_TRUE(body.board
                        .Cell(static_cast<int>(tail[static_cast<size_t>(i)].param2),
                              static_cast<int>(tail[static_cast<size_t>(i)].param3))
                        .Has(CELL_SPIRIT));
    }
    EXPECT_EQ(tail[3], (Msg{LogicMsgId::MSG_EFFECT_TURN, 0, 6, 0}));
    EXPECT_EQ(tail[4], (Msg{LogicMsgId::MSG_TURN_END, 0, 0, 0}));

    EXPECT_EQ(fixture::Rows(body.board)[0], "MYMYM");
    EXPECT_EQ(body.actState, ActState::WaitInput);
    EXPECT_EQ(body.stateFlags & BODY_BUSY, 0u);
    // The swap costs one life out of 20, however many passes follow it.
    EXPECT_EQ(body.life, 19);
    EXPECT_EQ(body.moves, 1);
    // The sum of the three incomes, 1 + 2 + 3.
    EXPECT_FLOAT_EQ(body.mana, 6.f);
    EXPECT_EQ(body.linesTotal, 3);
    // The first pass is not a combo, so three passes count as two, while the board's own
    // comboCount stands at 3.
    EXPECT_EQ(body.combosTotal, 2);
    EXPECT_EQ(body.longestCombo, 2);
    EXPECT_EQ(body.board.comboCount, 3);
}

TEST_F(MoveTest, SelectionOutcomes) {
    struct Case {
        const char* name;
        int c1, r1, c2, r2;
        int life;
        bool jump;
        bool accepted;
    };
    const Case cases[] = {
        {"diagonal neighbour", 2, 2, 3, 3, 20, false, true},
        {"two columns away", 2, 2, 4, 2, 20, false, false},
        {"two columns away with jump swap", 2, 2, 4, 2, 20, true, true},
        {"frozen neighbour", 0, 0, 1, 0, 20, false, false},
        {"no life left", 2, 2, 2, 3, 0, false, false},
    };
    for (const Case& c : cases) {
        // The board is set up afresh for each case. The lower-case b makes (1,0) frozen, which the
        // fourth case relies on.
        fixture::StartOnBoard(body, {"YbGRM", "GRMYB", "MYBGR", "BGRMY", "RMYBG", "YBGRM", "GRMYB"}, 1,
                              c.life);
        if (c.jump) {
            body.InsertEffect(ITEM_JUMP_SWAP, 1);
        }
        const auto first = fixture::Ids(screen.Touch(c.c1, c.r1));
        EXPECT_EQ(first, (std::vector<LogicMsgId>{LogicMsgId::MSG_SELECT_RUNE})) << c.name;
        const auto second = screen.Touch(c.c2, c.r2);
        if (c.accepted) {
            EXPECT_EQ(fixture::Ids(second),
                      (std::vector<LogicMsgId>{LogicMsgId::MSG_DESELECT, LogicMsgId::MSG_SWAP_START}))
                << c.name;
            EXPECT_EQ(body.actState, ActState::Swap) << c.name;
            // The life is paid when the swap starts, before the stones have changed places on the
            // board.
            EXPECT_EQ(body.life, c.life - 1) << c.name;
            EXPECT_EQ(body.stateFlags & (BODY_BUSY | BODY_SELECTED), BODY_BUSY) << c.name;
        } else {
            ASSERT_EQ(second.size(), 1u) << c.name;
            // A refused swap does not cancel the selection but moves it to the stone touched
            // second. That holds for the frozen stone as well, and nothing is paid.
            EXPECT_EQ(second[0].id, LogicMsgId::MSG_SELECT_RUNE) << c.name;
            EXPECT_EQ(second[0].param2, static_cast<uint32_t>(c.c2)) << c.name;
            EXPECT_EQ((std::vector<int>{body.selCol, body.selRow}), (std::vector<int>{c.c2, c.r2})) << c.name;
            EXPECT_EQ(body.actState, ActState::Selected) << c.name;
            EXPECT_EQ(body.life, c.life) << c.name;
        }
    }
}

TEST_F(MoveTest, TouchingTheSelectedStoneAgainDeselectsAndBusyOrOffBoardIsRefused) {
    fixture::StartOnBoard(body, fixture::kQuietBoard);
    screen.Touch(1, 1);
    EXPECT_EQ(fixture::Ids(screen.Touch(1, 1)), (std::vector<LogicMsgId>{LogicMsgId::MSG_DESELECT}));
    EXPECT_EQ(body.actState, ActState::WaitInput);
    EXPECT_EQ(body.stateFlags & BODY_SELECTED, 0u);

    EXPECT_TRUE(screen.Touch(1, 1).size() == 1 && screen.touchResult);
    // Columns run from 0 to 4 and rows from 0 to 6, so column 5 here and row 7 below are the first
    // ones outside.
    EXPECT_TRUE(screen.Touch(5, 1).empty());
    EXPECT_FALSE(screen.touchResult);
    EXPECT_FALSE(body.CheckSelectable(0, 7));
    // The busy flag refuses even a stone on the board, and no message is posted.
    body.stateFlags |= BODY_BUSY;
    EXPECT_FALSE(body.CheckSelectable(0, 0));
    EXPECT_TRUE(screen.Touch(0, 0).empty());
    EXPECT_FALSE(screen.touchResult);
}

TEST_F(MoveTest, EachWaitHoldsUntilTheScreenWritesItsReleaseValue) {
    fixture::StartOnBoard(body, {"YYYRM", "GRMYB", "MYBGR", "BGRMY", "RMYBG", "YBGRM", "GRMYB"});
    body.nextColours = {4, 0, 4, 0};
    // The selection is made directly on the body, so the timers are left to the test to release.
    body.CTRL_SelectRune(3, 0);
    body.CTRL_SelectRune(3, 1);
    fixture::Drain();
    // Shows that passing time does not end a wait: fifty calls of one second each change nothing,
    // but the release value lets a call of zero seconds move on. The timer is taken by reference
    // so that the write reaches the body. A failed ASSERT leaves only this lambda, not the test.
    auto waitsIn = [&](ActState state, float& timer, float release) {
        ASSERT_EQ(body.actState, state);
        for (int i = 0; i < 50; ++i) {
            body.GD__ACT_Match(1.0f);
        }
        EXPECT_EQ(body.actState, state);
        EXPECT_TRUE(g_MsgManager.IsEmpty());
        timer = release;
        body.GD__ACT_Match(0.f);
        EXPECT_NE(body.actState, state);
        // The queue has to be empty again, because the next wait checks that no message was
        // posted.
        fixture::Drain();
    };
    const auto before = fixture::Rows(body.board);
    waitsIn(ActState::Swap, body.swapTimer, kSwapRelease);
    EXPECT_NE(fixture::Rows(body.board), before);  // the swap lands only now

    // Match pass, then the show: each step needs 0.15 s of show time.
    body.GD__ACT_Match(0.f);
    ASSERT_EQ(body.actState, ActState::Show);
    fixture::Drain();
    body.GD__ACT_Match(0.1f);
    EXPECT_TRUE(g_MsgManager.IsEmpty());
    // The show, unlike the other waits, adds up the time it is given: 0.1 and 0.05 reach the 0.15
    // of one step.
    body.GD__ACT_Match(0.05f);
    EXPECT_EQ(fixture::Ids(fixture::Drain()),
              (std::vector<LogicMsgId>{LogicMsgId::MSG_MATCH_SHOW_TICK, LogicMsgId::MSG_MATCH_SHOW_STEP}));
    EXPECT_EQ(body.showIndex, 1);
    body.GD__ACT_Match(0.15f);
    EXPECT_EQ(fixture::Ids(fixture::Drain()),
              (std::vector<LogicMsgId>{LogicMsgId::MSG_MATCH_SHOW_TICK, LogicMsgId::MSG_MATCH_CHECK_END,
                                       LogicMsgId::MSG_CRASH_START}));

    waitsIn(ActState::Crash, body.crashTimer, kCrashRelease);
    body.GD__ACT_Match(0.f);  // the drop
    fixture::Drain();
    waitsIn(ActState::Fall, body.fallTimer, kFallRelease);
    EXPECT_EQ(body.actState, ActState::Match);
    // The timer is back at zero, so the next fall cannot pass on the old release value.
    EXPECT_EQ(body.fallTimer, 0.f);
}

TEST_F(MoveTest, SwapWithoutALineStillCostsAMoveAndALife) {
    fixture::StartOnBoard(body, fixture::kQuietBoard);
    const auto msgs = fixture::Ids(screen.Swap(0, 0, 1, 0));
    EXPECT_EQ(msgs, (std::vector<LogicMsgId>{LogicMsgId::MSG_SELECT_RUNE, LogicMsgId::MSG_DESELECT,
                                             LogicMsgId::MSG_SWAP_START, LogicMsgId::MSG_SWAP_DONE,
                                             LogicMsgId::MSG_MATCH_CHECK, LogicMsgId::MSG_MATCH_CHECK_END,
                                             LogicMsgId::MSG_EFFECT_TURN, LogicMsgId::MSG_TURN_END}));
    // The two stones stay swapped although they made no line; nothing puts them back.
    EXPECT_EQ(fixture::Rows(body.board)[0], "BYGRM");
    EXPECT_EQ(body.moves, 1);
    EXPECT_EQ(body.life, 19);
    EXPECT_EQ(body.actState, ActState::WaitInput);
}

TEST_F(MoveTest, LastLifeSpentWithoutASpiritEndsTheLevel) {
    // The last argument is the starting life, so this one swap uses it up, and no spirit is there
    // to give any back.
    fixture::StartOnBoard(body, fixture::kQuietBoard, 1, 1);
    body.chances = 3;
    const auto msgs = fixture::Ids(screen.Swap(0, 0, 1, 0));
    EXPECT_EQ(msgs.back(), LogicMsgId::MSG_LEVEL_FAIL);
    EXPECT_EQ(fixture::CountId(screen.Swap(0, 0, 1, 0), LogicMsgId::MSG_SWAP_START), 0);  // input is locked
    EXPECT_EQ(body.actState, ActState::LevelFailed);
    EXPECT_EQ(body.stagePhase, StagePhase::Failed);
    // With a chance left the level has failed but the game goes on; the count goes from 3 to 2.
    EXPECT_EQ(body.chances, 2);
}

TEST_F(MoveTest, SelectionMadeBeforeTheBodyWaitsCountsAsTheFirstTouch) {
    fixture::StartOnBoard(body, fixture::kQuietBoard);
    // The touch is accepted in the idle state and leaves that state alone, so the selection is
    // remembered apart from actState.
    body.actState = ActState::Idle;
    EXPECT_EQ(fixture::Ids(screen.Touch(2, 2)), (std::vector<LogicMsgId>{LogicMsgId::MSG_SELECT_RUNE}));
    EXPECT_EQ(body.actState, ActState::Idle);
    body.actState = ActState::WaitInput;
    EXPECT_EQ(fixture::Ids(screen.Touch(2, 3)),
              (std::vector<LogicMsgId>{LogicMsgId::MSG_DESELECT, LogicMsgId::MSG_SWAP_START}));
}

}  // namespace
