/*
 * Keeps the counters of a move and of its matching passes, and converts them and the board to and
 * from the saved form. MatchAll_Begin starts a move, then each pass runs MatchOne_Begin and, if it
 * found lines, MatchOne_Success.
 */
#include "rules/KPuzzleData.h"

#include <algorithm>
#include <cstring>

#include "rules/SavedBodyFields.h"

KPuzzleData::KPuzzleData() = default;

void KPuzzleData::CopyData(const KPuzzleData& other) {
    KPuzzleBoard::CopyData(other);
    // With the same seed, the copy goes on to draw the same stones as the original.
    random.setSeed(other.random.getSeed());
    reserved20 = other.reserved20;
    questPending = other.questPending;
}

void KPuzzleData::MatchAll_Begin() {
    comboCount = 0;
    linesThisMove = 0;
    moveMana = 0;
}

void KPuzzleData::MatchOne_Begin() {
    // These arrays hold one byte per colour, so kColourCount is also their size in bytes.
    // comboCount is left alone because it runs across passes.
    for (uint8_t* counts :
         {reservedCount, linePoints, lineCount, lineCountX, lineCountY, lineCountD, lineCountRD}) {
        std::memset(counts, 0, kColourCount);
    }
    showCount = 0;
}

void KPuzzleData::MatchOne_Success() {
    ++comboCount;
}

void KPuzzleData::Save(stPuzzleData& out) const {
    VisitSavedPuzzleDataFields(
        *this, out, [](const auto& mine, auto& stored) { CopySavedField(stored, mine); }, [](const auto&) {});
    out.seed = random.getSeed();
    // The clamped count is used for both the stored number and the copy, so the two agree.
    const int shown = std::clamp(showCount, 0, kShowListSize);
    out.showCount = static_cast<int16_t>(shown);
    KPuzzleBoard::Save(out.board);
    std::copy_n(showList, shown, out.showList);
}

void KPuzzleData::Load(const stPuzzleData& in) {
    VisitSavedPuzzleDataFields(
        *this, in, [](auto& mine, const auto& stored) { CopySavedField(mine, stored); }, [](const auto&) {});
    random.setSeed(in.seed);
    // A damaged record must not make the show list read past its twenty entries.
    showCount = std::clamp<int32_t>(in.showCount, 0, kShowListSize);
    KPuzzleBoard::Load(in.board);
    std::copy_n(in.showList, showCount, showList);
    // The list ends at the first entry that does not describe cells of this board.
    for (int i = 0; i < showCount; ++i) {
        // If the third of five entries is bad, showCount becomes 2 and the valid entries after it
        // are dropped too.
        const stShowLine& line = showList[i];
        if (line.direction > 3 || !IsOnBoard(line.startCol, line.startRow) ||
            !IsOnBoard(line.endCol, line.endRow)) {
            showCount = i;
            break;
        }
    }
}
