#pragma once

#include <cstdint>

// The tables the game body reads (items, mana needed per level) live with the rules.
#include "rules/RuleTables.h"

// The item earned by clearing each stage.
extern const int16_t g_stageItem[10];
// Pictures of the four rule pages.
extern const char* const g_InfoString[4];

// Localisation keys of the item names and short descriptions.
extern const char* const g_ItemString[kItemKinds];
extern const char* const g_ItemShortScript[kItemKinds];
// Pictures of the running item effects.
extern const char* const g_effectImageName[kItemKinds];

// Instant items: double or triple every slot's charges for the next stage.
extern const char* const g_instantItemName[kInstantItems];
extern const char* const g_instantItemTxt[kInstantItems];
extern const char* const g_instantItemImg[kInstantItems];
