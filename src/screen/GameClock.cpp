/*
 * Keeps one optional value that, while set, even to 0, replaces the system time in every reading.
 */
#include "screen/GameClock.h"

#include <ctime>

namespace {
std::optional<uint32_t> g_fixedClock;
}

uint32_t gameClockSeconds() {
    return g_fixedClock ? *g_fixedClock : static_cast<uint32_t>(std::time(nullptr));
}

void setGameClock(std::optional<uint32_t> seconds) {
    g_fixedClock = seconds;
}

std::optional<uint32_t> fixedGameClock() {
    return g_fixedClock;
}
