/*
 * Checks the penalty for taking too many moves on a level. GetMoveNumForIceStorm gives the limit,
 * and _IceStorm compares it with the move count: it warns at the limit and then freezes stones at
 * intervals. Freezing takes a spirit away and can lock the board, which costs a chance or ends the
 * game. Most tests set the move count and call _IceStorm directly, while the later ones reach it
 * through swaps or M__MatchFailed to check its place in the turn.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "BodyDriver.h"
#include "state/KGlobalData.h"

namespace {

using fixture::Screen;

// The limit depends on the global difficulty, so the fixture fixes it for each test and puts the
// old value back.
class PenaltyTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedDifficulty = g_Data.difficulty;
        g_Data.difficulty = DIFFICULTY_NORMAL;
    }
    void TearDown() override {
        g_Data.difficulty = savedDifficulty;
        g_MsgManager.Reset();
    }
    // Counts the marks in FlagRows, which has an x for each cell carrying the asked flag.
    int CountFrozen() const {
        int n = 0;
        for (const auto& row : fixture::FlagRows(body.board, CELL_FROZEN)) {
            n += static_cast<int>(std::count(row.begin(), row.end(), 'x'));
        }
        return n;
    }
    int savedDifficulty = 0;
    KPuzzleBody_SinglePlay body;
};

TEST_F(PenaltyTest, MoveLimitPerLevel) {
    struct Case {
        int difficulty, level, limit;
    };
    // The limit does not simply grow with the level: it is 50 at level 5, 26 at level 6, 42 at
    // level 10 and 33 at level 15.
    const Case cases[] = {{0, 1, 50},  {0, 5, 50},   {0, 6, 26},   {0, 10, 42},  {0, 15, 33}, {0, 30, 57},
                          {0, 45, 80}, {0, 51, 100}, {0, 59, 250}, {0, 60, 300}, {1, 5, 50},  {1, 6, 25}};
    for (const Case& c : cases) {
        g_Data.difficulty = c.difficulty;
        body.level = static_cast<int16_t>(c.level);
        EXPECT_EQ(body.GetMoveNumForIceStorm(), c.limit) << c.difficulty << "/" << c.level;
    }
}

TEST_F(PenaltyTest, IceStepsComeEveryFiveMovesPastTheLimitAndDoubleFromTheTenth) {
    // Level 10 has a limit of 42, which gives the warning at move 42 and the first ice at 43.
    fixture::StartOnBoard(body, fixture::kQuietBoard, 10);
    std::map<int, int> frozenAt;  // move -> stones frozen at its end
    for (int move = 41; move <= 93; ++move) {
        body.moves = move;
        const int before = CountFrozen();
        const bool frozen = body._IceStorm();
        const auto msgs = fixture::Drain();
        EXPECT_EQ(fixture::CountId(msgs, LogicMsgId::MSG_ICE_STORM_WARNING), move == 42 ? 1 : 0) << move;
        // The return value tells whether a stone was frozen, so the move that only warns returns
        // false.
        EXPECT_EQ(frozen, CountFrozen() > before) << move;
        if (CountFrozen() > before) {
            frozenAt[move] = CountFrozen() - before;
        }
        if (move == 41) {
            EXPECT_EQ(body.stateFlags & BODY_ICE_STORM, 0u);
        }
    }
    EXPECT_TRUE(body.stateFlags & BODY_ICE_STORM);
    // Steps fall on 42 + 1 and every five moves after that. Moves 43 to 83 are nine steps of one
    // stone; 88 is the tenth and freezes two, as does 93.
    EXPECT_EQ(frozenAt, (std::map<int, int>{{43, 1},
                                            {48, 1},
                                            {53, 1},
                                            {58, 1},
                                            {63, 1},
                                            {68, 1},
                                            {73, 1},
                                            {78, 1},
                                            {83, 1},
                                            {88, 2},
                                            {93, 2}}));
    EXPECT_EQ(body.iceCount, 2);
    EXPECT_EQ(body.actState, ActState::WaitInput);
}

TEST_F(PenaltyTest, IceStepDrawsUntilEnoughStonesFrozeThenScansFromTheBottom) {
    // After srand48(12345) the draws modulo 35 are 16 14 24 7 16 3 5 5 16 10, then 31.
    struct Case {
        const char* name;
        int16_t iceCount;
        // Index 16, for example, is column 1 in row 3.
        std::vector<int> thawed;  // cell indices c + 5r left unfrozen; empty: none frozen
        std::vector<int> frozenNow;
        long nextDraw;
    };
    const Case cases[] = {
        {"one stone, the first draw", 1, {}, {16}, 14},
        {"two stones, two draws", 2, {}, {14, 16}, 24},
        {"drawn stones already frozen are skipped", 1, {24, 33}, {24}, 7},
        {"ten misses, then the bottom row first", 2, {0, 30, 34}, {30, 34}, 31},
    };
    for (const Case& c : cases) {
        // The draws start over with each setup, which is why every case counts from 16 again.
        fixture::StartOnBoard(body, fixture::kQuietBoard, 10);
        if (!c.thawed.empty()) {
            for (auto& cell : body.board.cells) {
                cell->flags |= CELL_FROZEN;
            }
            for (int index : c.thawed) {
                body.board.Cell(index % 5, index / 5).flags &= static_cast<uint16_t>(~CELL_FROZEN);
            }
        }
        std::vector<bool> before;
        for (int i = 0; i < 35; ++i) {
            before.push_back(body.board.Cell(i % 5, i / 5).Has(CELL_FROZEN));
        }
        body.iceCount = c.iceCount;
        // One move past the limit of 42, so a step is due.
        body.moves = 43;
        EXPECT_TRUE(body._IceStorm()) << c.name;
        std::vector<int> frozenNow;
        for (int i = 0; i < 35; ++i) {
            if (!before[static_cast<size_t>(i)] && body.board.Cell(i % 5, i / 5).Has(CELL_FROZEN)) {
                frozenNow.push_back(i);
            }
        }
        EXPECT_EQ(frozenNow, c.frozenNow) << c.name;
        EXPECT_EQ(lrand48() % 35, c.nextDraw) << c.name;
        fixture::Drain();
    }
}

TEST_F(PenaltyTest, TheSwapThatReachesTheLimitWarnsAndTheNextOneFreezes) {
    fixture::StartOnBoard(body, fixture::kQuietBoard, 10, 30);
    Screen screen(body);
    // The swap raises the count to 42, the limit itself. Param2 of the swap message then carries
    // the warning, while param2 of the turn end stays 0 because nothing froze.
    body.moves = 41;
    auto msgs = screen.Swap(0, 0, 1, 0);
    ASSERT_GE(msgs.size(), 4u);
    EXPECT_EQ(msgs[3].id, LogicMsgId::MSG_SWAP_DONE);
    EXPECT_EQ(msgs[3].param2, 1u);
    EXPECT_EQ(fixture::CountId(msgs, LogicMsgId::MSG_ICE_STORM_WARNING), 1);
    EXPECT_EQ(msgs.back().id, LogicMsgId::MSG_TURN_END);
    EXPECT_EQ(msgs.back().param2, 0u);

    // The same two stones are swapped back, which again makes no line, and move 43 brings the
    // first ice at the end of the turn.
    msgs = screen.Swap(0, 0, 1, 0);
    EXPECT_EQ(msgs[3].param2, 0u);
    EXPECT_EQ(msgs.back().id, LogicMsgId::MSG_TURN_END);
    EXPECT_EQ(msgs.back().param2, 1u);
    EXPECT_EQ(CountFrozen(), 1);
}

TEST_F(PenaltyTest, FrozenSpiritIsLostAndALockedBoardEndsTheLevel) {
    // Everything frozen but two neighbours, one with a spirit: the step freezes one of them.
    fixture::StartOnBoard(body, {"ybgrm", "grmyb", "mybgr", "bgrmy", "rmyBG", "ybgrm", "grmyb"}, 10);
    fixture::SetSpirit(body.board, 3, 4, 4);
    fixture::SetSpirit(body.board, 4, 4, 4);
    body.chances = 3;
    body.moves = 43;
    EXPECT_TRUE(body._IceStorm());
    EXPECT_EQ(CountFrozen(), 34);
    // Either stone may be the one that freezes. Their columns are 3 and 4, so 7 minus one gives
    // the other.
    const int stillFree = body.board.Cell(3, 4).Has(CELL_FROZEN) ? 4 : 3;
    EXPECT_TRUE(body.board.Cell(stillFree, 4).Has(CELL_SPIRIT));
    EXPECT_FALSE(body.board.Cell(7 - stillFree, 4).Has(CELL_SPIRIT));
    // The one free stone has no free neighbour left to swap with, so the level fails although the
    // step did freeze a stone.
    EXPECT_EQ(fixture::Ids(fixture::Drain()), (std::vector<LogicMsgId>{LogicMsgId::MSG_LEVEL_FAIL}));
    EXPECT_EQ(body.actState, ActState::LevelFailed);
}

TEST_F(PenaltyTest, NoStoneLeftToFreezeEndsTheLevel) {
    fixture::StartOnBoard(body, {"ybgrm", "grmyb", "mybgr", "bgrmy", "rmybg", "ybgrm", "grmyb"}, 10);
    // On the last chance the same kind of failure posts a game over instead of a level fail.
    body.chances = 1;
    body.moves = 43;
    EXPECT_FALSE(body._IceStorm());
    EXPECT_EQ(fixture::Ids(fixture::Drain()), (std::vector<LogicMsgId>{LogicMsgId::MSG_GAME_OVER}));
    EXPECT_EQ(body.stagePhase, StagePhase::GameOver);
}

TEST_F(PenaltyTest, IceStormGameOverStillEndsTheTurn) {
    fixture::StartOnBoard(body, {"ybgrm", "grmyb", "mybgr", "bgrmy", "rmybg", "ybgrm", "grmyb"}, 10);
    body.chances = 2;
    body.moves = 43;
    // Marks the move as one without lines before the turn is closed by hand.
    body.board.linesThisMove = 0;
    body.M__MatchFailed(body.board);
    // The effects age first, then the ice step fails the level, and the turn end is still posted
    // after that.
    EXPECT_EQ(fixture::Ids(fixture::Drain()),
              (std::vector<LogicMsgId>{LogicMsgId::MSG_EFFECT_TURN, LogicMsgId::MSG_LEVEL_FAIL,
                                       LogicMsgId::MSG_TURN_END}));
}

}  // namespace
