/*
 * Places rectangles on one page by keeping a skyline, the lower outline of everything placed so
 * far, and setting each rectangle where its bottom edge ends highest on the page. `packRects`
 * sorts the indices once, then runs `skyline` afresh for each power-of-two width and compares the
 * resulting pages. Places are stored by input index, so the sorting never shows in the result.
 */
#include "RectPacker.h"

#include <algorithm>
#include <climits>
#include <numeric>

namespace assetgen {

namespace {

struct Segment {
    int x, y, w;
};

// Places every rectangle on a page `binW` wide; returns the used height or -1 when one is wider.
int skyline(const std::vector<PackSize>& sizes, const std::vector<size_t>& order, int binW, int gap,
            std::vector<PackPlace>& places) {
    // The outline starts one gap in from the left and top. Each rectangle then carries its gap on
    // its right and bottom, which also keeps the far edges clear.
    std::vector<Segment> line{{gap, gap, binW - gap}};
    int used = 0;
    for (size_t idx : order) {
        const int w = sizes[idx].w + gap, h = sizes[idx].h + gap;
        int bestTop = INT_MAX, bestX = 0, bestY = 0;
        size_t bestIndex = 0;
        for (size_t i = 0; i < line.size(); ++i) {
            const int x = line[i].x;
            // Segments run left to right, so once one starts too far right the later ones do too.
            if (x + w > binW)
                break;
            // The rectangle rests on the deepest segment it spans, since y grows downwards.
            int y = 0, reach = 0;
            for (size_t j = i; j < line.size() && reach < w; ++j) {
                y = std::max(y, line[j].y);
                reach = line[j].x + line[j].w - x;
            }
            if (reach < w)
                break;
            if (y + h < bestTop || (y + h == bestTop && x < bestX)) {
                bestTop = y + h;
                bestX = x;
                bestY = y;
                bestIndex = i;
            }
        }
        if (bestTop == INT_MAX)
            return -1;
        places[idx] = {bestX, bestY};
        used = std::max(used, bestTop);
        // Raise the skyline under the new rectangle.
        const Segment raised{bestX, bestTop, w};
        size_t i = bestIndex;
        // Segments wholly under the rectangle go and the one sticking out is trimmed. With a gap
        // of 2 on a page 64 wide, a first rectangle 10 wide takes 2 to 14 and leaves 14 to 64.
        while (i < line.size() && line[i].x < bestX + w) {
            const int end = line[i].x + line[i].w;
            if (end <= bestX + w) {
                line.erase(line.begin() + static_cast<ptrdiff_t>(i));
            } else {
                line[i].w = end - (bestX + w);
                line[i].x = bestX + w;
                break;
            }
        }
        line.insert(line.begin() + static_cast<ptrdiff_t>(bestIndex), raised);
        // Merge neighbours of equal height.
        for (size_t k = 0; k + 1 < line.size();) {
            if (line[k].y == line[k + 1].y) {
                line[k].w += line[k + 1].w;
                line.erase(line.begin() + static_cast<ptrdiff_t>(k + 1));
            } else {
                ++k;
            }
        }
    }
    return used;
}

}  // namespace

std::optional<PackResult> packRects(const std::vector<PackSize>& sizes, int maxSide, int gap) {
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Tall rectangles go first, wider ones first among equal heights; the stable sort keeps input
    // order for full ties, so the layout is repeatable.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return sizes[a].h != sizes[b].h ? sizes[a].h > sizes[b].h : sizes[a].w > sizes[b].w;
    });
    std::optional<PackResult> best;
    for (int width = 64; width <= maxSide; width *= 2) {
        std::vector<PackPlace> places(sizes.size());
        const int used = skyline(sizes, order, width, gap, places);
        if (used < 0 || used > maxSide)
            continue;
        int height = 64;
        // A used height of 65 gives a page 128 high.
        while (height < used)
            height *= 2;
        // The smallest page wins; of equal ones the squarer, which keeps both sides small.
        const long area = static_cast<long>(width) * height;
        const long bestArea = best ? static_cast<long>(best->width) * best->height : 0;
        // 128 x 128 replaces 64 x 256, for example, because the areas match and its longer side is
        // shorter.
        if (!best || area < bestArea ||
            (area == bestArea && std::max(width, height) < std::max(best->width, best->height))) {
            best = PackResult{width, height, std::move(places)};
        }
    }
    return best;
}

}  // namespace assetgen
