#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "rules/KPuzzleCell.h"
#include "rules/SavedForms.h"

// The grid of stones. Each cell is its own heap record, so swapping two stones swaps two pointers and
// a cell record travels with its stone.
class KPuzzleBoard {
public:
    KPuzzleBoard() = default;
    KPuzzleBoard(const KPuzzleBoard&) = delete;
    KPuzzleBoard& operator=(const KPuzzleBoard&) = delete;

    void CreateBoardAndCell(uint8_t w, uint8_t h);
    void DeleteBoard();
    // Swaps the stones of two cells; the coordinates must lie on the board.
    void ChangeCell(uint8_t col1, uint8_t row1, uint8_t col2, uint8_t row2);
    // Copies every cell record of the other board at the same position (the pointers stay apart).
    void CopyData(const KPuzzleBoard& other);
    bool bExistMatchedCell() const;
    bool IsOnBoard(int col, int row) const {
        return col >= 0 && row >= 0 && col < rowStride && row < rowCount;
    }

    KPuzzleCell& Cell(int col, int row) { return *cells[Index(col, row)]; }
    const KPuzzleCell& Cell(int col, int row) const { return *cells[Index(col, row)]; }
    KPuzzleCell* CellPtr(int col, int row) { return cells[Index(col, row)].get(); }
    // The drop is over: clears the stone's falling mark; true when it was falling.
    bool TakeFalling(int col, int row);

    void Save(stPuzzleBoard& out) const;
    void Load(const stPuzzleBoard& in);

    uint8_t width = 0;
    uint8_t height = 0;
    uint8_t rowStride = 0;
    uint8_t rowCount = 0;
    uint32_t boardFlags = 0;  // bit 0: cells are allocated
    std::vector<std::unique_ptr<KPuzzleCell>> cells;

private:
    // Row and column are taken as bytes before the index is formed; coordinates stay within 0..254.
    size_t Index(int col, int row) const {
        return static_cast<size_t>(static_cast<uint8_t>(row)) * rowStride + static_cast<uint8_t>(col);
    }
};
