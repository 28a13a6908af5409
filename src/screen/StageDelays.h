#pragma once

#include <array>
#include <cstddef>

#include "rules/BoardSize.h"

// The delays that make the 35 cells of the board appear or dissolve in a random order: the list
// 0, 1, 1 + f, 1 + f + f^2, ... of 35 numbers, shuffled with the C library's 48-bit generator (34
// draws, which the game body's next draws follow). Cell (c, r) takes entry c + 5r.
class StageDelays {
public:
    explicit StageDelays(float factor);
    float at(int col, int row) const { return values_[static_cast<std::size_t>(col + kBoardColumns * row)]; }

private:
    std::array<float, kBoardCells> values_{};
};
