#pragma once

#include <cstdint>
#include <optional>

// The "current time in seconds" every stage seed is taken from (entering a stage, the next level,
// a retry). Normally the real clock; a fixed value makes a run reproducible.
uint32_t gameClockSeconds();
// Fixes the clock at seconds, or gives the real clock back with nullopt.
void setGameClock(std::optional<uint32_t> seconds);
// The fixed value, when there is one.
std::optional<uint32_t> fixedGameClock();
