#pragma once

#include <cstdint>

#include "rules/KPuzzleCell.h"
#include "rules/KPuzzleData.h"

// The hooks every rule set needs from the game mode: where new stones come from and who hears of falls.
class KPuzzleLogic_Base {
public:
    KPuzzleLogic_Base() = default;
    KPuzzleLogic_Base(const KPuzzleLogic_Base&) = delete;
    KPuzzleLogic_Base& operator=(const KPuzzleLogic_Base&) = delete;
    virtual ~KPuzzleLogic_Base() = default;

    // Fills the given cell with a new stone.
    virtual void GD__CreateNewCell(KPuzzleData& data, KPuzzleCell* cell) = 0;
    // A stone of the colour starts to fall; rows above the board are negative.
    virtual void GD__StartFall(uint16_t colour, int16_t fromCol, int16_t fromRow, int16_t toCol,
                               int16_t toRow) = 0;
};
