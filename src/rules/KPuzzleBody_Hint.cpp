#include "rules/KPuzzleBody_SinglePlay.h"

namespace {

struct Neighbour {
    int dc;
    int dr;
    int angle;  // degrees clockwise from up
};

// The order in which the neighbours of a stone are tried.
constexpr Neighbour kNeighbours[8] = {
    {-1, 0, -90}, {-1, -1, 315}, {-1, 1, 225}, {1, 0, 90}, {1, -1, 45}, {1, 1, 135}, {0, -1, 0}, {0, 1, 180},
};

// Tries every stone, left column first and top row first, with every neighbour in table order, until
// tryOne accepts a swap.
template <class F>
bool SearchSwaps(const KPuzzleData& data, F&& tryOne) {
    for (int c = 0; c < data.rowStride; ++c) {
        for (int r = 0; r < data.rowCount; ++r) {
            for (const Neighbour& n : kNeighbours) {
                if (tryOne(static_cast<int16_t>(c), static_cast<int16_t>(r), static_cast<int16_t>(c + n.dc),
                           static_cast<int16_t>(r + n.dr), n.angle)) {
                    return true;
                }
            }
        }
    }
    return false;
}

}  // namespace

bool KPuzzleBody_SinglePlay::MakeHint(stHintArray& hints) {
    hints.hintCount = 0;
    hintBoard.CopyData(board);
    const bool found = SearchSwaps(hintBoard, [&](int16_t c1, int16_t r1, int16_t c2, int16_t r2, int angle) {
        return _CheckChangeCell(hints, c1, r1, c2, r2, angle);
    });
    return found || _MakeHint_Depth2(hints);
}

bool KPuzzleBody_SinglePlay::_CheckChangeCell(stHintArray& hints, int16_t col1, int16_t row1, int16_t col2,
                                              int16_t row2, int angle) {
    if (!Changable(hintBoard, col1, row1, col2, row2, 2)) {
        return false;
    }
    hintBoard.ChangeCell(static_cast<uint8_t>(col1), static_cast<uint8_t>(row1), static_cast<uint8_t>(col2),
                         static_cast<uint8_t>(row2));
    if (Check_Match_XLine(hintBoard) || Check_Match_YLine(hintBoard) || Check_Match_DLine(hintBoard) ||
        Check_Match_RDLine(hintBoard)) {
        if (hints.hintCount >= 0 && hints.hintCount < stHintArray::kMaxHints) {
            hints.entries[hints.hintCount] = stHintEntry{static_cast<uint8_t>(col1), static_cast<uint8_t>(row1),
                                                         static_cast<uint8_t>(col2), static_cast<uint8_t>(row2),
                                                         angle};
            ++hints.hintCount;
        }
        return true;
    }
    hintBoard.ChangeCell(static_cast<uint8_t>(col1), static_cast<uint8_t>(row1), static_cast<uint8_t>(col2),
                         static_cast<uint8_t>(row2));
    return false;
}

bool KPuzzleBody_SinglePlay::_MakeHint_Depth2(stHintArray& hints) {
    hints.hintCount = 0;
    hintBoard.CopyData(board);
    return SearchSwaps(hintBoard, [&](int16_t c1, int16_t r1, int16_t c2, int16_t r2, int angle) {
        return _CheckChangeCell_Depth2(hints, c1, r1, c2, r2, angle);
    });
}

bool KPuzzleBody_SinglePlay::_CheckChangeCell_Depth2(stHintArray& hints, int16_t col1, int16_t row1, int16_t col2,
                                                     int16_t row2, int angle) {
    if (!Changable(hintBoard, col1, row1, col2, row2, 2)) {
        return false;
    }
    hintBoard.ChangeCell(static_cast<uint8_t>(col1), static_cast<uint8_t>(row1), static_cast<uint8_t>(col2),
                         static_cast<uint8_t>(row2));
    hints.entries[0] = stHintEntry{static_cast<uint8_t>(col1), static_cast<uint8_t>(row1),
                                   static_cast<uint8_t>(col2), static_cast<uint8_t>(row2), angle};
    hints.hintCount = 1;
    const bool found = SearchSwaps(hintBoard, [&](int16_t c1, int16_t r1, int16_t c2, int16_t r2, int a) {
        return _CheckChangeCell(hints, c1, r1, c2, r2, a);
    });
    if (found) {
        return true;
    }
    hintBoard.ChangeCell(static_cast<uint8_t>(col1), static_cast<uint8_t>(row1), static_cast<uint8_t>(col2),
                         static_cast<uint8_t>(row2));
    return false;
}
