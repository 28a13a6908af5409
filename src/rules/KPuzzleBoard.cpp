/*
 * Allocates the board's cells, swaps them, and copies them to and from other boards and the saved
 * form. A swap exchanges pointers, while CopyData, Save and Load assign whole records, so a
 * pointer from CellPtr follows its stone through a swap but keeps its place in a copy.
 * CreateBoardAndCell has to run before a cell is accessed.
 */
#include "rules/KPuzzleBoard.h"

#include <algorithm>
#include <utility>

void KPuzzleBoard::CreateBoardAndCell(uint8_t w, uint8_t h) {
    // A board already allocated in this size keeps its stones as they are; the call does not blank
    // them.
    if ((boardFlags & 1u) != 0 && width == w && height == h) {
        return;
    }
    DeleteBoard();
    width = w;
    height = h;
    rowStride = w;
    rowCount = h;
    cells.resize(static_cast<size_t>(w) * h);
    for (auto& cell : cells) {
        cell = std::make_unique<KPuzzleCell>();
    }
    boardFlags |= 1u;
}

void KPuzzleBoard::DeleteBoard() {
    cells.clear();
    cells.shrink_to_fit();
    // The sizes keep their old values, so this cleared bit is what makes the next
    // CreateBoardAndCell allocate again.
    boardFlags &= ~1u;
}

void KPuzzleBoard::ChangeCell(uint8_t col1, uint8_t row1, uint8_t col2, uint8_t row2) {
    std::swap(cells[Index(col1, row1)], cells[Index(col2, row2)]);
}

void KPuzzleBoard::CopyData(const KPuzzleBoard& other) {
    // Only the overlap of the two sizes is copied; cells outside it keep their records.
    const int cols = std::min(rowStride, other.rowStride);
    const int rows = std::min(rowCount, other.rowCount);
    for (int c = 0; c < cols; ++c) {
        for (int r = 0; r < rows; ++r) {
            Cell(c, r) = other.Cell(c, r);
        }
    }
}

bool KPuzzleBoard::bExistMatchedCell() const {
    return std::any_of(cells.begin(), cells.end(), [](const auto& cell) { return cell->Has(CELL_MATCHED); });
}

void KPuzzleBoard::Save(stPuzzleBoard& out) const {
    const int cols = std::min<int>(rowStride, kSavedColumns);
    const int rows = std::min<int>(rowCount, kSavedRows);
    for (int c = 0; c < cols; ++c) {
        for (int r = 0; r < rows; ++r) {
            out.cells[c][r] = Cell(c, r);
        }
    }
}

void KPuzzleBoard::Load(const stPuzzleBoard& in) {
    const int cols = std::min<int>(rowStride, kSavedColumns);
    const int rows = std::min<int>(rowCount, kSavedRows);
    for (int c = 0; c < cols; ++c) {
        for (int r = 0; r < rows; ++r) {
            Cell(c, r) = in.cells[c][r];
        }
    }
}

bool KPuzzleBoard::TakeFalling(int col, int row) {
    KPuzzleCell& cell = Cell(col, row);
    if (!cell.Has(CELL_FALLING)) {
        return false;
    }
    cell.flags = static_cast<uint16_t>(cell.flags & ~CELL_FALLING);
    return true;
}
