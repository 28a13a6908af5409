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

// Instant items: double (0) or triple (1) every slot's charges for the next stage; -1 is none.
constexpr int kInstantItems = 2;
extern const int32_t g_instantItemGold[kInstantItems];

// The gold the level preparation asks for a loadout: the chosen instant item's and the cost of the
// item in every filled slot (anything but a known item is an empty slot).
int LoadoutPrice(const int16_t* slotItems, int slotCount, int instantItem);
