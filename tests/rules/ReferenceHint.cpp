/*
 * Finds a hint by brute force: it makes a swap on the scratch board, scans for lines and takes the
 * swap back if there are none. One swap is tried first over the whole board; if that fails, the
 * same search runs again behind each legal first swap. The order of the tries decides which hint
 * is returned, so changing it changes the answers.
 */
#include "ReferenceHint.h"

namespace {

// Rows grow downwards, so a step of {1, -1} points up and right, 45 degrees. The angle goes into
// the hint as it stands, which makes left -90 and not 270.
struct Neighbour {
    int dc;
    int dr;
    int angle;  // degrees clockwise from up
};

// The order in which the neighbours of a stone are tried.
constexpr Neighbour kNeighbours[8] = {
    {-1, 0, -90}, {-1, -1, 315}, {-1, 1, 225}, {1, 0, 90}, {1, -1, 45}, {1, 1, 135}, {0, -1, 0}, {0, 1, 180},
};

// Both search depths work on the same board and hint list, held by reference, so a failed try must
// restore the board before the next one starts.
class PlainSearch {
public:
    PlainSearch(const KPuzzleLogic_CrossGather& rules, KPuzzleData& scratch, stHintArray& hints)
        : rules_(rules), board_(scratch), hints_(hints) {}

    bool Direct() {
        return SearchSwaps([&](int16_t c1, int16_t r1, int16_t c2, int16_t r2, int angle) {
            return CheckChangeCell(c1, r1, c2, r2, angle);
        });
    }

    bool TwoSwaps() {
        return SearchSwaps([&](int16_t c1, int16_t r1, int16_t c2, int16_t r2, int angle) {
            return CheckChangeCellDepth2(c1, r1, c2, r2, angle);
        });
    }

private:
    // Tries every stone, left column first and top row first, with every neighbour in table order,
    // until tryOne accepts a swap.
    template <class F>
    bool SearchSwaps(F&& tryOne) {
        // Two neighbours meet twice, once from each side, and the stone reached first sets the
        // direction. Cells (0, 0) and (1, 0) are tried from (0, 0) at angle 90 long before the
        // reverse at -90.
        for (int c = 0; c < board_.rowStride; ++c) {
            for (int r = 0; r < board_.rowCount; ++r) {
                for (const Neighbour& n : kNeighbours) {
                    if (tryOne(static_cast<int16_t>(c), static_cast<int16_t>(r),
                               static_cast<int16_t>(c + n.dc), static_cast<int16_t>(r + n.dr), n.angle)) {
                        return true;
                    }
                }
            }
        }
        return false;
    }

    void Swap(int16_t col1, int16_t row1, int16_t col2, int16_t row2) {
        board_.ChangeCell(static_cast<uint8_t>(col1), static_cast<uint8_t>(row1), static_cast<uint8_t>(col2),
                          static_cast<uint8_t>(row2));
    }

    bool CheckChangeCell(int16_t col1, int16_t row1, int16_t col2, int16_t row2, int angle) {
        // Neighbours of edge stones can lie off the board, so this test has to come before Swap,
        // whose cast would turn column -1 into 255.
        if (!rules_.Changable(board_, col1, row1, col2, row2, 2)) {
            return false;
        }
        Swap(col1, row1, col2, row2);
        // The scans cover the whole board, not just the swapped cells. A line that was already
        // there therefore accepts the first legal swap that leaves it intact.
        if (rules_.Check_Match_XLine(board_) || rules_.Check_Match_YLine(board_) ||
            rules_.Check_Match_DLine(board_) || rules_.Check_Match_RDLine(board_)) {
            if (hints_.hintCount >= 0 && hints_.hintCount < stHintArray::kMaxHints) {
                hints_.entries[hints_.hintCount] =
                    stHintEntry{static_cast<uint8_t>(col1), static_cast<uint8_t>(row1),
                                static_cast<uint8_t>(col2), static_cast<uint8_t>(row2), angle};
                ++hints_.hintCount;
            }
            return true;
        }
        // Repeating the swap undoes it.
        Swap(col1, row1, col2, row2);
        return false;
    }

    bool CheckChangeCellDepth2(int16_t col1, int16_t row1, int16_t col2, int16_t row2, int angle) {
        if (!rules_.Changable(board_, col1, row1, col2, row2, 2)) {
            return false;
        }
        Swap(col1, row1, col2, row2);
        // The first swap is stored before it is known to lead to a line, so the hints count only
        // when the search returns true. Setting the count to 1 makes Direct put the second swap in
        // entry 1.
        hints_.entries[0] = stHintEntry{static_cast<uint8_t>(col1), static_cast<uint8_t>(row1),
                                        static_cast<uint8_t>(col2), static_cast<uint8_t>(row2), angle};
        hints_.hintCount = 1;
        if (Direct()) {
            return true;
        }
        Swap(col1, row1, col2, row2);
        return false;
    }

    const KPuzzleLogic_CrossGather& rules_;
    KPuzzleData& board_;
    stHintArray& hints_;
};

}  // namespace

bool ReferenceMakeHint(const KPuzzleLogic_CrossGather& rules, const KPuzzleData& board, KPuzzleData& scratch,
                       stHintArray& hints) {
    PlainSearch search(rules, scratch, hints);
    hints.hintCount = 0;
    scratch.CopyData(board);
    if (search.Direct()) {
        return true;
    }
    hints.hintCount = 0;
    scratch.CopyData(board);
    return search.TwoSwaps();
}
