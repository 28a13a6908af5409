/*
 * Settles the view size between host and game; one unusable side discards the game's whole answer.
 */
#include "engine/host/AppDelegate.h"

#include <cmath>

namespace engine {

Size chooseViewSize(AppDelegate& app, int proposedWidth, int proposedHeight) {
    const Size proposed(static_cast<float>(proposedWidth), static_cast<float>(proposedHeight));
    const Size wanted = app.applicationViewSize(proposed);
    const auto usable = [](float side) {
        return side >= 1.f && side <= static_cast<float>(AppDelegate::kMaxViewSide);  // false for NaN
    };
    if (!usable(wanted.width) || !usable(wanted.height)) {
        return proposed;
    }
    // Both sides are at least 1 here, so rounding down cannot reach 0.
    return {std::floor(wanted.width), std::floor(wanted.height)};
}

}  // namespace engine
