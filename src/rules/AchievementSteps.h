#pragma once

#include <cstdint>

// Achievements a game counts towards once: each has a bit of the body's stateFlags, set when the
// counter first passes its threshold. At most one step is taken at a time, the lowest first; the
// screen reports the one the body hands back (KPuzzleBody_SinglePlay::M__TakeSpiritAchievement and
// M__TakeIceAchievement).
struct AchievementStep {
    uint32_t bit;
    int above;
};

// Spirits gathered in the game: more than 49, 99 and 149.
inline constexpr AchievementStep kSpiritAchievementSteps[] = {{0x2000, 49}, {0x4000, 99}, {0x8000, 149}};
// Ice survived (the body's iceAccum) on a turn the storm froze stones: more than 50, 100 and 200.
inline constexpr AchievementStep kIceAchievementSteps[] = {{0x10000, 50}, {0x20000, 100}, {0x40000, 200}};
