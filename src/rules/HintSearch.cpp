#include "rules/HintSearch.h"

#include <bit>

#include "rules/KPuzzleBoard.h"
#include "rules/stHintArray.h"

namespace {

constexpr int kCols = KHintSearch::kColumns;
constexpr int kRows = KHintSearch::kRows;

// Cells (c, r) whose neighbour (c + dc, r + dr) lies on the board.
constexpr uint64_t ValidFor(int dc, int dr) {
    uint64_t mask = 0;
    for (int c = 0; c < kCols; ++c) {
        for (int r = 0; r < kRows; ++r) {
            if (c + dc >= 0 && c + dc < kCols && r + dr >= 0 && r + dr < kRows) {
                mask |= uint64_t{1} << KHintSearch::Bit(c, r);
            }
        }
    }
    return mask;
}

// Cells whose neighbour at (DC, DR) is in x.
template <int DC, int DR>
inline uint64_t From(uint64_t x) {
    constexpr int shift = DC * kRows + DR;
    constexpr uint64_t valid = ValidFor(DC, DR);
    if constexpr (shift >= 0) {
        return (x >> shift) & valid;
    } else {
        return (x << -shift) & valid;
    }
}

// The same for a neighbour given by its index in the search order.
struct NeighbourShift {
    int shift;
    uint64_t valid;
};
constexpr NeighbourShift MakeShift(int n) {
    const KHintSearch::Neighbour& nb = KHintSearch::kNeighbours[n];
    return {nb.dc * kRows + nb.dr, ValidFor(nb.dc, nb.dr)};
}
constexpr NeighbourShift kShifts[8] = {MakeShift(0), MakeShift(1), MakeShift(2), MakeShift(3),
                                       MakeShift(4), MakeShift(5), MakeShift(6), MakeShift(7)};

inline uint64_t FromNeighbour(uint64_t x, int n) {
    const NeighbourShift& s = kShifts[n];
    return (s.shift >= 0 ? x >> s.shift : x << -s.shift) & s.valid;
}

// Cells of m that begin a window of four cells of m along the axis (DX, DY).
template <int DX, int DY>
inline uint64_t WindowStarts(uint64_t m) {
    return m & From<DX, DY>(m) & From<2 * DX, 2 * DY>(m) & From<3 * DX, 3 * DY>(m);
}

// The four line axes, each named by its step: row, column, down-right and up-right diagonal.
template <typename F>
inline void ForEachAxis(F&& f) {
    f.template operator()<1, 0>();
    f.template operator()<0, 1>();
    f.template operator()<1, 1>();
    f.template operator()<1, -1>();
}

// For one axis: the cells that complete a window of m when they take its colour, split by where the
// window lies. A swap partner on the axis is itself inside every window but the one pointing away.
struct AxisWindows {
    uint64_t ahead;   // the cell and the three after it
    uint64_t behind;  // the three before it and the cell
    uint64_t any;     // any of the four windows through the cell
};

template <int DX, int DY>
inline AxisWindows Completions(uint64_t m) {
    const uint64_t f1 = From<DX, DY>(m), f2 = From<2 * DX, 2 * DY>(m), f3 = From<3 * DX, 3 * DY>(m);
    const uint64_t b1 = From<-DX, -DY>(m), b2 = From<-2 * DX, -2 * DY>(m), b3 = From<-3 * DX, -3 * DY>(m);
    AxisWindows w;
    w.ahead = f1 & f2 & f3;
    w.behind = b1 & b2 & b3;
    w.any = w.ahead | w.behind | (b1 & f1 & (f2 | b2));
    return w;
}

// Adds, per neighbour direction n, the movable cells that complete a line of colour mask m when they
// take the colour of their movable neighbour in direction n. Neighbours: left, up-left, down-left,
// right, up-right, down-right, up, down (the order of kNeighbours).
inline void AddHits(uint64_t m, uint64_t movable, uint64_t hits[8]) {
    const AxisWindows x = Completions<1, 0>(m);
    const AxisWindows y = Completions<0, 1>(m);
    const AxisWindows d = Completions<1, 1>(m);
    const AxisWindows u = Completions<1, -1>(m);
    const uint64_t xy = x.any | y.any;
    const uint64_t du = d.any | u.any;
    const uint64_t offX = y.any | du;
    const uint64_t offY = x.any | du;
    const uint64_t offD = xy | u.any;
    const uint64_t offU = xy | d.any;
    const uint64_t target = movable & ~m;
    const uint64_t source = movable & m;
    hits[0] |= (offX | x.ahead) & target & From<-1, 0>(source);
    hits[1] |= (offD | d.ahead) & target & From<-1, -1>(source);
    hits[2] |= (offU | u.ahead) & target & From<-1, 1>(source);
    hits[3] |= (offX | x.behind) & target & From<1, 0>(source);
    hits[4] |= (offU | u.behind) & target & From<1, -1>(source);
    hits[5] |= (offD | d.behind) & target & From<1, 1>(source);
    hits[6] |= (offY | y.ahead) & target & From<0, -1>(source);
    hits[7] |= (offY | y.behind) & target & From<0, 1>(source);
}

constexpr int kOpposite[8] = {3, 5, 4, 0, 2, 1, 7, 6};

// AddHits and kOpposite are written for this order of the neighbours.
constexpr bool NeighbourOrderIs(const int (&d)[8][2]) {
    for (int n = 0; n < 8; ++n) {
        if (KHintSearch::kNeighbours[n].dc != d[n][0] || KHintSearch::kNeighbours[n].dr != d[n][1]) {
            return false;
        }
    }
    return true;
}
constexpr int kOrder[8][2] = {{-1, 0}, {-1, -1}, {-1, 1}, {1, 0}, {1, -1}, {1, 1}, {0, -1}, {0, 1}};
static_assert(NeighbourOrderIs(kOrder));

void WriteEntry(stHintArray& hint, int index, int bit, int n) {
    const KHintSearch::Neighbour& nb = KHintSearch::kNeighbours[n];
    const int col = bit / kRows;
    const int row = bit % kRows;
    stHintEntry& e = hint.entries[index];
    e.fromCol = static_cast<uint8_t>(col);
    e.fromRow = static_cast<uint8_t>(row);
    e.toCol = static_cast<uint8_t>(col + nb.dc);
    e.toRow = static_cast<uint8_t>(row + nb.dr);
    e.angle = nb.angle;
    hint.hintCount = index + 1;
}

}  // namespace

