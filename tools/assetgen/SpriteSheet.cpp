/*
 * Renders frame definitions to pictures, packs them onto one page and writes the page with a
 * property list that locates each frame. renderFrame() picks the pixel size and calls
 * drawPicture(); writeSheet() takes the finished frames, asks the packer for places, copies the
 * frames there and describes the same places in the list. The list is written at once, whereas the
 * page goes to the PNG queue, so the sheet is complete only after the queue's finish().
 */
#include "SpriteSheet.h"

#include <cmath>
#include <fstream>

#include "MarkupEscape.h"
#include "RectPacker.h"

namespace assetgen {

Image drawPicture(int pw, int ph, double w, double h, double scale, const DrawFn& draw, bool glow,
                  const Palette& pal, const Fonts& fonts) {
    Image image(pw, ph);
    cairo_t* cr = cairo_create(image.surface());
    // Maps the w x h design area onto the whole pixel area, each axis with its own factor, so a
    // size rounded to whole pixels leaves no uncovered edge.
    cairo_scale(cr, pw / w, ph / h);
    const Art art{pal, fonts, scale};
    draw(cr, art, w, h);
    cairo_destroy(cr);
    // Comes after the drawing is done, since it rewrites the finished pixels.
    if (glow)
        storeColourTimesAlpha(image.surface());
    return image;
}

RenderedFrame renderFrame(const FrameDef& def, const Palette& pal, const Fonts& fonts, double scale) {
    const double s = def.designPixels ? 1.0 : scale;
    // A width of 33 at scale 1.5 is 49.5 and becomes 50 pixels; the drawing is then stretched by
    // 50/33 while art.scale stays 1.5. The lower bound of 1 keeps a tiny frame from rounding to an
    // empty picture.
    const int pw = std::max(1, static_cast<int>(std::lround(def.w * s)));
    const int ph = std::max(1, static_cast<int>(std::lround(def.h * s)));
    return {def.name, drawPicture(pw, ph, def.w, def.h, s, def.draw, def.glow, pal, fonts)};
}

namespace {

// "{a,b}": appended piece by piece, since GCC 12 at -O3 misreads `"{" + std::to_string(a)` as an
// overlapping copy (-Wrestrict) although the temporary string and the literal never overlap.
std::string pair(int a, int b) {
    std::string out = "{";
    out += std::to_string(a);
    out += ',';
    out += std::to_string(b);
    out += '}';
    return out;
}

// Origin first, then size: rect(2, 2, 10, 8) gives "{{2,2},{10,8}}".
std::string rect(int x, int y, int w, int h) {
    std::string out = "{";
    out += pair(x, y);
    out += ',';
    out += pair(w, h);
    out += '}';
    return out;
}

// Copies the frame into the page and repeats its outermost pixels one pixel further out, so that
// filtering at the frame's edge never picks up a neighbour or the empty gap.
void placeExtruded(cairo_surface_t* page, cairo_surface_t* frame, int x, int y) {
    const int w = cairo_image_surface_get_width(frame), h = cairo_image_surface_get_height(frame);
    cairo_t* cr = cairo_create(page);
    // SOURCE replaces the page's pixels, alpha included, instead of blending over them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, frame, x, y);
    // PAD makes cairo repeat the edge pixels outside the frame, which fills the extra ring;
    // NEAREST copies pixels without interpolation.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    // The ring takes one pixel on each side, so the packer's gap must be at least 2. A frame 10
    // wide at x = 2 fills columns 2 to 11 and its ring reaches 1 and 12; a neighbour at x = 14 has
    // its ring at 13, so the two do not overlap.
    cairo_rectangle(cr, x - 1, y - 1, w + 2, h + 2);
    cairo_fill(cr);
    cairo_destroy(cr);
}

}  // namespace

std::string sheetPlist(const std::vector<PlacedFrame>& frames, const std::string& textureFile, int width,
                       int height) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n    <key>frames</key>\n    <dict>\n";
    for (const PlacedFrame& f : frames) {
        out += "        <key>" + MarkupEscape(f.name) + "</key>\n        <dict>\n";
        // The rectangle covers the frame alone, without the extruded ring around it.
        out +=
            "            <key>frame</key>\n            <string>" + rect(f.x, f.y, f.w, f.h) + "</string>\n";
        // Frames are packed untrimmed and unrotated, hence the zero offset and a source size equal
        // to the frame size.
        out += "            <key>offset</key>\n            <string>{0,0}</string>\n";
        out += "            <key>rotated</key>\n            <false/>\n";
        out += "            <key>sourceColorRect</key>\n            <string>" + rect(0, 0, f.w, f.h) +
               "</string>\n";
        out += "            <key>sourceSize</key>\n            <string>" + pair(f.w, f.h) + "</string>\n";
        out += "        </dict>\n";
    }
    out += "    </dict>\n    <key>metadata</key>\n    <dict>\n";
    out += "        <key>format</key>\n        <integer>2</integer>\n";
    out += "        <key>realTextureFileName</key>\n        <string>" + MarkupEscape(textureFile) +
           "</string>\n";
    out += "        <key>size</key>\n        <string>" + pair(width, height) + "</string>\n";
    out += "        <key>textureFileName</key>\n        <string>" + MarkupEscape(textureFile) + "</string>\n";
    out += "    </dict>\n</dict>\n</plist>\n";
    return out;
}

bool writeSheet(const std::vector<RenderedFrame>& frames, const std::string& stem,
                const std::filesystem::path& dir, SheetInfo& info, std::string& error) {
    std::vector<PackSize> sizes;
    for (const RenderedFrame& f : frames)
        sizes.push_back({f.image.width(), f.image.height()});
    // The gap of 2 is what placeExtruded() relies on; change the two together.
    const auto packed = packRects(sizes, 2048, 2);
    if (!packed) {
        error = stem + ": the frames do not fit on a 2048 x 2048 page";
        return false;
    }
    Image page(packed->width, packed->height);
    std::vector<PlacedFrame> placed;
    for (size_t i = 0; i < frames.size(); ++i) {
        // Places come back in input order, so index i links a size, its place and its frame.
        const PackPlace& p = packed->places[i];
        placeExtruded(page.surface(), frames[i].image.surface(), p.x, p.y);
        placed.push_back({frames[i].name, p.x, p.y, frames[i].image.width(), frames[i].image.height()});
    }
    const std::string png = stem + ".png";
    // Only a page without readable pixels fails here; an encoding or disk error is reported later
    // by the queue's finish().
    if (!writePng(page.surface(), dir / png)) {
        error = "cannot write " + png;
        return false;
    }
    std::ofstream plist(dir / (stem + ".plist"), std::ios::binary | std::ios::trunc);
    plist << sheetPlist(placed, png, packed->width, packed->height);
    // Flushing before the test brings out write errors that buffering would otherwise hide until
    // the stream closes.
    if (!plist.flush()) {
        error = "cannot write " + stem + ".plist";
        return false;
    }
    // Filled in on success only; after a failure the caller's info is unchanged.
    info = {stem, packed->width, packed->height, frames.size()};
    return true;
}

}  // namespace assetgen
