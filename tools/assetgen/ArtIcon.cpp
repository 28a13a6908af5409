// The desktop icon. It shows what the game is about at a glance: five rune stones of different
// colours on the dark leather of the menus, framed in brass.
#include "ArtIcon.h"

#include <cairo.h>

#include "ArtShared.h"
#include "Raster.h"
#include "Style.h"

namespace assetgen {

namespace {

constexpr double kDesign = 64;  // the icon is drawn in 64 design units whatever its pixel size

void drawIcon(cairo_t* cr, const Art& art) {
    style::roundedRect(cr, 2, 2, kDesign - 4, kDesign - 4, 10);
    cairo_save(cr);
    cairo_clip(cr);
    style::leather(cr, art, 0, 0, kDesign, kDesign, 0x1c0e);
    cairo_restore(cr);
    style::roundedRect(cr, 3, 3, kDesign - 6, kDesign - 6, 9);
    style::setBrass(cr, art, 0, 0, kDesign, kDesign);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // A diagonal line of three and two stones beside it: a match about to happen.
    drawRuneStone(cr, art, 2, 20, 44, 8.5);
    drawRuneStone(cr, art, 2, 32, 32, 8.5);
    drawRuneStone(cr, art, 2, 44, 20, 8.5);
    drawRuneStone(cr, art, 0, 20, 20, 8.5);
    drawRuneStone(cr, art, 3, 44, 44, 8.5);
}

}  // namespace

bool writeIcon(const Palette& palette, const Fonts& fonts, int size, const std::filesystem::path& file,
               std::string& error) {
    Image image(size, size);
    if (!image.ok()) {
        error = "cannot make the icon picture";
        return false;
    }
    const double scale = size / kDesign;
    cairo_t* cr = cairo_create(image.surface());
    cairo_scale(cr, scale, scale);
    const Art art{palette, fonts, scale};
    drawIcon(cr, art);
    cairo_destroy(cr);
    cairo_surface_flush(image.surface());
    if (!writePngAtomically(image.surface(), file)) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

bool writeIconTheme(const Palette& palette, const Fonts& fonts, const std::filesystem::path& dir,
                    std::string& error) {
    for (const int size : kIconThemeSizes) {
        const std::filesystem::path folder =
            dir / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            error = "cannot make " + folder.string() + ": " + ec.message();
            return false;
        }
        if (!writeIcon(palette, fonts, size, folder / "stonewright.png", error)) {
            return false;
        }
    }
    return true;
}

}  // namespace assetgen
