/*
 * Holds constant tables of stage rewards, localisation keys and picture names that are read by
 * position, so the tables sized by kItemKinds must keep one order of entries.
 */
#include "state/GameTables.h"

// Indexed from 0 by stage, with each item number appearing once. KGlobalData::SaveStageOn copies
// entries from here into the owned items; entry 0 (item 5) is the one an easy game already starts
// with.
const int16_t g_stageItem[10] = {5, 4, 3, 8, 0, 1, 9, 6, 2, 7};

const char* const g_InfoString[4] = {
    "intro_rules_page01.png",
    "intro_rules_page02.png",
    "intro_rules_page03.png",
    "intro_rules_page04.png",
};

const char* const g_ItemString[kItemKinds] = {
    "ItemString_0", "ItemString_1", "ItemString_2", "ItemString_3", "ItemString_4",
    "ItemString_5", "ItemString_6", "ItemString_7", "ItemString_8", "ItemString_9",
};

const char* const g_ItemShortScript[kItemKinds] = {
    "ItemShortScript_0", "ItemShortScript_1", "ItemShortScript_2", "ItemShortScript_3", "ItemShortScript_4",
    "ItemShortScript_5", "ItemShortScript_6", "ItemShortScript_7", "ItemShortScript_8", "ItemShortScript_9",
};

const char* const g_effectImageName[kItemKinds] = {
    "citem1_on.png", "citem2_on.png", "citem3_on.png", "citem4_on.png", "citem5_on.png",
    "citem6_on.png", "citem7_on.png", "citem8_on.png", "citem9_on.png", "citem10_on.png",
};

const char* const g_instantItemName[kInstantItems] = {"Item x2", "Item x3"};
const char* const g_instantItemTxt[kInstantItems] = {"instantItemTxt_0", "instantItemTxt_1"};
const char* const g_instantItemImg[kInstantItems] = {"shop_item_03", "shop_item_08"};
