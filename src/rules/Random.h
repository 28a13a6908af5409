#pragma once

#include <cstdint>

// Seeded multiplicative congruential generator for new stone colours. Boards are regenerated from
// stored seeds, so the sequence (including the 32-bit wrap of the product) must never change.
class Random {
public:
    Random();
    explicit Random(uint32_t seed);
    virtual ~Random() = default;
    Random(const Random&) = default;
    Random& operator=(const Random&) = default;

    void setSeed(uint32_t s);
    uint32_t getSeed() const { return seed; }

    uint32_t get();
    // A value in lo .. hi - 1; ranges of one value or less return lo without drawing.
    int getInt(int lo, int hi);
    float getFloat(float lo, float hi);

    uint32_t seed = 1;
};
