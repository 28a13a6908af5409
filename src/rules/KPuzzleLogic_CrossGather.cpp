/*
 * Finds lines of one colour in four directions, marks their stones and refills the columns.
 * ForEachLine supplies the board's lines and ScanRuns splits each into runs; the Check functions
 * stop at the first hit, while the Match functions pass each run to ReportLine. MatchShape repeats
 * a matching pass and Drop until no line is left. CELL_MATCHED links the two halves: ReportLine
 * sets it, and the drop functions replace the stones that carry it.
 */
#include "rules/KPuzzleLogic_CrossGather.h"

#include <algorithm>

namespace {

// Visits every line of a direction in scan order: f(startCol, startRow, dc, dr, length) returns true to stop.
template <class F>
bool ForEachLine(const KPuzzleData& data, int16_t direction, F&& f) {
    const int w = data.rowStride;
    const int h = data.rowCount;
    switch (direction) {
        case LINE_X:
            for (int r = 0; r < h; ++r) {
                if (f(0, r, 1, 0, w)) {
                    return true;
                }
            }
            return false;
        case LINE_Y:
            for (int c = 0; c < w; ++c) {
                if (f(c, 0, 0, 1, h)) {
                    return true;
                }
            }
            return false;
        default:
            // Diagonals by offset o = row - step; those shorter than a line are not scanned.
            for (int o = kMinLineLength - w; o <= h - kMinLineLength; ++o) {
                // k0 is the first step that lies on the board. On a board 5 wide and 7 high,
                // offset -1 starts at step 1, row 0 with length 4, and offset 2 starts at step 0,
                // row 2 with length 5.
                const int k0 = std::max(0, -o);
                const int r0 = o + k0;
                const int length = std::min(w - k0, h - r0);
                // The loop bounds already leave out the short corner diagonals; this catches
                // boards with a side shorter than a line.
                if (length < kMinLineLength) {
                    continue;
                }
                // LINE_D runs down to the right. Other directions reaching this branch use the
                // mirrored column and run down to the left: with width 5 and k0 = 1 they start at
                // column 3.
                const bool stop =
                    (direction == LINE_D) ? f(k0, r0, 1, 1, length) : f(w - 1 - k0, r0, -1, 1, length);
                if (stop) {
                    return true;
                }
            }
            return false;
    }
}

// Walks one line and calls onLine(firstIndex, length, lineCell) for every run of one colour that is a
// line; onLine returns true to stop. Returns true when stopped.
template <class F>
bool ScanRuns(const KPuzzleData& data, int c0, int r0, int dc, int dr, int length, F&& onLine) {
    const KPuzzleCell* first = &data.Cell(c0, r0);
    // A copy of the run's first cell stands for the whole run and is what onLine receives.
    KPuzzleCell lineCell = *first;
    lineCell.flags &= static_cast<uint16_t>(~CELL_RUN_MARKER);
    uint16_t runFlags = lineCell.flags;
    int runStart = 0;
    int runLength = 1;
    for (int i = 1; i < length; ++i) {
        const KPuzzleCell& cell = data.Cell(c0 + i * dc, r0 + i * dr);
        // Only colour bits are compared, so spirit, frozen or already matched stones still join a
        // run. A cell without a colour has no bit to share and ends it.
        if ((runFlags & cell.flags & CELL_COLOR_MASK) != 0) {
            ++runLength;
            continue;
        }
        if (runLength >= kMinLineLength && onLine(runStart, runLength, lineCell)) {
            return true;
        }
        // The run that just ended has been reported above, so leaving here loses nothing.
        if (length - i < kMinLineLength) {
            return false;  // too few cells left for another line
        }
        lineCell = cell;
        lineCell.flags &= static_cast<uint16_t>(~CELL_RUN_MARKER);
        runFlags = lineCell.flags;
        runStart = i;
        runLength = 1;
    }
    // A run that reaches the end of the line meets no differing cell, so the loop never reports
    // it.
    return runLength >= kMinLineLength && onLine(runStart, runLength, lineCell);
}

// Stops at the first line found and marks nothing, so it can be used to test a board without
// changing it.
bool CheckDirection(const KPuzzleData& data, int16_t direction) {
    return ForEachLine(data, direction, [&](int c0, int r0, int dc, int dr, int length) {
        return ScanRuns(data, c0, r0, dc, dr, length, [](int, int, const KPuzzleCell&) { return true; });
    });
}

}  // namespace

