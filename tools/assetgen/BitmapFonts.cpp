/*
 * Draws bitmap fonts with cairo and writes each one as a text metrics file that names a PNG page.
 * Data flows one way: a table of looks is measured glyph by glyph, the glyph boxes are packed on a
 * page, the glyphs are drawn there, and the resulting positions go into the metrics. Fonts whose
 * name starts with the number prefix wait until the end to share a page, while the others are
 * written as soon as they are measured. The first failure stops the run with a message in the
 * caller's error string.
 */
#include "BitmapFonts.h"

#include <cairo.h>

#include <cmath>
#include <fstream>

#include "Raster.h"
#include "RectPacker.h"
#include "Style.h"

namespace assetgen {

namespace {

// How the glyphs of one bitmap font are drawn.
struct FontLook {
    // Also written as the face name inside the metrics file, and its prefix decides which page the
    // font lands on.
    std::string name;  // file stem: "number_y"
    Face face;
    int size;           // pixels from the face's em
    std::string chars;  // the characters it holds (ASCII)
    Rgba top, middle, bottom, outline;
    // Width of the rim that shows outside the letter; the stroke itself is drawn twice as wide.
    double outlineWidth;  // pixels
};

// Both ends are included, so ' ' to '~' gives 95 characters. The last character must be below the
// largest char value, or the loop condition would never turn false.
std::string asciiRange(char first, char last) {
    std::string s;
    for (char c = first; c <= last; ++c)
        s += c;
    return s;
}

std::vector<FontLook> fontLooks(const Palette& pal) {
    std::vector<FontLook> looks;
    // The flying mana numbers: one gold on every stone (the game adds a dark rim around it).
    {
        const Rgba c = pal["daguz"];
        const Rgba dark = pal["daguz_dark"];
        looks.push_back({"number_y", Face::Title, 26, " +-,.0123456789x", c.lighter(0.7), c.lighter(0.15),
                         c.darker(0.1), dark.darker(0.55), 2.6});
    }
    // Praise, tuple and combo words.
    looks.push_back({"runeMatch_str", Face::Title, 28, asciiRange(' ', '~'), pal["brass_light"].lighter(0.6),
                     pal["brass_light"], pal["brass"], pal["leather_dark"], 2.8});
    // Small charge counts on item buttons.
    looks.push_back({"o_number_item_12",
                     Face::Rounded,
                     12,
                     asciiRange(' ', '~'),
                     {1, 1, 1, 1},
                     {1, 1, 1, 1},
                     pal["parchment"],
                     pal["leather_dark"],
                     1.6});
    return looks;
}

// One font measured: its line metrics and its glyphs, not yet placed on a page.
struct LaidOutFont {
    // Borrowed from the list of looks, which must outlive this object and must not reallocate
    // meanwhile.
    const FontLook* look = nullptr;
    int base = 0;
    int lineHeight = 0;
    struct Pending {
        FontGlyph glyph;
        // Where the text origin on the baseline lies inside the glyph's box, counted from its top
        // left corner.
        int penX = 0, penY = 0;
        std::string text;
    };
    std::vector<Pending> pending;
    double ascent = 0;
};

// Boxes are rounded outwards to whole pixels so no edge is cut. With an outline of 2.6 the margin
// is 3.6; a letter with bearing 1.2 and width 10 then starts at floor(-2.4) = -3 and ends at
// ceil(14.8) = 15, which makes a box 18 wide with the pen at 3.
LaidOutFont layOut(const FontLook& look, const Fonts& fonts) {
    LaidOutFont font;
    font.look = &look;
    // Cairo needs a context to measure text, so one pixel is enough; nothing is drawn on it.
    Image scratch(1, 1);
    cairo_t* measure = cairo_create(scratch.surface());
    fonts.use(measure, look.face, look.size);
    cairo_font_extents_t fe;
    cairo_font_extents(measure, &fe);
    // The extra pixel leaves room for the smoothed edge of the outline.
    const double margin = look.outlineWidth + 1;
    font.ascent = fe.ascent;
    font.base = static_cast<int>(std::ceil(fe.ascent + margin));
    font.lineHeight = static_cast<int>(std::ceil(fe.ascent + fe.descent + 2 * margin));
    for (char c : look.chars) {
        const std::string text(1, c);
        cairo_text_extents_t te;
        cairo_text_extents(measure, text.c_str(), &te);
        LaidOutFont::Pending p;
        p.text = text;
        // The cast keeps the id from going negative where char is signed.
        p.glyph.id = static_cast<unsigned char>(c);
        // The outline adds its width on both sides of a letter but only once to the advance, so
        // the rims of neighbours may overlap.
        p.glyph.xAdvance = static_cast<int>(std::lround(te.x_advance + look.outlineWidth));
        // A space has no ink: its box stays 0 by 0, but it is still listed below because the text
        // needs its advance.
        if (te.width > 0 && te.height > 0) {
            const int ox = static_cast<int>(std::floor(te.x_bearing - margin));
            const int oy = static_cast<int>(std::floor(te.y_bearing - margin));
            p.glyph.width = static_cast<int>(std::ceil(te.x_bearing + te.width + margin)) - ox;
            p.glyph.height = static_cast<int>(std::ceil(te.y_bearing + te.height + margin)) - oy;
            p.glyph.xOffset = ox;
            // Cairo measures upwards as negative from the baseline, the metrics downwards from the
            // line's top: base 30 and oy -22 give an offset of 8.
            p.glyph.yOffset = font.base + oy;
            p.penX = -ox;
            p.penY = -oy;
        }
        font.pending.push_back(p);
    }
    cairo_destroy(measure);
    return font;
}

// The caller must have selected this font's face and size on the context and set the glyph's place
// on the page.
void drawGlyph(cairo_t* cr, const LaidOutFont& font, const LaidOutFont::Pending& p) {
    const FontLook& look = *font.look;
    cairo_save(cr);
    cairo_rectangle(cr, p.glyph.x, p.glyph.y, p.glyph.width, p.glyph.height);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, p.glyph.x + p.penX, p.glyph.y + p.penY);
    cairo_text_path(cr, p.text.c_str());
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    style::setColour(cr, look.outline);
    // A stroke is centred on the letter's edge and the fill then covers its inner half, so
    // doubling leaves the full outline width visible.
    cairo_set_line_width(cr, look.outlineWidth * 2);
    cairo_stroke_preserve(cr);
    // The gradient spans the font's ascent, not the single glyph's box, so low and tall characters
    // have the same colour at the same height.
    const double top = p.glyph.y + p.penY - font.ascent, bottom = p.glyph.y + p.penY;
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, top, 0, bottom);
    style::addStops(fill, {{0.0, look.top}, {0.5, look.middle}, {1.0, look.bottom}});
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    cairo_restore(cr);
}

