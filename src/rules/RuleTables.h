#pragma once

#include <cstdint>

#include "rules/LevelBands.h"

// The tables the game body reads. They live with the rules so that the body does not reach into
// the game state for them; state/GameTables.h includes this header with the state's other tables.

constexpr int kItemKinds = 10;

struct stItemTable {
    int16_t imageId;  // picture "citem%d_on.png"
    int16_t charges;  // uses per stage
    int32_t goldCost;
};

extern const stItemTable g_ItemTable[kItemKinds];
// Mana needed per level, normal and hard (entry L - 1 for level L).
extern const uint16_t g_ExpTable[100];
// Mana needed per easy level.
extern const uint16_t g_EasyExpTable[50];
// Stage names, stage 1..20.
extern const char* const g_LevelString[kStageCount];
