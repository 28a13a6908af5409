#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "FrameCatalog.h"
#include "Raster.h"

namespace assetgen {

// A frame drawn at one sheet's scale.
struct RenderedFrame {
    std::string name;
    Image image;
};

// Draws a w x h design-unit picture stretched over pw x ph pixels; `scale` is the pixels per design
// unit the drawing is told. A glow picture is stored as colour x alpha.
Image drawPicture(int pw, int ph, double w, double h, double scale, const DrawFn& draw, bool glow,
                  const Palette& pal, const Fonts& fonts);

// Draws one frame at `scale` pixels per design unit (design-pixel frames at 1).
RenderedFrame renderFrame(const FrameDef& def, const Palette& pal, const Fonts& fonts, double scale);

struct SheetInfo {
    std::string stem;  // "imgAll"
    int width = 0, height = 0;
    size_t frames = 0;
};

// Packs the frames onto one page and writes STEM.png and STEM.plist (XML property list, frame
// format 2) into `dir`.
bool writeSheet(const std::vector<RenderedFrame>& frames, const std::string& stem,
                const std::filesystem::path& dir, SheetInfo& info, std::string& error);

// The property-list text for frames placed at the given rectangles.
struct PlacedFrame {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;
};
std::string sheetPlist(const std::vector<PlacedFrame>& frames, const std::string& textureFile, int width,
                       int height);

}  // namespace assetgen
