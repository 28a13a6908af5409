/*
 * Tests line detection, marking, dropping and refilling apart from the game body. A rules object
 * with recording hooks is run on small boards, and the tests compare what the hooks were told with
 * the marks and the show list left in KPuzzleData. The Check_Match scans only answer whether a
 * line exists, while IsMatchShape_OneStep marks stones and calls the hooks, so the scans are run
 * first where both are compared. One test sets a plain second implementation against the real
 * scans on thousands of boards with a fixed random seed.
 */
#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "BoardFixture.h"
#include "rules/KPuzzleLogic_CrossGather.h"

namespace {

// Line rules with hooks that record what they are told; new stones come from a script.
class RecordingRules : public KPuzzleLogic_CrossGather {
public:
    struct Line {
        int col, row, length, direction, colourFlags;
        bool operator==(const Line&) const = default;
    };
    struct Fall {
        int colour, fromCol, fromRow, toCol, toRow;
        bool operator==(const Fall&) const = default;
    };

    void GD__CreateNewCell(KPuzzleData&, KPuzzleCell* cell) override {
        cell->Clear();
        // When the script runs out, new stones are yellow (colour 0). A test that refills more
        // cells than it lists colours can therefore create new lines by accident.
        const int colour = nextColours.empty() ? 0 : nextColours.front();
        if (!nextColours.empty()) {
            nextColours.pop_front();
        }
        cell->SetColour(colour);
    }
    void GD__StartFall(uint16_t colour, int16_t fc, int16_t fr, int16_t tc, int16_t tr) override {
        falls.push_back({colour, fc, fr, tc, tr});
    }
    void M__CrashOperation(KPuzzleData& data, KPuzzleCell& lineCell, int16_t col, int16_t row, int16_t,
                           int16_t) override {
        // The middle stone is already marked; the line cell is a copy, not the board's cell.
        middleMarked.push_back(data.Cell(col, row).Has(CELL_MATCHED));
        copies.push_back(&lineCell != &data.Cell(col, row));
    }
    void M__GatherOperation_Step1(KPuzzleData&, KPuzzleCell& lineCell, int16_t col, int16_t row,
                                  int16_t length, int16_t direction) override {
        // Only the colour bits are kept here; FullRecordingRules below keeps all the flags.
        lines.push_back({col, row, length, direction, lineCell.flags & CELL_COLOR_MASK});
    }
    // Counts finished passes, including one that finds no line.
    void M__GatherOperation_StepFinal(KPuzzleData&) override { ++passes; }
    void M__MatchFailed(KPuzzleData&) override {}

