/*
 * Checks the constant game tables against the sizes and ranges that the rules depend on: mana
 * needs that rise with the level, items that differ and fit their slots, and a name for each
 * stage. Most checks walk a table and use a set to find duplicates, so a set smaller than its
 * table means a repeated entry. The last test goes through GetNeedManaByLevel, which depends on
 * g_Data.difficulty.
 */
#include "state/GameTables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <set>
#include <string>

#include "rules/KPuzzleBody_SinglePlay.h"
#include "rules/LevelBands.h"
#include "state/KGlobalData.h"

namespace {

TEST(GameTables, ManaNeedsGrowWithEveryLevelAndEasyNeedsLess) {
    // Index i holds the need of level i + 1, and starting at 1 gives each entry a predecessor to
    // compare with.
    for (size_t i = 1; i < std::size(g_ExpTable); ++i) {
        EXPECT_GT(g_ExpTable[i], g_ExpTable[i - 1]) << "level " << i + 1;
    }
    // Starts at 0, unlike the loop above, so that level 1 is also compared with the normal table.
    for (size_t i = 0; i < std::size(g_EasyExpTable); ++i) {
        if (i > 0) {
            EXPECT_GT(g_EasyExpTable[i], g_EasyExpTable[i - 1]) << "easy level " << i + 1;
        }
        EXPECT_LT(g_EasyExpTable[i], g_ExpTable[i]) << "level " << i + 1;
    }
    // Easy has its own levels 1..50; past them a fixed need takes over.
    EXPECT_EQ(std::size(g_EasyExpTable), static_cast<size_t>(kNormalLastLevel));
    // As the needs only grow, a positive first one makes the whole normal table positive.
    EXPECT_GT(g_ExpTable[0], 0);
}

TEST(GameTables, EveryStageOfFiveEarnsADifferentItem) {
    std::set<int> items;
    for (const int16_t id : g_stageItem) {
        EXPECT_GE(id, 0);
        EXPECT_LT(id, kItemKinds);
        items.insert(id);
    }
    EXPECT_EQ(items.size(), std::size(g_stageItem));
    EXPECT_EQ(std::size(g_stageItem), static_cast<size_t>(kNormalStageCount));
    // Easy play starts owning the first stage's item (and earns the next stage's at each clear).
    EXPECT_EQ(stProgressEasy{}.easyOwnedItem[0], g_stageItem[0]);
}

TEST(GameTables, ItemsFitTheirSlotsAndPictures) {
    std::set<int> pictures;
    // Holds strings, not pointers, so two entries with the same text count as one.
    std::set<std::string> effects;
    for (int id = 0; id < kItemKinds; ++id) {
        const stItemTable& item = g_ItemTable[id];
        // "citem%d_on.png" exists for 1..10.
        EXPECT_GE(item.imageId, 1);
        EXPECT_LE(item.imageId, kItemKinds);
        pictures.insert(item.imageId);
        EXPECT_GT(item.goldCost, 0) << id;
        // The largest instant item multiplies the charges; a slot keeps them in a signed byte.
        EXPECT_GE(item.charges, 1) << id;
        // The factor is one more than the number of instant items. With a factor of 5, for
        // example, 25 charges give 125 and fit, while 26 give 130 and exceed 127.
        EXPECT_LE(item.charges * (kInstantItems + 1), INT8_MAX) << id;
        effects.insert(g_effectImageName[id]);
    }
    EXPECT_EQ(pictures.size(), static_cast<size_t>(kItemKinds));
    EXPECT_EQ(effects.size(), static_cast<size_t>(kItemKinds));
    for (int i = 1; i < kInstantItems; ++i) {
        EXPECT_GT(g_instantItemGold[i], g_instantItemGold[i - 1]);
    }
}

TEST(GameTables, OneNameForEveryStageIndex) {
    // Stage indexes start at 0, so the final one is one less than the count.
    EXPECT_EQ(kStageCount, kFinalStageIndex + 1);
    std::set<std::string> names;
    for (const char* name : g_LevelString) {
        // Stops the test here, since strlen and the set below cannot take a null pointer.
        ASSERT_NE(name, nullptr);
        EXPECT_GT(std::strlen(name), 0u);
        names.insert(name);
    }
    EXPECT_EQ(names.size(), static_cast<size_t>(kStageCount));
}

TEST(GameTables, ManaNeededPerLevel) {
    struct Case {
        int difficulty, level, need;
    };
    // Includes the edges: level 0 needs the same 10 as level 1, and easy level 51, the first past
    // its table, needs the fixed 400.
    const Case cases[] = {
        {DIFFICULTY_NORMAL, 1, 10},    {DIFFICULTY_NORMAL, 10, 42},    {DIFFICULTY_NORMAL, 50, 382},
        {DIFFICULTY_NORMAL, 60, 1500}, {DIFFICULTY_NORMAL, 99, 45000}, {DIFFICULTY_NORMAL, 100, 100000},
        {DIFFICULTY_NORMAL, 0, 10},    {DIFFICULTY_EASY, 1, 5},        {DIFFICULTY_EASY, 37, 121},
        {DIFFICULTY_EASY, 50, 191},    {DIFFICULTY_EASY, 51, 400},
    };
    // The difficulty is global, so it is put back at the end for the tests that follow.
    const int saved = g_Data.difficulty;
    for (const Case& c : cases) {
        g_Data.difficulty = c.difficulty;
        EXPECT_EQ(KPuzzleBody_SinglePlay::GetNeedManaByLevel(c.level), c.need)
            << "difficulty " << c.difficulty << " level " << c.level;
    }
    g_Data.difficulty = saved;
}

}  // namespace
