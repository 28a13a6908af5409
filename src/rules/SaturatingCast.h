#pragma once

#include <cstdint>
#include <limits>

// Mana is kept as float but stored and reported as int32. A value restored from a damaged save
// can lie far outside int32, and a plain conversion would be undefined: these saturate instead.
inline int32_t SaturatingInt32(double value) {
    if (value != value) {
        return 0;
    }
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
        return std::numeric_limits<int32_t>::max();
    }
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}

// b is wide so that a doubled int32 figure goes in without overflowing first.
inline int32_t SaturatingAdd(int32_t a, int64_t b) {
    return SaturatingInt32(static_cast<double>(a) + static_cast<double>(b));
}