// Draws the glyphs of every font of the group on one page "<stem>.png" and writes each font's
// ".fnt" naming that page.
bool writePage(const std::string& stem, std::vector<LaidOutFont> group, const Fonts& fonts,
               const std::filesystem::path& dir, std::string& error) {
    std::vector<PackSize> sizes;
    // Blank glyphs are listed too, so a box's index here matches the running count in the drawing
    // loop.
    for (const LaidOutFont& font : group) {
        for (const LaidOutFont::Pending& p : font.pending) {
            sizes.push_back({p.glyph.width, p.glyph.height});
        }
    }
    const auto packed = packRects(sizes, 1024, 2);
    if (!packed) {
        error = stem + ": the glyphs do not fit on one page";
        return false;
    }
    Image page(packed->width, packed->height);
    cairo_t* cr = cairo_create(page.surface());
    size_t place = 0;
    // The group is the function's own copy, so the places stored in its glyphs here are what the
    // metrics loop reads later.
    for (LaidOutFont& font : group) {
        fonts.use(cr, font.look->face, font.look->size);
        for (LaidOutFont::Pending& p : font.pending) {
            if (p.glyph.width > 0) {
                p.glyph.x = packed->places[place].x;
                p.glyph.y = packed->places[place].y;
                drawGlyph(cr, font, p);
            }
            // Counts blank glyphs as well; skipping them would give every later glyph its
            // neighbour's place.
            ++place;
        }
    }
    cairo_destroy(cr);

    const std::string png = stem + ".png";
    if (!writePng(page.surface(), dir / png)) {
        error = "cannot write " + png;
        return false;
    }
    for (const LaidOutFont& font : group) {
        std::vector<FontGlyph> glyphs;
        for (const LaidOutFont::Pending& p : font.pending) {
            glyphs.push_back(p.glyph);
        }
        const std::string& name = font.look->name;
        std::ofstream fnt(dir / (name + ".fnt"), std::ios::binary | std::ios::trunc);
        fnt << fntText(name, font.look->size, font.lineHeight, font.base, packed->width, packed->height, png,
                       glyphs);
        // A failed open or write leaves the stream in a failed state, so this one check after
        // flushing covers them all.
        if (!fnt.flush()) {
            error = "cannot write " + name + ".fnt";
            return false;
        }
    }
    return true;
}