// Tests only position and frost, not whether the swap would make a line. The distance is squared:
// a limit of 1 allows side neighbours, and 2 allows diagonal ones too. A cell paired with itself
// has distance 0 and passes.
bool KPuzzleLogic_CrossGather::Changable(const KPuzzleData& data, int16_t col1, int16_t row1, int16_t col2,
                                         int16_t row2, int maxDistSq) const {
    if (!data.IsOnBoard(col1, row1) || !data.IsOnBoard(col2, row2)) {
        return false;
    }
    if (data.Cell(col1, row1).Has(CELL_FROZEN) || data.Cell(col2, row2).Has(CELL_FROZEN)) {
        return false;
    }
    const int dc = col2 - col1;
    const int dr = row2 - row1;
    return dc * dc + dr * dr <= maxDistSq;
}

bool KPuzzleLogic_CrossGather::Check_Match_XLine(const KPuzzleData& data) const {
    return CheckDirection(data, LINE_X);
}
bool KPuzzleLogic_CrossGather::Check_Match_YLine(const KPuzzleData& data) const {
    return CheckDirection(data, LINE_Y);
}
bool KPuzzleLogic_CrossGather::Check_Match_DLine(const KPuzzleData& data) const {
    return CheckDirection(data, LINE_D);
}
bool KPuzzleLogic_CrossGather::Check_Match_RDLine(const KPuzzleData& data) const {
    return CheckDirection(data, LINE_RD);
}

void KPuzzleLogic_CrossGather::Match_XLine(KPuzzleData& data) {
    MatchDirection(data, LINE_X);
}
void KPuzzleLogic_CrossGather::Match_YLine(KPuzzleData& data) {
    MatchDirection(data, LINE_Y);
}
void KPuzzleLogic_CrossGather::Match_DLine(KPuzzleData& data) {
    MatchDirection(data, LINE_D);
}
void KPuzzleLogic_CrossGather::Match_RDLine(KPuzzleData& data) {
    MatchDirection(data, LINE_RD);
}

// Both callbacks return false so that the scan covers the whole board. Marking leaves the colour
// bits alone, so a stone in a row can also count in a column or diagonal scanned later.
void KPuzzleLogic_CrossGather::MatchDirection(KPuzzleData& data, int16_t direction) {
    ForEachLine(data, direction, [&](int c0, int r0, int dc, int dr, int length) {
        ScanRuns(data, c0, r0, dc, dr, length, [&](int first, int runLength, const KPuzzleCell& lineCell) {
            ReportLine(data, lineCell, c0 + first * dc, r0 + first * dr, dc, dr, runLength, direction);
            return false;
        });
        return false;
    });
}

void KPuzzleLogic_CrossGather::ReportLine(KPuzzleData& data, const KPuzzleCell& lineCell, int col, int row,
                                          int dc, int dr, int length, int16_t direction) {
    // When the list is full the line is missing from it, but its stones are still marked and the
    // hooks still run.
    if (data.showCount < kShowListSize) {
        stShowLine& entry = data.showList[data.showCount++];
        entry.startCol = static_cast<uint8_t>(col);
        entry.startRow = static_cast<uint8_t>(row);
        // The end cell is included, hence length - 1: a line of 3 from column 4 with dc = -1 ends
        // at column 2.
        entry.endCol = static_cast<uint8_t>(col + (length - 1) * dc);
        entry.endRow = static_cast<uint8_t>(row + (length - 1) * dr);
        entry.direction = static_cast<uint8_t>(direction);
        entry.length = static_cast<uint8_t>(length);
        entry.zero = 0;
    }
    // The hooks get their own copy of the line cell, never a board cell.
    KPuzzleCell hookCell = lineCell;
    for (int i = 0; i < length; ++i) {
        const int c = col + i * dc;
        const int r = row + i * dr;
        data.Cell(c, r).flags |= CELL_MATCHED;
        // True once per line: index 1 for length 3, index 2 for length 4.
        if (i == length / 2) {
            M__CrashOperation(data, hookCell, static_cast<int16_t>(c), static_cast<int16_t>(r),
                              static_cast<int16_t>(length), direction);
        }
    }
    // Runs after the whole line is marked, and gets the same hookCell, including any change
    // M__CrashOperation made to it.
    M__GatherOperation_Step1(data, hookCell, static_cast<int16_t>(col), static_cast<int16_t>(row),
                             static_cast<int16_t>(length), direction);
}

