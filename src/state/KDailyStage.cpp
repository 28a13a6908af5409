/*
 * Lends g_Data to the daily stage by parking the player's progress in a held copy and exchanging
 * the two at the end. The flag g_active pairs begin with end, and PlayerProgress makes the same
 * exchange on construction and again on destruction, so a save in between sees the player's own
 * figures.
 */
#include "state/KDailyStage.h"

#include <utility>

namespace {

struct HeldProgress {
    stProgressNormal normal;
    stProgressEasy easy;
    int32_t difficulty = DIFFICULTY_NORMAL;
    int32_t instantItem = -1;
};

bool g_active = false;
HeldProgress g_held;

// Exchanging twice restores both sides. difficulty and instantItem are swapped by hand because
// they lie outside the two progress blocks.
void swapWithData(HeldProgress& held) {
    std::swap(static_cast<stProgressNormal&>(g_Data), held.normal);
    std::swap(static_cast<stProgressEasy&>(g_Data), held.easy);
    std::swap(g_Data.difficulty, held.difficulty);
    std::swap(g_Data.instantItem, held.instantItem);
}

}  // namespace

void KDailyStage::begin() {
    if (g_active) {
        return;
    }
    g_active = true;
    g_held.normal = g_Data;
    g_held.easy = g_Data;
    g_held.difficulty = g_Data.difficulty;
    g_held.instantItem = g_Data.instantItem;
    g_Data.difficulty = DIFFICULTY_NORMAL;
    for (int16_t& slot : g_Data.slotItem) {
        slot = -1;
    }
    g_Data.instantItem = -1;
}

void KDailyStage::end() {
    if (!g_active) {
        return;
    }
    g_active = false;
    swapWithData(g_held);
}

KDailyStage::PlayerProgress::PlayerProgress() : swapped_(g_active) {
    if (swapped_) {
        swapWithData(g_held);
    }
}

KDailyStage::PlayerProgress::~PlayerProgress() {
    if (swapped_) {
        swapWithData(g_held);
    }
}
