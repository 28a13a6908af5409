#include "rules/KPuzzleData.h"

#include <algorithm>
#include <cstring>

KPuzzleData::KPuzzleData() = default;

void KPuzzleData::CopyData(const KPuzzleData& other) {
    KPuzzleBoard::CopyData(other);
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
    out.seed = random.getSeed();
    out.reserved20 = reserved20;
    out.questPending = questPending;
    out.comboCount = comboCount;
    out.linesThisMove = linesThisMove;
    out.manaBonus = manaBonus;
    out.manaMultiplier = manaMultiplier;
    std::memcpy(out.reservedCount, reservedCount, kColourCount);
    std::memcpy(out.linePoints, linePoints, kColourCount);
    std::memcpy(out.lineCount, lineCount, kColourCount);
    std::memcpy(out.lineCountX, lineCountX, kColourCount);
    std::memcpy(out.lineCountY, lineCountY, kColourCount);
    std::memcpy(out.lineCountD, lineCountD, kColourCount);
    std::memcpy(out.lineCountRD, lineCountRD, kColourCount);
    std::memcpy(out.passMana, passMana, sizeof passMana);
    const int shown = std::clamp(showCount, 0, kShowListSize);
    out.showCount = static_cast<int16_t>(shown);
    KPuzzleBoard::Save(out.board);
    std::copy_n(showList, shown, out.showList);
    out.moveMana = moveMana;
    std::copy_n(reservedInts, 9, out.reservedInts);
}

void KPuzzleData::Load(const stPuzzleData& in) {
    random.setSeed(in.seed);
    reserved20 = in.reserved20;
    questPending = in.questPending;
    comboCount = in.comboCount;
    linesThisMove = in.linesThisMove;
    manaBonus = in.manaBonus;
    manaMultiplier = in.manaMultiplier;
    std::memcpy(reservedCount, in.reservedCount, kColourCount);
    std::memcpy(linePoints, in.linePoints, kColourCount);
    std::memcpy(lineCount, in.lineCount, kColourCount);
    std::memcpy(lineCountX, in.lineCountX, kColourCount);
    std::memcpy(lineCountY, in.lineCountY, kColourCount);
    std::memcpy(lineCountD, in.lineCountD, kColourCount);
    std::memcpy(lineCountRD, in.lineCountRD, kColourCount);
    std::memcpy(passMana, in.passMana, sizeof passMana);
    // A damaged record must not make the show list read past its twenty entries.
    showCount = std::clamp<int32_t>(in.showCount, 0, kShowListSize);
    KPuzzleBoard::Load(in.board);
    std::copy_n(in.showList, showCount, showList);
    // The list ends at the first entry that does not describe cells of this board.
    for (int i = 0; i < showCount; ++i) {
        const stShowLine& line = showList[i];
        if (line.direction > 3 || !IsOnBoard(line.startCol, line.startRow) ||
            !IsOnBoard(line.endCol, line.endRow)) {
            showCount = i;
            break;
        }
    }
    moveMana = in.moveMana;
    std::copy_n(in.reservedInts, 9, reservedInts);
}
