/*
 * Checks the spirits and board changes of the tutorial, where the lesson and step can decide what
 * free play leaves to chance. tutorialLesson and tutorialStep steer GD__MakeSpiritToCellByRandom,
 * and a second Random with the same seed predicts what spiritRandom draws. The board calls are
 * checked by their messages and the resulting rows.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "BodyDriver.h"

namespace {

class TutorialTest : public ::testing::Test {
protected:
    void TearDown() override { g_MsgManager.Reset(); }
    KPuzzleBody_SinglePlay body;
};

TEST_F(TutorialTest, MakeSpiritAlwaysAdvancesItsGeneratorAndSkipsTakenStones) {
    fixture::StartOnBoard(body, {"YBGRM", "GRMYB", "MYBGR", "BGRmY", "RMYBG", "YBGRM", "GRMYB"});
    body.spiritRandom.setSeed(99);
    Random reference(99);
    body.tutorialMakeSpirit(3, 3);  // frozen: nothing
    // The reference draws too, although nothing was placed: a refused spirit still uses up one
    // number, so later draws do not depend on whether the stone was free.
    reference.getInt(0, 35);
    EXPECT_TRUE(g_MsgManager.IsEmpty());
    EXPECT_EQ(body.spiritRandom.getSeed(), reference.getSeed());

    body.tutorialMakeSpirit(2, 3);
    reference.getInt(0, 35);
    const auto msgs = fixture::Drain();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(fixture::Strip(msgs)[0], (fixture::Msg{LogicMsgId::MSG_SPIRIT_CREATED, 5, 2, 3}));
    EXPECT_EQ(body.board.Cell(2, 3).value, 5);
    EXPECT_EQ(body.spiritRandom.getSeed(), reference.getSeed());
}

TEST_F(TutorialTest, LessonsPlaceTheirOwnSpirits) {
    struct Case {
        int lesson, step;
        int col, row;  // -1: none
    };
    // In lesson 1 two steps share a cell, so 3 and 4 both give (3, 1). A step without a cell, such
    // as 5, places nothing and does not fall back to a random stone.
    const Case cases[] = {
        {1, 3, 3, 1},  {1, 4, 3, 1},   {1, 7, 4, 4},   {1, 8, 4, 4},   {1, 11, 1, 1},
        {1, 12, 1, 1}, {1, 5, -1, -1}, {0, 3, -1, -1}, {4, 3, -1, -1},
    };
    for (const Case& c : cases) {
        fixture::StartOnBoard(body, fixture::kQuietBoard);
        body.tutorialLesson = c.lesson;
        body.tutorialStep = c.step;
        body.GD__MakeSpiritToCellByRandom(5);
        const auto msgs = fixture::Drain();
        if (c.col < 0) {
            EXPECT_TRUE(msgs.empty()) << c.lesson << "/" << c.step;
            continue;
        }
        ASSERT_EQ(msgs.size(), 1u) << c.lesson << "/" << c.step;
        EXPECT_EQ((std::vector<uint32_t>{msgs[0].param2, msgs[0].param3}),
                  (std::vector<uint32_t>{static_cast<uint32_t>(c.col), static_cast<uint32_t>(c.row)}));
    }

    // Lessons 2 and 3 take the cell from the draw itself.
    fixture::StartOnBoard(body, fixture::kQuietBoard);
    body.tutorialLesson = 2;
    body.spiritRandom.setSeed(5);
    Random reference(5);
    // One draw names the cell: 17 would mean column 17 % 5 = 2 and row 17 / 5 = 3.
    const int r = reference.getInt(0, 35);
    body.GD__MakeSpiritToCellByRandom(5);
    const auto msgs = fixture::Drain();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ((std::vector<uint32_t>{msgs[0].param2, msgs[0].param3}),
              (std::vector<uint32_t>{static_cast<uint32_t>(r % 5), static_cast<uint32_t>(r / 5)}));
}

TEST_F(TutorialTest, RegenerateScoresWhatItResolvesAndRuneChangeSwapsQuietly) {
    fixture::StartOnBoard(body, fixture::kQuietBoard);
    // The fill of this seed holds two yellow lines of four crossing at (3, 6): they are scored like
    // lines in play (4 points, base 4, a tuple), then crashed and refilled.
    body.tutorialRegenerate_AllRune(1335328233u);
    const auto msgs = fixture::Drain();
    EXPECT_EQ(fixture::Ids(msgs), (std::vector<LogicMsgId>{LogicMsgId::MSG_MANA_INCOME, LogicMsgId::MSG_TUPLE,
                                                           LogicMsgId::MSG_BOARD_REFRESH}));
    EXPECT_EQ((std::vector<uint32_t>{msgs[0].param2, msgs[0].param3}), (std::vector<uint32_t>{4, 0}));
    EXPECT_EQ(msgs[1].param2, 2u);
    EXPECT_EQ(static_cast<RefreshCause>(msgs.back().param1), RefreshCause::Generated);
    EXPECT_FLOAT_EQ(body.mana, 4.f);
    EXPECT_EQ(body.linesTotal, 2);
    // M__PrepareForGame builds the same board from this seed, but without paying for the lines it
    // removes.
    EXPECT_EQ(fixture::Rows(body.board),
              (std::vector<std::string>{"YGGBR", "RYMGB", "BBMBR", "YBGYM", "MRBRB", "BRRMR", "MBBBR"}));

    const auto before = fixture::Rows(body.board);
    body.tutorialRuneChange(0, 0, 4, 6);
    EXPECT_TRUE(g_MsgManager.IsEmpty());
    // Rows are indexed by row first, so [6][4] is the cell (4, 6). The two corners hold Y and R
    // before the call, so a swap that did nothing would fail here.
    EXPECT_EQ(fixture::Rows(body.board)[0][0], before[6][4]);
    EXPECT_EQ(fixture::Rows(body.board)[6][4], before[0][0]);
}

}  // namespace
