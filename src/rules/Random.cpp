#include "rules/Random.h"

#include <bit>
#include <ctime>

namespace {
constexpr uint32_t kMultiplier = 440706u;
constexpr uint32_t kModulus = 2147483563u;
}  // namespace

Random::Random() {
    setSeed(static_cast<uint32_t>(std::time(nullptr)));
}

Random::Random(uint32_t s) : seed(s) {}

void Random::setSeed(uint32_t s) {
    seed = (s == 0) ? 1u : s;
}

uint32_t Random::get() {
    // The product is taken modulo 2^32 before the remainder: unsigned arithmetic wraps exactly so.
    seed = static_cast<uint32_t>(seed * kMultiplier) % kModulus;
    // Zero is a fixed point of the recurrence (560462699 leads there): every later stone would get the
    // same colour and the cascades would never end. Restart at 1, as setSeed does for a zero seed.
    if (seed == 0) {
        seed = 1;
    }
    return seed;
}

int Random::getInt(int lo, int hi) {
    const int range = hi - lo;
    if (range <= 1) {
        return lo;
    }
    const uint32_t r = static_cast<uint32_t>(range);
    const uint32_t limit = (kModulus / r) * r;
    uint32_t v = get();
    while (v > limit) {
        v = get();
    }
    return lo + static_cast<int>(v % r);
}

float Random::getFloat(float lo, float hi) {
    const uint32_t bits = (get() & 0x007FFFFFu) | 0x3F800000u;
    return (std::bit_cast<float>(bits) - 1.0f) * (hi - lo) + lo;
}