bool KHintSearch::Load(const KPuzzleBoard& board) {
    if (board.width != kColumns || board.height != kRows || board.rowStride != kColumns ||
        board.rowCount != kRows || (board.boardFlags & 1u) == 0 || board.cells.size() != kCells) {
        return false;
    }
    uint64_t masks[kColours] = {};
    uint64_t movable = 0;
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kRows; ++r) {
            const uint16_t flags = board.cells[r * kColumns + c]->flags;
            const unsigned colours = flags & CELL_COLOR_MASK;
            if ((colours & (colours - 1)) != 0) {
                return false;
            }
            const int bit = Bit(c, r);
            colourAt_[bit] = static_cast<int8_t>(colours != 0 ? std::countr_zero(colours) : -1);
            if (colours != 0) {
                masks[colourAt_[bit]] |= uint64_t{1} << bit;
            }
            if ((flags & CELL_FROZEN) == 0) {
                movable |= uint64_t{1} << bit;
            }
        }
    }
    bool line = false;
    for (int k = 0; k < kColours; ++k) {
        colourMask_[k] = masks[k];
        const uint64_t m = masks[k];
        ForEachAxis([&]<int DX, int DY>() { line = line || WindowStarts<DX, DY>(m) != 0; });
    }
    movable_ = movable;
    return !line;
}

