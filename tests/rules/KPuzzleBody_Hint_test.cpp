/*
 * Checks the hint search: MakeHint fills an stHintArray with the swaps leading to a line, one
 * entry for a direct swap or two when a preparing swap is needed, and returns false when it finds
 * none. Each board is seven strings of five letters, lower case for a frozen stone, loaded with
 * FillBoard before the search. Entries give column before row, with an angle counted clockwise
 * from up.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "rules/BoardSize.h"
#include "rules/KPuzzleBody_SinglePlay.h"

namespace {

class HintTest : public ::testing::Test {
protected:
    // The message queue is global, so it is emptied before the test too; a leftover message would
    // break the IsEmpty check below.
    void SetUp() override {
        g_MsgManager.Reset();
        body.M__Init(kBoardColumns, kBoardRows);
    }
    void TearDown() override { g_MsgManager.Reset(); }

    KPuzzleBody_SinglePlay body;
    stHintArray hints;
};

// Swapping (0,0) with (1,0) makes a line; fifteen other swaps would too.
constexpr std::initializer_list<const char*> kDirectMove = {
    "YGGBG", "MGBRB", "RBGYB", "MMGGB", "YRYYM", "BGGGY", "RBRBR",
};

// No single swap makes a line; (0,0)-(1,0) followed by (0,3)-(1,2) does.
constexpr std::initializer_list<const char*> kTwoSwaps = {
    "RGBGY", "GRRMG", "GGBGR", "YBMYR", "YMBYG", "RMMRY", "MRYGR",
};

TEST_F(HintTest, FirstDirectSwapInSearchOrderWinsAndLeavesTheBoardAlone) {
    fixture::FillBoard(body.board, kDirectMove);
    // No line may stand already, or the hint would prove nothing. The GGG in the sixth row passes
    // because three stones are no line.
    ASSERT_FALSE(body.Check_Match_XLine(body.board) || body.Check_Match_YLine(body.board) ||
                 body.Check_Match_DLine(body.board) || body.Check_Match_RDLine(body.board));
    const auto before = fixture::Rows(body.board);

    ASSERT_TRUE(body.MakeHint(hints));
    ASSERT_EQ(hints.hintCount, 1);
    // The swap turns the top row into GYGBG, so (0,0), (1,1), (2,2) and (3,3) form a diagonal of
    // four G.
    const stHintEntry& e = hints.entries[0];
    EXPECT_EQ((std::vector<int>{e.fromCol, e.fromRow, e.toCol, e.toRow, e.angle}),
              (std::vector<int>{0, 0, 1, 0, 90}));
    EXPECT_EQ(fixture::Rows(body.board), before);
    EXPECT_TRUE(g_MsgManager.IsEmpty());
}

TEST_F(HintTest, TwoSwapLineGivesTwoEntries) {
    fixture::FillBoard(body.board, kTwoSwaps);
    ASSERT_TRUE(body.MakeHint(hints));
    ASSERT_EQ(hints.hintCount, 2);
    // The first swap brings a G to (0,0), the second moves the G of (1,2) to (0,3), and column 0
    // then holds G in rows 0 to 3.
    const stHintEntry& first = hints.entries[0];
    const stHintEntry& second = hints.entries[1];
    EXPECT_EQ((std::vector<int>{first.fromCol, first.fromRow, first.toCol, first.toRow, first.angle}),
              (std::vector<int>{0, 0, 1, 0, 90}));
    EXPECT_EQ((std::vector<int>{second.fromCol, second.fromRow, second.toCol, second.toRow, second.angle}),
              (std::vector<int>{0, 3, 1, 2, 45}));
}

TEST_F(HintTest, FrozenStonesAreNeverPartOfAHint) {
    // The first hint of this board needs the stone at (0,0), which is frozen here.
    fixture::FillBoard(body.board, {"yGGBG", "MGBRB", "RBGYB", "MMGGB", "YRYYM", "BGGGY", "RBRBR"});
    stHintArray found;
    ASSERT_TRUE(body.MakeHint(found));
    EXPECT_FALSE(found.entries[0].fromCol == 0 && found.entries[0].fromRow == 0);
    for (int i = 0; i < found.hintCount; ++i) {
        const stHintEntry& e = found.entries[i];
        EXPECT_FALSE(body.board.Cell(e.fromCol, e.fromRow).Has(CELL_FROZEN));
        EXPECT_FALSE(body.board.Cell(e.toCol, e.toRow).Has(CELL_FROZEN));
    }

    // A board frozen over has no hint at all, not even at depth two.
    fixture::FillBoard(body.board, {"ybgrm", "grmyb", "myb.r", "bgrmy", "rmybg", "ybgrm", "grmyb"});
    EXPECT_FALSE(body.MakeHint(hints));
}

TEST_F(HintTest, AngleFollowsTheDirectionOfTheNeighbour) {
    // Left and upward swaps are always met first from the other stone, so the first hint points right,
    // up-right, down-right or down.
    struct Case {
        std::initializer_list<const char*> rows;
        int col, row, angle;
    };
    // In the first case the Y of (1,3) moves to (0,4) and column 0 holds Y in rows 1 to 4. In the
    // last the Y of (1,0) drops to (1,1) and fills the diagonal from (0,0) to (3,3).
    const Case cases[] = {
        {{"BRMMM", "YGBBY", "YGRRB", "YYBGG", "MMBYG", "BRGMM", "BMYYR"}, 0, 4, 45},
        {{"RMRRM", "MBBMR", "MBYRG", "BYMYM", "RRMBM", "YMYYY", "BBMYR"}, 0, 5, 90},
        {{"MBRBB", "GBMBB", "BMBRR", "MYRYY", "YYMGB", "RGRMR", "GMBYB"}, 0, 2, 135},
        {{"YYYGR", "GRMRR", "RMYMM", "YGMYR", "YBYRM", "RGYGG", "BMBMB"}, 1, 0, 180},
    };
    for (const Case& c : cases) {
        fixture::FillBoard(body.board, c.rows);
        ASSERT_TRUE(body.MakeHint(hints)) << c.angle;
        EXPECT_EQ(hints.hintCount, 1);
        EXPECT_EQ(hints.entries[0].fromCol, c.col) << c.angle;
        EXPECT_EQ(hints.entries[0].fromRow, c.row) << c.angle;
        EXPECT_EQ(hints.entries[0].angle, c.angle);
    }
}

}  // namespace
