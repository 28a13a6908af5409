/*
 * Checks the board data through its whole life: creating cells, swapping them, copying to a second
 * board, resetting counters and saving to a fixed byte record. Cells are addressed by column, then
 * row, and a board must exist before data is copied or loaded into it. The save tests read raw
 * bytes at fixed offsets, so moving or resizing a field of the record breaks them even when Save
 * and Load still agree with each other.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "BoardFixture.h"
#include "rules/KPuzzleData.h"

namespace {

TEST(PuzzleBoard, FreshCellsAndRecreationOfTheSameSize) {
    KPuzzleData data;
    data.CreateBoardAndCell(5, 7);
    EXPECT_EQ(data.boardFlags & 1u, 1u);
    const KPuzzleCell& fresh = data.Cell(4, 6);
    EXPECT_EQ(fresh.flags, 0);
    EXPECT_EQ(fresh.colour, -1);
    EXPECT_EQ(fresh.value, 0);
    EXPECT_EQ(fresh.reserved6, 255);
    EXPECT_EQ(fresh.reserved7, 255);

    data.Cell(2, 3).SetColour(4);
    KPuzzleCell* kept = data.CellPtr(2, 3);
    // Asking for the size the board already has keeps the cells and their contents, so pointers
    // into the board stay valid. A caller that wants an empty board can't get one this way.
    data.CreateBoardAndCell(5, 7);
    EXPECT_EQ(data.CellPtr(2, 3), kept);
    EXPECT_EQ(data.Cell(2, 3).colour, 4);

    data.CreateBoardAndCell(3, 4);
    // The first argument is the number of columns, which is also the step named rowStride. Cell
    // (2, 3) below is therefore the last cell of this 3 by 4 board.
    EXPECT_EQ(data.rowStride, 3);
    EXPECT_EQ(data.rowCount, 4);
    EXPECT_EQ(data.Cell(2, 3).colour, -1);

    data.DeleteBoard();
    EXPECT_EQ(data.boardFlags & 1u, 0u);
}

TEST(PuzzleBoard, ChangeCellMovesTheRecordWithItsStone) {
    KPuzzleData data;
    fixture::FillBoard(data, {"YB", "GR"});
    KPuzzleCell* yellow = data.CellPtr(0, 0);
    // The swap exchanges whole cell records, not their contents, so a held pointer follows the
    // stone to its new place instead of staying with the position.
    data.ChangeCell(0, 0, 1, 1);
    EXPECT_EQ(data.CellPtr(1, 1), yellow);
    EXPECT_EQ(fixture::Rows(data), (std::vector<std::string>{"RB", "GY"}));
}

TEST(PuzzleData, CopyDataCopiesCellsAndSeedButNotThePassCounters) {
    KPuzzleData a;
    KPuzzleData b;
    fixture::FillBoard(a, {"YBGRM", "BGRMY"});
    b.CreateBoardAndCell(5, 2);
    a.random.setSeed(1234);
    a.reserved20 = 7;
    a.questPending = 2;
    a.comboCount = 3;
    a.showCount = 4;
    a.moveMana = 99;
    a.Cell(1, 1).flags |= CELL_SPIRIT;

    // The cells are copied by value into b's own storage, while the counters of the running pass
    // and move end at 0 instead of taking 3, 4 and 99 from a.
    b.CopyData(a);
    EXPECT_EQ(fixture::Rows(b), fixture::Rows(a));
    EXPECT_TRUE(b.Cell(1, 1).Has(CELL_SPIRIT));
    EXPECT_NE(b.CellPtr(0, 0), a.CellPtr(0, 0));
    EXPECT_EQ(b.random.getSeed(), 1234u);
    EXPECT_EQ(b.reserved20, 7);
    EXPECT_EQ(b.questPending, 2);
    EXPECT_EQ(b.comboCount, 0);
    EXPECT_EQ(b.showCount, 0);
    EXPECT_EQ(b.moveMana, 0);
}

TEST(PuzzleData, PassAndMoveCounters) {
    KPuzzleData d;
    d.comboCount = 4;
    d.linesThisMove = 5;
    d.moveMana = 6;
    d.linePoints[2] = 3;
    d.lineCountRD[4] = 1;
    d.reservedCount[0] = 9;
    d.passMana[1] = 2.5f;
    d.showCount = 3;
    // Starting a pass clears the line counts and the show list but keeps passMana and the combo,
    // which have to last across the passes of a move. MatchOne_Success then raises the combo from
    // 4 to 5, and MatchAll_Begin clears the move's totals.
    d.MatchOne_Begin();
    EXPECT_EQ(d.linePoints[2], 0);
    EXPECT_EQ(d.lineCountRD[4], 0);
    EXPECT_EQ(d.reservedCount[0], 0);
    EXPECT_EQ(d.showCount, 0);
    EXPECT_EQ(d.passMana[1], 2.5f);
    EXPECT_EQ(d.comboCount, 4);
    d.MatchOne_Success();
    EXPECT_EQ(d.comboCount, 5);
    d.MatchAll_Begin();
    EXPECT_EQ(d.comboCount, 0);
    EXPECT_EQ(d.linesThisMove, 0);
    EXPECT_EQ(d.moveMana, 0);
}

TEST(SavedForms, ByteLayoutOfTheSavedBoardData) {
    KPuzzleData d;
    fixture::FillBoard(d, {"YBGRM", "BGRMY", "GRMYB", "RMYBG", "MYBGR", "YBGRM", "BGRMY"});
    d.random.setSeed(0x01020304);
    d.comboCount = 2;
    d.manaBonus = -3;
    d.manaMultiplier = 10;
    d.lineCount[1] = 7;
    d.lineCountRD[4] = 9;
    d.passMana[3] = 1.5f;
    d.showCount = 1;
    d.showList[0] = {1, 2, 4, 2, 0, 4, 0};
    d.moveMana = 77;
    d.Cell(1, 2).flags |= CELL_SPIRIT;
    d.Cell(1, 2).value = 5;

    stPuzzleData rec;
    // The fill pattern makes bytes that Save leaves alone recognisable below.
    std::memset(static_cast<void*>(&rec), 0xAB, sizeof rec);
    d.Save(rec);
    const auto* bytes = reinterpret_cast<const uint8_t*>(&rec);
    auto u16 = [&](size_t off) { return static_cast<uint16_t>(bytes[off] | bytes[off + 1] << 8); };
    EXPECT_EQ(bytes[0], 0x04);
    EXPECT_EQ(bytes[3], 0x01);
    EXPECT_EQ(bytes[6], 2);
    EXPECT_EQ(static_cast<int16_t>(u16(8)), -3);
    // The per-colour byte counters start at offset 12, five to a group. Group 6, colour 4 ends
    // them at 12 + 30 + 4 = 46, so byte 47 is a gap before the floats, which start at 48 to stay
    // 4-byte aligned.
    EXPECT_EQ(bytes[12 + 2 * 5 + 1], 7);  // lineCount, colour 1
    EXPECT_EQ(bytes[12 + 6 * 5 + 4], 9);  // lineCountRD, colour 4
    EXPECT_EQ(bytes[47], 0xAB);           // padding keeps what the record held
    float pm;
    std::memcpy(&pm, bytes + 48 + 3 * 4, 4);
    EXPECT_EQ(pm, 1.5f);
    EXPECT_EQ(u16(68), 1);
    // Cell (1, 2) sits at 70 + (1 * 7 + 2) * 8: flags, colour, countdown.
    const size_t cell = 70 + (1 * 7 + 2) * 8;
    // Cells are stored column by column, seven rows each, so (1, 2) is the tenth cell and starts
    // at 70 + 9 * 8 = 142. The 35 cells end at 350, where the show list begins.
    EXPECT_EQ(u16(cell), CELL_COLOR3 | CELL_SPIRIT);
    EXPECT_EQ(u16(cell + 2), 3);
    EXPECT_EQ(bytes[cell + 4], 5);
    EXPECT_EQ(bytes[cell + 6], 255);
    EXPECT_EQ(bytes[350 + 2], 4);     // first show entry: end column
    EXPECT_EQ(bytes[350 + 8], 0xAB);  // entries past showCount are not written
    EXPECT_EQ(bytes[512], 77);

    KPuzzleData back;
    back.CreateBoardAndCell(5, 7);
    back.Load(rec);
    EXPECT_EQ(fixture::Rows(back), fixture::Rows(d));
    EXPECT_TRUE(back.Cell(1, 2).Has(CELL_SPIRIT));
    EXPECT_EQ(back.Cell(1, 2).value, 5);
    EXPECT_EQ(back.comboCount, 2);
    EXPECT_EQ(back.manaBonus, -3);
    EXPECT_EQ(back.lineCountRD[4], 9);
    EXPECT_EQ(back.passMana[3], 1.5f);
    EXPECT_EQ(back.showCount, 1);
    EXPECT_EQ(back.showList[0].endCol, 4);
    EXPECT_EQ(back.moveMana, 77);
    // Both generators advance here, so equal results mean that the seed came back with the record.
    EXPECT_EQ(back.random.get(), d.random.get());
}

TEST(SavedForms, DamagedShowListIsCutToValidEntries) {
    KPuzzleData d;
    d.CreateBoardAndCell(5, 7);
    stPuzzleData rec{};
    d.Save(rec);
    // The list in the record is all zeros, which pass as valid entries, so this count is limited
    // by the list size alone.
    rec.showCount = 300;
    d.Load(rec);
    EXPECT_EQ(d.showCount, kShowListSize);

    rec.showCount = 3;
    rec.showList[0] = {0, 0, 3, 0, 0, 4, 0};
    rec.showList[1] = {0, 0, 9, 0, 0, 4, 0};  // ends off the board
    // The list is cut at the first bad entry: column 9 does not exist on a board five wide. The
    // zeroed third entry is lost with it, although such entries were accepted above.
    d.Load(rec);
    EXPECT_EQ(d.showCount, 1);

    rec.showCount = -5;
    d.Load(rec);
    EXPECT_EQ(d.showCount, 0);
}

}  // namespace