void KHintSearch::Swap(int a, int b) {
    const uint64_t both = (uint64_t{1} << a) | (uint64_t{1} << b);
    const int ka = colourAt_[a];
    const int kb = colourAt_[b];
    if (ka >= 0) {
        colourMask_[ka] ^= both;
    }
    if (kb >= 0) {
        colourMask_[kb] ^= both;
    }
    colourAt_[a] = static_cast<int8_t>(kb);
    colourAt_[b] = static_cast<int8_t>(ka);
}

int KHintSearch::LinePoints(uint64_t m) {
    int points = 0;
    ForEachAxis([&]<int DX, int DY>() {
        // A run of length L holds L - 3 window starts and one run start: L - 2 points.
        const uint64_t starts = WindowStarts<DX, DY>(m);
        points += std::popcount(starts) + std::popcount(starts & ~From<-DX, -DY>(m));
    });
    return points;
}

void KHintSearch::Hits(unsigned colourSet, uint64_t hits[8]) const {
    for (int n = 0; n < 8; ++n) {
        hits[n] = 0;
    }
    for (int k = 0; k < kColours; ++k) {
        if ((colourSet >> k) & 1u) {
            AddHits(colourMask_[k], movable_, hits);
        }
    }
}

void KHintSearch::Trials(unsigned colourSet, uint64_t trials[8]) const {
    uint64_t hits[8];
    Hits(colourSet, hits);
    // A swap of a with its neighbour b in direction n works when a completes a line with b's colour,
    // or b completes one with a's colour (b's hit then points back at a).
    for (int n = 0; n < 8; ++n) {
        trials[n] = hits[n] | FromNeighbour(hits[kOpposite[n]], n);
    }
}

bool KHintSearch::AnyHit(unsigned colourSet) const {
    uint64_t hits[8];
    Hits(colourSet, hits);
    uint64_t any = 0;
    for (uint64_t h : hits) {
        any |= h;
    }
    return any != 0;
}

bool KHintSearch::WriteFirst(const uint64_t trials[8], stHintArray& hint, int index) {
    uint64_t any = 0;
    for (int n = 0; n < 8; ++n) {
        any |= trials[n];
    }
    if (any == 0) {
        return false;
    }
    const int bit = std::countr_zero(any);
    for (int n = 0; n < 8; ++n) {
        if ((trials[n] >> bit) & 1u) {
            WriteEntry(hint, index, bit, n);
            break;
        }
    }
    return true;
}

bool KHintSearch::FindMove(stHintArray& hint) const {
    uint64_t trials[8];
    Trials((1u << kColours) - 1, trials);
    return WriteFirst(trials, hint, 0);
}

bool KHintSearch::FindTwoSwapMove(stHintArray& hint) {
    hint.hintCount = 0;
    uint64_t legal[8];
    uint64_t any = 0;
    for (int n = 0; n < 8; ++n) {
        legal[n] = movable_ & FromNeighbour(movable_, n);
        any |= legal[n];
    }
    // With no single-swap line on the board, a line after two swaps needs a colour that the first swap
    // moved: only those one or two colours are searched after it.
    int lastBit = -1;
    int lastN = 0;
    for (uint64_t rest = any; rest != 0; rest &= rest - 1) {
        const int a = std::countr_zero(rest);
        for (int n = 0; n < 8; ++n) {
            if (((legal[n] >> a) & 1u) == 0) {
                continue;
            }
            lastBit = a;
            lastN = n;
            const int b = a + kShifts[n].shift;
            const int ka = colourAt_[a];
            const int kb = colourAt_[b];
            if (ka == kb) {
                continue;
            }
            const unsigned moved = (ka >= 0 ? 1u << ka : 0u) | (kb >= 0 ? 1u << kb : 0u);
            Swap(a, b);
            if (AnyHit(moved)) {
                uint64_t trials[8];
                Trials(moved, trials);
                WriteEntry(hint, 0, a, n);
                WriteFirst(trials, hint, 1);
                Swap(a, b);
                return true;
            }
            Swap(a, b);
        }
    }
    if (lastBit >= 0) {
        WriteEntry(hint, 0, lastBit, lastN);
    }
    return false;
}
