#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// A rectangle of whole target pixels, y down from the top.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// One draw of a frame as the renderer saw it: a number summing the draw up (texture, blend,
// vertices, indices), the area it may touch in target pixels (y down, widened by a pixel), and
// whether it comes out the same when drawn clipped. SDL's software renderer stretches an
// axis-aligned picture with a blit that rounds its source at the clip's edge, so a stretched picture
// cut by the clip would not meet its unclipped self.
struct DrawRecord {
    uint64_t hash = 0;
    float minX = 0.f, minY = 0.f, maxX = 0.f, maxY = 0.f;
    bool clipExact = true;
};

// Where two frames' pictures may differ: a pixel takes its colour from the draws covering it, in
// their order, so wherever the i-th draws of both frames are the same draw the pixel is the same;
// the area takes in both sides of every draw that differs (or that only one frame has), then every
// draw of `after` that is not clip-exact and reaches into it. False (and `area` untouched) when the
// frames draw the same; otherwise the area, clamped to the width × height target.
bool changedArea(const std::vector<DrawRecord>& before, const std::vector<DrawRecord>& after, int width,
                 int height, PixelRect& area);

}  // namespace engine
