#include "rules/HintSearch.h"
#include "rules/KPuzzleBody_SinglePlay.h"

namespace {

// Tries every stone, left column first and top row first, with every neighbour in table order, until
// tryOne accepts a swap.
template <class F>
bool SearchSwaps(const KPuzzleData& data, F&& tryOne) {
    for (int c = 0; c < data.rowStride; ++c) {
        for (int r = 0; r < data.rowCount; ++r) {
            for (const KHintSearch::Neighbour& n : KHintSearch::kNeighbours) {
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

// The search runs on packed colour masks (KHintSearch) and gives the answers of the cell-by-cell
// search below, which still serves the boards the masks cannot stand for: a cell with two colour
// bits, a line already waiting, or a board that is not 5 x 7. Either way hintBoard ends as the
// cell-by-cell search leaves it: a copy of the board with the hinted swaps applied.
bool KPuzzleBody_SinglePlay::MakeHint(stHintArray& hints) {
    hints.hintCount = 0;
    hintBoard.CopyData(board);
    KHintSearch search;
    if (!search.Load(hintBoard)) {
        const bool found =
            SearchSwaps(hintBoard, [&](int16_t c1, int16_t r1, int16_t c2, int16_t r2, int angle) {
                return _CheckChangeCell(hints, c1, r1, c2, r2, angle);
            });
        return found || _MakeHint_Depth2(hints);
    }
    const bool found = search.FindMove(hints) || search.FindTwoSwapMove(hints);
    if (found) {
        for (int i = 0; i < hints.hintCount; ++i) {
            const stHintEntry& e = hints.entries[i];
            hintBoard.ChangeCell(e.fromCol, e.fromRow, e.toCol, e.toRow);
        }
    }
    return found;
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
            hints.entries[hints.hintCount] =
                stHintEntry{static_cast<uint8_t>(col1), static_cast<uint8_t>(row1),
                            static_cast<uint8_t>(col2), static_cast<uint8_t>(row2), angle};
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

bool KPuzzleBody_SinglePlay::_CheckChangeCell_Depth2(stHintArray& hints, int16_t col1, int16_t row1,
                                                     int16_t col2, int16_t row2, int angle) {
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
