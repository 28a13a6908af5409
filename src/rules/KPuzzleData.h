#pragma once

#include <cstdint>

#include "rules/KPuzzleBoard.h"
#include "rules/Random.h"
#include "rules/SavedForms.h"

// A board together with the counters of one matching pass and one move.
class KPuzzleData : public KPuzzleBoard {
public:
    KPuzzleData();

    // Copies the cells, the generator's seed and the two quest bytes; counters, show list and mana
    // stay as they are.
    void CopyData(const KPuzzleData& other);
    void MatchAll_Begin();
    void MatchOne_Begin();
    void MatchOne_Success();

    void Save(stPuzzleData& out) const;
    // The board must already have its size; showCount is clamped to the list it indexes.
    void Load(const stPuzzleData& in);

    Random random;
    uint8_t reserved20 = 0;
    uint8_t questPending = 0;
    uint8_t comboCount = 0;
    uint8_t linesThisMove = 0;
    int16_t manaBonus = 0;
    int16_t manaMultiplier = 0;
    uint8_t reservedCount[kColourCount] = {};
    uint8_t linePoints[kColourCount] = {};
    uint8_t lineCount[kColourCount] = {};
    uint8_t lineCountX[kColourCount] = {};
    uint8_t lineCountY[kColourCount] = {};
    uint8_t lineCountD[kColourCount] = {};
    uint8_t lineCountRD[kColourCount] = {};
    uint8_t reservedCount2[kColourCount] = {};
    float passMana[kColourCount] = {};
    stShowLine showList[kShowListSize] = {};
    int32_t showCount = 0;
    int32_t moveMana = 0;
    int32_t reservedInts[9] = {};
};
