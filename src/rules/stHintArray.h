#pragma once

#include <cstdint>

// One hinted swap: from the first stone towards its neighbour; angle in degrees clockwise from up.
struct stHintEntry {
    uint8_t fromCol = 0;
    uint8_t fromRow = 0;
    uint8_t toCol = 0;
    uint8_t toRow = 0;
    int32_t angle = 0;
};

// The result of the hint search: one swap that makes a line, or two when only a second swap does.
struct stHintArray {
    static constexpr int kMaxHints = 2;
    int32_t hintCount = 0;
    stHintEntry entries[kMaxHints];
};

static_assert(sizeof(stHintEntry) == 8);
