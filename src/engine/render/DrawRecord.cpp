/*
 * Compares two frames' draw lists index by index and gives one rectangle around what differs.
 * Differences gather in a float box, which grows over draws that cannot be cut and is rounded to
 * whole pixels last. List position matters: a draw inserted at the front pairs the later ones with
 * different partners.
 */
#include "engine/render/DrawRecord.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct Area {
    float minX, minY, maxX, maxY;
    bool empty = true;

    void add(const DrawRecord& d) {
        // The first draw replaces the zero bounds; taking a minimum with them would stretch the
        // box to the origin.
        if (empty) {
            *this = {d.minX, d.minY, d.maxX, d.maxY, false};
            return;
        }
        minX = std::min(minX, d.minX);
        minY = std::min(minY, d.minY);
        maxX = std::max(maxX, d.maxX);
        maxY = std::max(maxY, d.maxY);
    }
    bool overlaps(const DrawRecord& d) const {
        return !empty && d.minX <= maxX && minX <= d.maxX && d.minY <= maxY && minY <= d.maxY;
    }
    bool holds(const DrawRecord& d) const {
        return !empty && minX <= d.minX && d.maxX <= maxX && minY <= d.minY && d.maxY <= maxY;
    }
};

bool same(const DrawRecord& a, const DrawRecord& b) {
    return a.hash == b.hash && a.minX == b.minX && a.minY == b.minY && a.maxX == b.maxX && a.maxY == b.maxY;
}

}  // namespace

bool changedArea(const std::vector<DrawRecord>& before, const std::vector<DrawRecord>& after, int width,
                 int height, PixelRect& area) {
    Area changed{0.f, 0.f, 0.f, 0.f};
    const size_t n = std::max(before.size(), after.size());
    for (size_t i = 0; i < n; ++i) {
        const bool inBefore = i < before.size(), inAfter = i < after.size();
        if (inBefore && inAfter && same(before[i], after[i])) {
            continue;
        }
        if (inBefore) {
            changed.add(before[i]);
        }
        if (inAfter) {
            changed.add(after[i]);
        }
    }
    if (changed.empty) {
        return false;
    }
    // Taking a draw in may reach another one: until nothing more is cut.
    for (bool grew = true; grew;) {
        grew = false;
        for (const DrawRecord& d : after) {
            // The box only grows, so a draw once held stays held; each is added at most once here
            // and the loop ends.
            if (!d.clipExact && changed.overlaps(d) && !changed.holds(d)) {
                changed.add(d);
                grew = true;
            }
        }
    }
    // Rounds outward, then clamps: x from -0.5 to 10.2 on a width of 8 becomes 0 to 8. A change
    // wholly off the target gives an empty rectangle, still with true.
    const int x0 = std::clamp(static_cast<int>(std::floor(changed.minX)), 0, width);
    const int y0 = std::clamp(static_cast<int>(std::floor(changed.minY)), 0, height);
    const int x1 = std::clamp(static_cast<int>(std::ceil(changed.maxX)), 0, width);
    const int y1 = std::clamp(static_cast<int>(std::ceil(changed.maxY)), 0, height);
    area = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

}  // namespace engine
