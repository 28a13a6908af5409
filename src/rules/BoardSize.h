#pragma once

// The board every stage is played on: five columns of seven rows. The saved game, the hint search
// and the screen's layout are all made for this size.
constexpr int kBoardColumns = 5;
constexpr int kBoardRows = 7;
constexpr int kBoardCells = kBoardColumns * kBoardRows;

constexpr bool IsBoardCell(int col, int row) {
    return col >= 0 && col < kBoardColumns && row >= 0 && row < kBoardRows;
}