// The mana numbers of several colours fly at once: their fonts share one page, so that the
// numbers of one crash are one draw.
constexpr const char* kNumberPage = "number_all";

bool isNumberFont(const FontLook& look) {
    // Searching backwards from position 0 can match only at the start, so "number_y" counts while
    // "o_number_item_12" does not.
    return look.name.rfind("number_", 0) == 0;
}

}  // namespace

// Names are put between quotes without escaping, so they must not contain a quote themselves.
std::string fntText(const std::string& face, int size, int lineHeight, int base, int pageW, int pageH,
                    const std::string& pageFile, const std::vector<FontGlyph>& glyphs) {
    std::string out = "info face=\"" + face + "\" size=" + std::to_string(size) +
                      " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 "
                      "spacing=2,2\n";
    out += "common lineHeight=" + std::to_string(lineHeight) + " base=" + std::to_string(base) +
           " scaleW=" + std::to_string(pageW) + " scaleH=" + std::to_string(pageH) + " pages=1 packed=0\n";
    out += "page id=0 file=\"" + pageFile + "\"\n";
    out += "chars count=" + std::to_string(glyphs.size()) + "\n";
    for (const FontGlyph& g : glyphs) {
        out += "char id=" + std::to_string(g.id) + " x=" + std::to_string(g.x) + " y=" + std::to_string(g.y) +
               " width=" + std::to_string(g.width) + " height=" + std::to_string(g.height) +
               " xoffset=" + std::to_string(g.xOffset) + " yoffset=" + std::to_string(g.yOffset) +
               " xadvance=" + std::to_string(g.xAdvance) + " page=0 chnl=15\n";
    }
    return out;
}

// With the present looks this gives "runeMatch_str" and "o_number_item_12" a page each, while
// "number_y.fnt" names "number_all.png".
bool writeBitmapFonts(const Palette& pal, const Fonts& fonts, const std::filesystem::path& dir,
                      std::string& error) {
    // Must stay alive and unchanged until the last page is written, since the measured fonts point
    // into it.
    const std::vector<FontLook> looks = fontLooks(pal);
    std::vector<LaidOutFont> numbers;
    for (const FontLook& look : looks) {
        if (isNumberFont(look)) {
            numbers.push_back(layOut(look, fonts));
        } else if (!writePage(look.name, {layOut(look, fonts)}, fonts, dir, error)) {
            return false;
        }
    }
    return writePage(kNumberPage, std::move(numbers), fonts, dir, error);
}

}  // namespace assetgen
