/*
 * Draws all frames into a grid on one image, each over a checkerboard that shows through its
 * transparent parts, with its name below. Frames fill the rows from left to right in the order
 * given. The result goes out through writePngAtomically(), whose success is returned.
 */
#include "ContactSheet.h"

#include <algorithm>

namespace assetgen {

bool writeContactSheet(const std::vector<RenderedFrame>& frames, const Fonts& fonts,
                       const std::filesystem::path& file) {
    constexpr int kColumns = 12, kCell = 150, kLabel = 14, kPad = 4;
    // Frames larger than a cell are shown shrunk to fit it.
    const int rows = static_cast<int>((frames.size() + kColumns - 1) / kColumns);
    Image sheet(kColumns * kCell, std::max(1, rows) * (kCell + kLabel));
    cairo_t* cr = cairo_create(sheet.surface());
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.22);
    cairo_paint(cr);
    for (size_t i = 0; i < frames.size(); ++i) {
        const int cx = static_cast<int>(i % kColumns) * kCell;
        const int cy = static_cast<int>(i / kColumns) * (kCell + kLabel);
        for (int y = 0; y < kCell; y += 10) {
            for (int x = 0; x < kCell; x += 10) {
                const bool dark = ((x + y) / 10) % 2 != 0;
                cairo_set_source_rgb(cr, dark ? 0.45 : 0.55, dark ? 0.45 : 0.55, dark ? 0.47 : 0.57);
                cairo_rectangle(cr, cx + x, cy + y, 10, 10);
                cairo_fill(cr);
            }
        }
        const Image& img = frames[i].image;
        // Small frames are never enlarged. The padding leaves 142 pixels, so a frame 284 pixels
        // wide is drawn at 0.5.
        const double fit = std::min(1.0, (kCell - 2.0 * kPad) / std::max(img.width(), img.height()));
        cairo_save(cr);
        cairo_translate(cr, cx + (kCell - img.width() * fit) / 2, cy + (kCell - img.height() * fit) / 2);
        cairo_scale(cr, fit, fit);
        // The source is fixed to the transformation in force when it is set, so this has to follow
        // the translate and scale.
        cairo_set_source_surface(cr, img.surface(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        fonts.use(cr, Face::Sans, 10);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_move_to(cr, cx + 3, cy + kCell + 11);
        cairo_show_text(cr, frames[i].name.c_str());
    }
    cairo_destroy(cr);
    return writePngAtomically(sheet.surface(), file);
}

}  // namespace assetgen