    std::deque<int> nextColours;
    std::vector<Line> lines;
    std::vector<Fall> falls;
    std::vector<bool> middleMarked;
    std::vector<bool> copies;
    int passes = 0;
};

// Leaves the board as it is: the scans take it as const and set no marks.
bool AnyLine(const RecordingRules& rules, const KPuzzleData& d) {
    return rules.Check_Match_XLine(d) || rules.Check_Match_YLine(d) || rules.Check_Match_DLine(d) ||
           rules.Check_Match_RDLine(d);
}

TEST(LineRules, FourInARowIsALineThreeIsNot) {
    struct Case {
        const char* name;
        std::initializer_list<const char*> rows;
        int direction;  // -1: no line
    };
    const Case cases[] = {
        {"three across", {"YYYRM", "GRMYB", "MYBGR", "BGRMY", "RMYBG", "YBGRM", "GRMYB"}, -1},
        {"four across", {"YYYYM", "GRMYB", "MYBGR", "BGRMY", "RMYBG", "YBGRM", "GRMYB"}, LINE_X},
        {"three down", {"YBGRM", "YRMYB", "YYBGR", "BGRMY", "RMYBG", "YBGRM", "GRMYB"}, -1},
        {"four down", {"YBGRM", "YRMYB", "YYBGR", "YGRMY", "RMYBG", "YBGRM", "GRMYB"}, LINE_Y},
        {"four down-right", {"YBGRM", "GYMYB", "MYYGR", "BGRYY", "RMYBG", "YBGRM", "GRMYB"}, LINE_D},
        {"four down-left", {"YBGRY", "GRMYB", "MYYGR", "BYRMY", "RMYBG", "YBGRM", "GRMYB"}, LINE_RD},
        {"three down-left", {"YBGRY", "GRMYB", "MYYGR", "BGRMY", "RMYBG", "YBGRM", "GRMYB"}, -1},
    };
    for (const Case& c : cases) {
        KPuzzleData d;
        fixture::FillBoard(d, c.rows);
        RecordingRules rules;
        // All four answers are collected before IsMatchShape_OneStep marks the board.
        const bool found[4] = {rules.Check_Match_XLine(d), rules.Check_Match_YLine(d),
                               rules.Check_Match_DLine(d), rules.Check_Match_RDLine(d)};
        for (int dir = 0; dir < 4; ++dir) {
            // Each board has a line in one direction at most, and the other three scans must stay
            // silent. A direction of -1 equals no index, so all four must then be false.
            EXPECT_EQ(found[dir], dir == c.direction) << c.name << " direction " << dir;
        }
        EXPECT_EQ(rules.IsMatchShape_OneStep(d), c.direction >= 0) << c.name;
        EXPECT_EQ(d.showCount, c.direction >= 0 ? 1 : 0) << c.name;
    }
}

TEST(LineRules, RunOfFiveIsOneLineAndACrossSharesItsStone) {
    KPuzzleData d;
    // Row 2 holds five yellows; column 2 crosses it with five more.
    fixture::FillBoard(d, {"YBYRM", "GRYYB", "YYYYY", "BGYMY", "RMYBG", "YBGRM", "GRMYB"});
    RecordingRules rules;
    ASSERT_TRUE(rules.IsMatchShape_OneStep(d));
    // A run is reported once at its full length, not as two overlapping fours. The stone at (2, 2)
    // belongs to both lines, because marking it for the row does not take it out of the column
    // scan.
    EXPECT_EQ(rules.lines, (std::vector<RecordingRules::Line>{{0, 2, 5, LINE_X, CELL_COLOR0},
                                                              {2, 0, 5, LINE_Y, CELL_COLOR0}}));
    EXPECT_EQ(fixture::FlagRows(d, CELL_MATCHED),
              (std::vector<std::string>{"..x..", "..x..", "xxxxx", "..x..", "..x..", ".....", "....."}));
    EXPECT_EQ(d.showCount, 2);
    EXPECT_EQ((std::vector<int>{d.showList[0].startCol, d.showList[0].endCol, d.showList[0].length}),
              (std::vector<int>{0, 4, 5}));
    EXPECT_EQ((std::vector<int>{d.showList[1].startRow, d.showList[1].endRow, d.showList[1].direction}),
              (std::vector<int>{0, 4, LINE_Y}));
    // (2, 2) is the middle of both lines, and it must be marked before the crash hook runs.
    EXPECT_EQ(rules.middleMarked, (std::vector<bool>{true, true}));
    EXPECT_EQ(rules.copies, (std::vector<bool>{true, true}));
    EXPECT_EQ(rules.passes, 1);
    // The combo count grows per pass, not per line: two lines still count as one.
    EXPECT_EQ(d.comboCount, 1);
}

TEST(LineRules, MarksOtherThanColourDoNotBreakALine) {
    KPuzzleData d;
    // The lower-case stone is frozen and still joins the line.
    fixture::FillBoard(d, {"YBGRM", "YyYYB", "MYBGR", "BGRMY", "RMYBG", "YBGRM", "GRMYB"});
    d.Cell(2, 1).flags |= CELL_SPIRIT | CELL_POISON | CELL_QUEST;
    RecordingRules rules;
    EXPECT_TRUE(rules.Check_Match_XLine(d));
    // A cell without a stone never joins a run.
    fixture::FillBoard(d, {"YBGRM", "YY.YY", "MYBGR", "BGRMY", "RMYBG", "YBGRM", "GRMYB"});
    // The gap splits the row into two runs of two; an empty cell shares no colour bit with its
    // neighbours.
    EXPECT_FALSE(AnyLine(rules, d));
}

TEST(LineRules, DiagonalScansCoverFiveDiagonalsEachWay) {
    // Every stone the same colour: 7 rows, 5 columns and 5 + 5 diagonals of four or more.
    KPuzzleData d;
    fixture::FillBoard(d, {"YYYYY", "YYYYY", "YYYYY", "YYYYY", "YYYYY", "YYYYY", "YYYYY"});
    RecordingRules rules;
    rules.IsMatchShape_OneStep(d);
    int byDir[4] = {};
    for (const auto& line : rules.lines) {
        ++byDir[line.direction];
    }
    // On a board of 5 x 7, a diagonal of at least four cells can begin at five offsets in each
    // direction.
    EXPECT_EQ((std::vector<int>{byDir[0], byDir[1], byDir[2], byDir[3]}), (std::vector<int>{7, 5, 5, 5}));
    // 22 lines, but the show list keeps twenty.
    EXPECT_EQ(d.showCount, kShowListSize);
    // The first down-right diagonal starts at (1, 0), the first down-left one at (3, 0).
    EXPECT_EQ(rules.lines[12], (RecordingRules::Line{1, 0, 4, LINE_D, CELL_COLOR0}));
    // Seven rows, five columns and five down-right diagonals come first, so the down-left ones
    // begin at index 17.
    EXPECT_EQ(rules.lines[17], (RecordingRules::Line{3, 0, 4, LINE_RD, CELL_COLOR0}));
    EXPECT_EQ(rules.lines[21], (RecordingRules::Line{4, 3, 4, LINE_RD, CELL_COLOR0}));
}

// A line as the hooks hear of it, with every flag of the line cell they are handed.
struct FullLine {
    int col, row, length, direction;
    uint16_t flags;
    bool operator==(const FullLine&) const = default;
};

// Overrides the hook that fills lines, so lines stays empty in this class and the results are in
// full.
class FullRecordingRules : public RecordingRules {
public:
    void M__GatherOperation_Step1(KPuzzleData&, KPuzzleCell& lineCell, int16_t col, int16_t row,
                                  int16_t length, int16_t direction) override {
        full.push_back({col, row, length, direction, lineCell.flags});
    }
    std::vector<FullLine> full;
};

// The four scans as the rules describe them, walked cell by cell without giving up early: rows, then
// columns, then the down-right and the down-left diagonals of four or more cells; each run of one
// colour that reaches four is recorded with a copy of its first cell (run marker removed) and marked.
std::vector<FullLine> PlainMatch(KPuzzleData& d) {
    std::vector<FullLine> lines;
    // cells lists one row, column or diagonal in scan order. The walk keeps one open run and
    // closes it at a break or at the end.
    auto walk = [&](const std::vector<std::pair<int, int>>& cells, int direction) {
        size_t start = 0;
        uint16_t runFlags = 0;
        auto open = [&](size_t i) {
            start = i;
            // The flags are read from the live board, so CELL_MATCHED set by an earlier line is
            // part of the copy. The order of the four scans therefore affects the recorded flags.
            runFlags =
                static_cast<uint16_t>(d.Cell(cells[i].first, cells[i].second).flags & ~CELL_RUN_MARKER);
        };
        // end is one past the last cell of the run, so the length is end - start.
        auto close = [&](size_t end) {
            const int length = static_cast<int>(end - start);
            if (length < 4) {
                return;
            }
            lines.push_back({cells[start].first, cells[start].second, length, direction, runFlags});
            for (size_t k = start; k < end; ++k) {
                d.Cell(cells[k].first, cells[k].second).flags |= CELL_MATCHED;
            }
        };
        open(0);
        for (size_t i = 1; i < cells.size(); ++i) {
            // Each cell is compared with the first cell of the run, not with its neighbour. If the
            // first stone is yellow and green, a yellow and then a green stone both continue the
            // run. An empty first cell has no colour bits, so the next cell closes it at once.
            if ((runFlags & d.Cell(cells[i].first, cells[i].second).flags & CELL_COLOR_MASK) == 0) {
                close(i);
                open(i);
            }
        }
        // A run that reaches the edge meets no break and has to be closed here.
        close(cells.size());
    };
    const int w = d.rowStride;
    const int h = d.rowCount;
    std::vector<std::pair<int, int>> cells;
    for (int r = 0; r < h; ++r) {
        cells.clear();
        for (int c = 0; c < w; ++c) {
            cells.emplace_back(c, r);
        }
        walk(cells, LINE_X);
    }
    for (int c = 0; c < w; ++c) {
        cells.clear();
        for (int r = 0; r < h; ++r) {
            cells.emplace_back(c, r);
        }
        walk(cells, LINE_Y);
    }
    for (const int direction : {LINE_D, LINE_RD}) {
        // o is the row of the diagonal at its first column, and may lie above the board. With 5 x
        // 7 it goes from -1 to 3; at -1 the first step is skipped, and the down-right diagonal
        // starts at (1, 0).
        for (int o = 4 - w; o <= h - 4; ++o) {
            cells.clear();
            for (int k = 0; k < w; ++k) {
                if (o + k >= 0 && o + k < h) {
                    cells.emplace_back(direction == LINE_D ? k : w - 1 - k, o + k);
                }
            }
            // Matters for boards with fewer than four columns or rows, where a diagonal cannot be
            // long enough.
            if (cells.size() >= 4) {
                walk(cells, direction);
            }
        }
    }
    return lines;
}

TEST(LineRules, ScansAgreeWithACellByCellWalkOnBoardsOfEverySize) {
    // The fixed seed gives the same boards on each run, so a board number in a failure message can
    // be found again.
    std::mt19937 rng(20261223u);
    int total = 0;
    for (int i = 0; i < 4000; ++i) {
        // Every second board has the game's size of 5 x 7; the others range from 1 to 9 each way
        // to reach the edge cases of the scans.
        const int w = i % 2 == 0 ? 5 : 1 + static_cast<int>(rng() % 9);
        const int h = i % 2 == 0 ? 7 : 1 + static_cast<int>(rng() % 9);
        KPuzzleData real;
        real.CreateBoardAndCell(static_cast<uint8_t>(w), static_cast<uint8_t>(h));
        const int colours = 1 + static_cast<int>(rng() % 5);
        for (auto& cell : real.cells) {
            cell->Clear();
            // One value more than there are colours is drawn, and that extra value leaves the cell
            // empty.
            const int k = static_cast<int>(rng() % static_cast<unsigned>(colours + 1));
            if (k < colours) {
                cell->SetColour(k);
            }
            // Stones of two colours, stray run markers and marks that never stop a line.
            constexpr uint16_t kExtra[] = {CELL_RUN_MARKER, CELL_FROZEN, CELL_SPIRIT, CELL_POISON,
                                           CELL_COLOR2};
            if (rng() % 4 == 0) {
                cell->flags |= kExtra[rng() % 5];
            }
        }
        KPuzzleData plain;
        plain.CreateBoardAndCell(static_cast<uint8_t>(w), static_cast<uint8_t>(h));
        // Copied before either side runs, since both mark stones on their own board.
        plain.CopyData(real);
        const std::vector<FullLine> expected = PlainMatch(plain);
        total += static_cast<int>(expected.size());

        FullRecordingRules rules;
        bool hasLine[4] = {};
        for (const FullLine& line : expected) {
            hasLine[line.direction] = true;
        }
        const bool found[4] = {rules.Check_Match_XLine(real), rules.Check_Match_YLine(real),
                               rules.Check_Match_DLine(real), rules.Check_Match_RDLine(real)};
        EXPECT_EQ(rules.IsMatchShape_OneStep(real), !expected.empty()) << "board " << i;
        // Compares order, start, length, direction and flags of all lines, and ends the test at
        // the first board that differs.
        ASSERT_EQ(rules.full, expected) << "board " << i << " (" << w << " x " << h << ")";
        for (int dir = 0; dir < 4; ++dir) {
            EXPECT_EQ(found[dir], hasLine[dir]) << "board " << i << " direction " << dir;
        }
        EXPECT_EQ(fixture::FlagRows(real, CELL_MATCHED), fixture::FlagRows(plain, CELL_MATCHED)) << i;
        ASSERT_EQ(real.showCount, std::min<int>(static_cast<int>(expected.size()), kShowListSize)) << i;
        for (int k = 0; k < real.showCount; ++k) {
            const FullLine& line = expected[static_cast<size_t>(k)];
            // The step per cell gives the expected end point: a down-left line of four from (4, 3)
            // ends at column 4 - 3 = 1 and row 3 + 3 = 6.
            const int dc = line.direction == LINE_Y ? 0 : (line.direction == LINE_RD ? -1 : 1);
            const int dr = line.direction == LINE_X ? 0 : 1;
            const stShowLine& shown = real.showList[k];
            EXPECT_EQ((std::vector<int>{shown.startCol, shown.startRow, shown.endCol, shown.endRow,
                                        shown.direction, shown.length}),
                      (std::vector<int>{line.col, line.row, line.col + (line.length - 1) * dc,
                                        line.row + (line.length - 1) * dr, line.direction, line.length}))
                << "board " << i << " entry " << k;
        }
    }
    // Guards against boards that hardly contain lines, on which the comparison would prove little.
    EXPECT_GT(total, 2000);
}

// maxDist is compared with the squared distance. From (2, 2) to (4, 4) it is 4 + 4 = 8, allowed
// within 8, while three rows down is 9 and refused. The stone at (1, 1) is frozen, so swapping
// with it is refused, and so is any target off the board. A cell paired with itself is accepted.
TEST(LineRules, Changable) {
    KPuzzleData d;
    fixture::FillBoard(d, {"YBGRM", "BgRMB", "GRMBG", "RMBGR", "MBGRM", "BGRMB", "GRMBG"});
    RecordingRules rules;
    struct Case {
        int c1, r1, c2, r2, maxDist;
        bool expected;
    };
    const Case cases[] = {
        {2, 2, 3, 3, 2, true},   {2, 2, 4, 2, 2, false}, {2, 2, 4, 2, 8, true}, {2, 2, 4, 4, 8, true},
        {2, 2, 2, 5, 8, false},  {0, 0, 1, 1, 2, false}, {0, 0, 0, 0, 2, true}, {4, 6, 5, 6, 2, false},
        {0, 0, -1, 0, 2, false}, {3, 6, 3, 7, 2, false}, {3, 2, 2, 3, 2, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rules.Changable(d, static_cast<int16_t>(c.c1), static_cast<int16_t>(c.r1),
                                  static_cast<int16_t>(c.c2), static_cast<int16_t>(c.r2), c.maxDist),
                  c.expected)
            << c.c1 << "," << c.r1 << " -> " << c.c2 << "," << c.r2 << " within " << c.maxDist;
    }
}

TEST(LineRules, DropWithFallReportsOldStonesBottomUpThenNewStones) {
    KPuzzleData d;
    fixture::FillBoard(d, {"Y", "B", "G", "R", "M", "B", "G"});
    d.Cell(0, 6).flags |= CELL_MATCHED;
    d.Cell(0, 4).flags |= CELL_MATCHED;
    RecordingRules rules;
    // The script fills from the lowest gap upwards: colour 3 lands in row 1 and colour 4 in row 0.
    rules.nextColours = {3, 4};
    rules.Drop_WithFall(d);
    using F = RecordingRules::Fall;
    // Each entry is colour, from column and row, to column and row. Two gaps open at rows 6 and 4,
    // so the stone of row 5 falls one row and those above row 4 fall two. New stones start above
    // the board, at rows -1 and -2, so that they also fall two rows.
    EXPECT_EQ(rules.falls, (std::vector<F>{{1, 0, 5, 0, 6},
                                           {3, 0, 3, 0, 5},
                                           {2, 0, 2, 0, 4},
                                           {1, 0, 1, 0, 3},
                                           {0, 0, 0, 0, 2},
                                           {3, 0, -1, 0, 1},
                                           {4, 0, -2, 0, 0}}));
    EXPECT_EQ(fixture::Rows(d), (std::vector<std::string>{"M", "R", "Y", "B", "G", "R", "B"}));
    EXPECT_EQ(fixture::FlagRows(d, CELL_FALLING),
              (std::vector<std::string>{"x", "x", "x", "x", "x", "x", "x"}));
    EXPECT_FALSE(d.bExistMatchedCell());
}

TEST(LineRules, MatchShapeLeavesABoardWithoutLines) {
    KPuzzleData d;
    fixture::FillBoard(d, {"YYYYM", "GRMYB", "MYBGR", "BGRMY", "RMYBG", "YBGRM", "GRMYB"});
    RecordingRules rules;
    // Chosen so that the refilled row makes no new line; the gaps of a row are filled from left to
    // right.
    rules.nextColours = {1, 2, 3, 4};
    rules.MatchShape(d);
    EXPECT_FALSE(AnyLine(rules, d));
    EXPECT_EQ(fixture::Rows(d)[0], "BGRMM");
    // The second pass finds nothing and ends the loop; it still counts as a pass but does not
    // raise the combo.
    EXPECT_EQ(rules.passes, 2);
    EXPECT_EQ(d.comboCount, 1);
    // MatchShape refills in place and reports no falls, unlike Drop_WithFall.
    EXPECT_TRUE(rules.falls.empty());
}

}  // namespace
