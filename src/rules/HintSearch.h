#pragma once

#include <cstdint>

#include "rules/BoardSize.h"

class KPuzzleBoard;
struct stHintArray;

// The hint search on packed colour masks of the 5 x 7 board. Bit c * 7 + r stands for cell (c, r), so
// ascending bits follow the order in which hints are tried: columns left to right, rows top to bottom.
// A swap is two bit flips in each of the two colour masks involved; a line of four is one of the 50
// fixed windows of four cells in a row, a column or a diagonal lying inside one colour mask.
//
// The masks give exactly the answers of the cell-by-cell line scan for boards on which every cell has
// at most one colour bit and no line is waiting; Load refuses every other board, and the caller then
// searches cell by cell.
class KHintSearch {
public:
    static constexpr int kColumns = kBoardColumns;
    static constexpr int kRows = kBoardRows;
    static constexpr int kCells = kBoardCells;
    static constexpr int kColours = 5;

    // The eight neighbours of a stone in the order they are tried, with the angle of the hint arrow.
    struct Neighbour {
        int8_t dc;
        int8_t dr;
        int16_t angle;
    };
    static constexpr Neighbour kNeighbours[8] = {{-1, 0, -90}, {-1, -1, 315}, {-1, 1, 225}, {1, 0, 90},
                                                 {1, -1, 45},  {1, 1, 135},   {0, -1, 0},   {0, 1, 180}};

    static constexpr int Bit(int col, int row) { return col * kRows + row; }

    // Reads the colour bits and the frozen flags of the board. False when the masks cannot stand for
    // it: not a 5 x 7 board with cells, a cell with more than one colour bit, or a line already there.
    bool Load(const KPuzzleBoard& board);

    // The first swap in search order that makes a line; writes one entry.
    bool FindMove(stHintArray& hint) const;

    // The first swap in search order after which some swap makes a line; writes both entries. Valid
    // only after FindMove failed on the same masks. On failure the array is left as the plain search
    // leaves it: one entry holding the last legal swap tried, or none when no swap is legal.
    bool FindTwoSwapMove(stHintArray& hint);

    uint64_t ColourMask(int colour) const { return colourMask_[colour]; }
    uint64_t MovableMask() const { return movable_; }
    // Colour index of the stone on bit b, or -1 for a cell without colour bits.
    int ColourAt(int bit) const { return colourAt_[bit]; }

    // Swaps the stones on bits a and b in the colour masks (their frozen state is the caller's concern:
    // only unfrozen stones are ever swapped).
    void Swap(int a, int b);

    // Sum over the lines of one colour of (line length - 2), as a matching pass counts them.
    static int LinePoints(uint64_t colourMask);

private:
    // Per neighbour direction n: the cells that complete a line of one of the colours in colourSet
    // (a bit per colour index) when they take the colour of their neighbour in direction n.
    void Hits(unsigned colourSet, uint64_t hits[8]) const;
    // Per neighbour direction: the cells whose swap in that direction makes such a line.
    void Trials(unsigned colourSet, uint64_t trials[8]) const;
    bool AnyHit(unsigned colourSet) const;
    static bool WriteFirst(const uint64_t trials[8], stHintArray& hint, int index);

    uint64_t colourMask_[kColours] = {};
    uint64_t movable_ = 0;
    int8_t colourAt_[kCells] = {};
};
