// The nine pieces of the menu box join: the box puts every piece 8 screen pixels in from its outline
// and cuts the edges to 8 pixels in both sheets, so corners and edges must carry the same band there.
#include <algorithm>
#include <cmath>
#include <string>

#include "SheetPixels.h"

namespace {

using namespace sheetpixels;

// Largest channel difference; both pixels are premultiplied, so a see-through pixel differs too.
int difference(Pixel p, Pixel q) {
    return std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
}

constexpr int kBand = 8;  // pixels the box shows of every edge, and the corners' inner reach

TEST(MenuBox, EdgesShowTheSameBandOnEverySide) {
    const Surface top = loadPng(kTree / "box_ui_bg_02.png"), bottom = loadPng(kTree / "box_ui_bg_08.png");
    const Surface left = loadPng(kTree / "box_ui_bg_04.png"), right = loadPng(kTree / "box_ui_bg_06.png");
    // The box shows rows (columns) 0..7; the bottom and right edges have their outer side last.
    for (int d = 0; d < kBand; ++d) {
        SCOPED_TRACE("pixels in from the outline: " + std::to_string(d));
        const Pixel reference = pixelAt(top.get(), 100, d);
        EXPECT_EQ(reference.a, 255);
        EXPECT_LE(difference(pixelAt(bottom.get(), 100, kBand - 1 - d), reference), 2);
        EXPECT_LE(difference(pixelAt(left.get(), d, 100), reference), 2);
        EXPECT_LE(difference(pixelAt(right.get(), kBand - 1 - d, 100), reference), 2);
    }
}

TEST(MenuBox, CornersContinueTheEdgesInBothSheets) {
    const Surface top = loadPng(kTree / "box_ui_bg_02.png");
    for (const char* stem : {"imgAll", "imgMin"}) {
        const Surface sheet = loadPng(kTree / (std::string(stem) + ".png"));
        const engine::SheetFrame f = frameOf(stem, "box_ui_bg_01.png");
        const int size = static_cast<int>(f.frame.size.width);
        // The corner's centre lies 4 pixels in from the outline; its column just left of the band's
        // inner corner runs across the top band and must look like the top edge there.
        const int outline = size / 2 - kBand / 2;
        const int column = static_cast<int>(f.frame.origin.x) + outline + kBand - 1;
        for (int d = 0; d < kBand; ++d) {
            SCOPED_TRACE(std::string(stem) + ", pixels in from the outline: " + std::to_string(d));
            const Pixel corner =
                pixelAt(sheet.get(), column, static_cast<int>(f.frame.origin.y) + outline + d);
            EXPECT_LE(difference(corner, pixelAt(top.get(), 100, d)), 40);
        }
    }
}

}  // namespace
