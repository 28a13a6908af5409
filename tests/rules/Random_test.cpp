/*
 * Pins a seeded generator to exact values. A step multiplies the state by 440706 in 32 bits and
 * takes the remainder by 2147483563; the result is both the new state and the number returned,
 * with 0 replaced by 1.
 */
#include "rules/Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Random, ReproducesTheSequenceToTheBit) {
    Random r(1);
    std::vector<uint32_t> got;
    for (int i = 0; i < 6; ++i) {
        got.push_back(r.get());
    }
    EXPECT_EQ(got, (std::vector<uint32_t>{440706, 948250116, 1345204829, 1208535098, 511940553, 641291538}));
}

TEST(Random, ProductWrapsAt32BitsBeforeTheRemainder) {
    struct Case {
        uint32_t seed;
        uint32_t next;
    };
    // 5000 * 440706 lies between 2^31 and 2^32; 123456789 * 440706 exceeds 2^32 and wraps first.
    for (const Case& c : {Case{5000, 56046437}, Case{123456789, 1649431039}}) {
        // Seed 5000 gives 2203530000, and subtracting 2147483563 leaves 56046437.
        Random r(c.seed);
        EXPECT_EQ(r.get(), c.next) << c.seed;
    }
}

TEST(Random, ZeroSeedBecomesOne) {
    Random r(7);
    r.setSeed(0);
    EXPECT_EQ(r.getSeed(), 1u);
    EXPECT_EQ(r.get(), 440706u);
}

TEST(Random, ZeroIsNeverAStateTheGeneratorStaysIn) {
    // 560462699 * 440706 wraps to exactly twice the modulus, the one way into the fixed point 0.
    Random r(560462699);
    EXPECT_EQ(r.get(), 1u);
    EXPECT_EQ(r.get(), 440706u);
}

TEST(Random, GetIntDrawsInRangeAndSkipsTinyRanges) {
    Random r(42);
    std::vector<int> got;
    for (int i = 0; i < 8; ++i) {
        got.push_back(r.getInt(0, 100));
    }
    // The upper bound is excluded: seed 42 steps to 18509652, whose remainder by 100 is 52.
    EXPECT_EQ(got, (std::vector<int>{52, 8, 0, 40, 37, 91, 70, 81}));

    const uint32_t before = r.getSeed();
    // A width of one or less returns the lower bound without advancing the state.
    EXPECT_EQ(r.getInt(0, 1), 0);
    EXPECT_EQ(r.getInt(3, 3), 3);
    EXPECT_EQ(r.getInt(5, 2), 5);
    EXPECT_EQ(r.getSeed(), before);
}

TEST(Random, GetFloatUsesTheLow23BitsAsMantissa) {
    Random r(7);
    // The state becomes 3084942; divided by 2^23 that is about 0.36775, and 2 + 0.36775 * 8 gives
    // 4.94203.
    EXPECT_FLOAT_EQ(r.getFloat(2.f, 10.f), 4.94202995300293f);
}

}  // namespace
