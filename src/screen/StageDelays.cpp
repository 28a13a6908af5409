/*
 * Builds rising delays, each step factor times the last, then shuffles them.
 */
#include "screen/StageDelays.h"

#include <cmath>
#include <cstdlib>
#include <utility>

StageDelays::StageDelays(float factor) {
    values_[0] = 0.f;
    values_[1] = 1.f;
    for (std::size_t k = 2; k < values_.size(); ++k) {
        values_[k] = values_[k - 1] + std::pow(factor, static_cast<float>(k - 1));
    }
    // j stays below n, so no value keeps its original slot.
    for (std::size_t n = values_.size() - 1; n >= 1; --n) {
        const auto j = static_cast<std::size_t>(lrand48() % static_cast<long>(n));
        std::swap(values_[j], values_[n]);
    }
}
