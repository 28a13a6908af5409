#pragma once

#include <optional>
#include <vector>

namespace assetgen {

struct PackSize {
    int w = 0, h = 0;
};
struct PackPlace {
    int x = 0, y = 0;
};

struct PackResult {
    int width = 0, height = 0;      // the page size: powers of two
    std::vector<PackPlace> places;  // one per input size, in input order
};

// Packs rectangles onto one page with a skyline bottom-left packer, trying page sizes from small to
// `maxSide` and keeping the smallest page that holds them all. `gap` pixels separate neighbours and
// the page edges. Empty when they do not fit.
std::optional<PackResult> packRects(const std::vector<PackSize>& sizes, int maxSide, int gap);

}  // namespace assetgen