// The counters are cleared first because the four scans fill the show list anew.
// M__GatherOperation_StepFinal runs before MatchOne_Success, so in the first pass of a move it
// sees a comboCount of 0. The marks stay on the board for the caller to drop.
bool KPuzzleLogic_CrossGather::IsMatchShape_OneStep(KPuzzleData& data) {
    data.MatchOne_Begin();
    Match_XLine(data);
    Match_YLine(data);
    Match_DLine(data);
    Match_RDLine(data);
    M__GatherOperation_StepFinal(data);
    if (data.bExistMatchedCell()) {
        data.MatchOne_Success();
        return true;
    }
    return false;
}

// MatchAll_Begin stays outside the loop so that comboCount adds up over the passes. Drop has to
// remove each marked stone, or the next pass would find the marks again and the loop would not
// end.
void KPuzzleLogic_CrossGather::MatchShape(KPuzzleData& data) {
    data.MatchAll_Begin();
    while (IsMatchShape_OneStep(data)) {
        Drop(data);
    }
}

void KPuzzleLogic_CrossGather::CompactAt(KPuzzleData& data, int col, int row) {
    // Goes upwards so that each cell is copied before it is overwritten. For row 2, row 1 moves to
    // 2, row 0 moves to 1, and row 0 gets a new stone. Flags move with their cells.
    for (int n = row; n >= 1; --n) {
        data.Cell(col, n) = data.Cell(col, n - 1);
    }
    GD__CreateNewCell(data, data.CellPtr(col, 0));
}

void KPuzzleLogic_CrossGather::Drop(KPuzzleData& data) {
    for (int c = 0; c < data.rowStride; ++c) {
        // The order must be top to bottom. By the time row r is handled, the rows above hold no
        // marks, so an unmarked stone moves into it; going upwards could pull a marked stone into
        // a row already passed. It relies on GD__CreateNewCell giving unmarked stones.
        for (int r = 0; r < data.rowCount; ++r) {
            if (data.Cell(c, r).Has(CELL_MATCHED)) {
                CompactAt(data, c, r);
            }
        }
    }
}

// Gives the same board as Drop, but also flags the moving stones and announces each fall. The
// first loop only reports and flags, while the second moves the stones.
void KPuzzleLogic_CrossGather::Drop_WithFall(KPuzzleData& data) {
    for (int c = 0; c < data.rowStride; ++c) {
        int k = 0;
        // Going upwards, k is the number of matched cells below the current one, which is how far
        // it falls. With rows 3 and 4 matched, the stone in row 2 falls to row 4.
        for (int r = data.rowCount - 1; r >= 0; --r) {
            KPuzzleCell& cell = data.Cell(c, r);
            if (cell.Has(CELL_MATCHED)) {
                ++k;
            } else if (k > 0) {
                // Set before the move, so CompactAt carries the flag along to the new row.
                cell.flags |= CELL_FALLING;
                GD__StartFall(static_cast<uint16_t>(cell.colour), static_cast<int16_t>(c),
                              static_cast<int16_t>(r), static_cast<int16_t>(c), static_cast<int16_t>(r + k));
            }
        }
        int created = 0;
        for (int r = 0; r < data.rowCount; ++r) {
            if (!data.Cell(c, r).Has(CELL_MATCHED)) {
                continue;
            }
            CompactAt(data, c, r);
            ++created;
            KPuzzleCell& fresh = data.Cell(c, 0);
            fresh.flags |= CELL_FALLING;
            // New stones are stacked above the board and also fall k rows. With k = 2 the first
            // goes from row -1 to row 1 and the second from row -2 to row 0. The target is the
            // final row; the cell itself starts in row 0 and is pushed down by later calls to
            // CompactAt.
            GD__StartFall(static_cast<uint16_t>(fresh.colour), static_cast<int16_t>(c),
                          static_cast<int16_t>(-created), static_cast<int16_t>(c),
                          static_cast<int16_t>(k - created));
        }
    }
}
