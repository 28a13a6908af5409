/*
 * Lets a tutorial lesson set up the live board directly, outside the move cycle: refill it from a
 * seed, exchange two stones or put down a spirit. When the caller names no cell for a spirit,
 * tutorialLesson and tutorialStep decide it, so both must be set beforehand.
 */
#include <cstdlib>

#include "rules/KMsgSystem_Manager.h"
#include "rules/KPuzzleBody_SinglePlay.h"

void KPuzzleBody_SinglePlay::tutorialRegenerate_AllRune(uint32_t seed) {
    srand48(seed);
    board.random.setSeed(seed);
    for (int r = 0; r < board.rowCount; ++r) {
        for (int c = 0; c < board.rowStride; ++c) {
            GD__CreateNewCell(board, board.CellPtr(c, r));
        }
    }
    // Unlike a stage's board, the lines resolved here are scored like lines in play.
    MatchShape(board);
    g_MsgManager.PostBoardRefresh(RefreshCause::Generated);
}

void KPuzzleBody_SinglePlay::tutorialRuneChange(int16_t col1, int16_t row1, int16_t col2, int16_t row2) {
    if (!board.IsOnBoard(col1, row1) || !board.IsOnBoard(col2, row2)) {
        return;
    }
    // The casts rely on the check above: a coordinate of -1 would otherwise turn into 255.
    board.ChangeCell(static_cast<uint8_t>(col1), static_cast<uint8_t>(row1), static_cast<uint8_t>(col2),
                     static_cast<uint8_t>(row2));
}

void KPuzzleBody_SinglePlay::tutorialMakeSpirit(int16_t col, int16_t row) {
    // Drawn on every call, so the lesson's sequence does not depend on where the spirit lands.
    const int r = spiritRandom.getInt(0, 35);
    // A column of -1 lets the lesson choose the cell; the row passed in is then ignored.
    if (col == -1) {
        if (tutorialLesson == 1) {
            switch (tutorialStep) {
                case 3:
                case 4:
                    col = 3, row = 1;
                    break;
                case 7:
                case 8:
                    col = 4, row = 4;
                    break;
                case 11:
                case 12:
                    col = 1, row = 1;
                    break;
                default:
                    return;
            }
        } else if (tutorialLesson == 2 || tutorialLesson == 3) {
            // r is 0..34, giving columns 0..4 and rows 0..6: 17 becomes column 2, row 3.
            col = static_cast<int16_t>(r % 5);
            row = static_cast<int16_t>(r / 5);
        } else {
            return;
        }
    }
    // An unsuitable cell is not drawn again; the call just places nothing.
    if (!board.IsOnBoard(col, row) || !IsFreeForSpirit(board.Cell(col, row))) {
        return;
    }
    PlaceSpirit(col, row, kSpiritTurns);
}
