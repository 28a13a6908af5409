/*
 * Holds the constant rule tables and prices a loadout from two of them. Entries are found by their
 * position, so their order is part of the rules.
 */
#include "rules/RuleTables.h"

// The row number is the item id that LoadoutPrice looks up, so moving a row changes what an item
// costs.
const stItemTable g_ItemTable[kItemKinds] = {
    {10, 2, 4500}, {9, 2, 5000}, {6, 2, 10000}, {4, 3, 3000}, {1, 6, 2000},
    {8, 3, 1000},  {3, 5, 7000}, {7, 3, 3500},  {2, 5, 4000}, {5, 4, 6000},
};

// Entries are 16 bits wide, so none can exceed 65535.
const uint16_t g_ExpTable[100] = {
    10,    13,    16,    19,    22,    26,    30,    34,    38,    42,     //
    47,    52,    57,    62,    67,    73,    79,    85,    91,    97,     //
    104,   111,   118,   125,   132,   140,   148,   156,   164,   172,    //
    181,   190,   199,   208,   217,   227,   237,   247,   257,   267,    //
    278,   289,   300,   311,   322,   334,   346,   358,   370,   382,    //
    400,   450,   500,   550,   600,   700,   800,   900,   1000,  1500,   //
    2000,  2500,  3000,  3500,  4000,  4500,  5000,  5500,  6000,  6500,   //
    7000,  7500,  8000,  8500,  9000,  10000, 11000, 12000, 13000, 14000,  //
    15000, 16000, 17000, 18000, 19000, 20000, 21000, 22000, 23000, 24000,  //
    25000, 27000, 29000, 31000, 33000, 35000, 37000, 40000, 45000, 50000,
};

const uint16_t g_EasyExpTable[50] = {
    5,   7,   9,   11,  13,  15,  17,  19,  21,  23,   //
    25,  27,  29,  32,  35,  38,  41,  44,  47,  51,   //
    54,  57,  60,  63,  66,  70,  74,  78,  82,  86,   //
    90,  94,  98,  102, 106, 111, 121, 126, 131, 136,  //
    141, 146, 151, 156, 161, 167, 173, 179, 185, 191,
};

// A numeral left out would be a null pointer, from which stageName would build a std::string.
const char* const g_LevelString[kStageCount] = {
    "I",  "II",  "III",  "IV",  "V",  "VI",  "VII",  "VIII",  "IX",  "X",
    "XI", "XII", "XIII", "XIV", "XV", "XVI", "XVII", "XVIII", "XIX", "XX",
};

const int32_t g_instantItemGold[kInstantItems] = {50000, 150000};

// An instant item outside its table, such as -1, adds nothing. With instant item 1 and every slot
// at -1 the price is 150000.
int LoadoutPrice(const int16_t* slotItems, int slotCount, int instantItem) {
    int price = instantItem >= 0 && instantItem < kInstantItems ? g_instantItemGold[instantItem] : 0;
    for (int slot = 0; slot < slotCount; ++slot) {
        const int item = slotItems[slot];
        // Skips empty slots and unknown ids; an item held in two slots is charged twice.
        if (item >= 0 && item < kItemKinds) {
            price += g_ItemTable[item].goldCost;
        }
    }
    return price;
}
