#pragma once

#include <cstdint>

// Cell flag bits.
constexpr uint16_t CELL_COLOR0 = 0x0001;
constexpr uint16_t CELL_COLOR1 = 0x0002;
constexpr uint16_t CELL_COLOR2 = 0x0004;
constexpr uint16_t CELL_COLOR3 = 0x0008;
constexpr uint16_t CELL_COLOR4 = 0x0010;
constexpr uint16_t CELL_COLOR_MASK = 0x001F;
constexpr uint16_t CELL_QUEST = 0x0020;
constexpr uint16_t CELL_MATCHED = 0x0040;
constexpr uint16_t CELL_FROZEN = 0x0080;
constexpr uint16_t CELL_FALLING = 0x0100;
// Marks the start of a run inside the line scan only; it is stripped whenever flags enter a run.
constexpr uint16_t CELL_RUN_MARKER = 0x0200;
constexpr uint16_t CELL_SPIRIT = 0x0400;
constexpr uint16_t CELL_ITEM = 0x0800;
constexpr uint16_t CELL_POISON = 0x2000;

constexpr int kColourCount = 5;

// A colour a stone can have (an empty cell has none).
constexpr bool IsStoneColour(int colour) {
    return colour >= 0 && colour < kColourCount;
}

// One stone. The eight bytes are also the saved form of a cell, so the layout is fixed.
struct KPuzzleCell {
    uint16_t flags = 0;
    int16_t colour = -1;  // 0..4, or -1 when the cell holds no stone
    uint8_t value = 0;    // spirit countdown on a spirit cell, item kind on an item cell
    uint8_t value2 = 0;   // item argument on an item cell
    uint8_t reserved6 = 255;
    uint8_t reserved7 = 255;

    // Back to a fresh, empty cell.
    void Clear() { *this = KPuzzleCell{}; }
    // Gives the stone colour c (0..4), keeping its other marks.
    void SetColour(int c) {
        colour = static_cast<int16_t>(c);
        flags = static_cast<uint16_t>((flags & ~CELL_COLOR_MASK) | (1u << c));
    }
    bool Has(uint16_t f) const { return (flags & f) != 0; }
};

static_assert(sizeof(KPuzzleCell) == 8);
