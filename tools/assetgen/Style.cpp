/*
 * Paints the materials and lettering of the pictures onto a cairo context: parchment, leather,
 * brass, glows and text. Small helpers set a source, a path or a font and leave it on the context,
 * while the larger painters wrap them in save and restore so that clip, dash and line width do not
 * leak to the caller. Cairo does not save the path with that state, which is why shapes start a
 * new path or sub-path. All randomness comes from hashing coordinates with a seed, so equal input
 * gives equal texture.
 */
#include "Style.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Raster.h"

namespace assetgen::style {

void setColour(cairo_t* cr, const Rgba& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void addStops(cairo_pattern_t* pattern, std::initializer_list<GradientStop> stops) {
    for (const GradientStop& s : stops) {
        const Rgba& c = s.colour;
        cairo_pattern_add_color_stop_rgba(pattern, s.offset, c.r, c.g, c.b, c.a);
    }
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Keeps opposite corners from overlapping: a 20 x 10 box asked for radius 8 gets 5 and so has
    // fully round ends.
    r = std::min({r, w / 2, h / 2});
    // Without the new sub-path the first arc would be joined by a line to whatever point was
    // current. Cairo draws the straight sides itself by linking each arc to the next.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// A repeatable number from 0 to 1, both included, for a grid point. The arithmetic is unsigned so
// that it wraps by definition, and negative coordinates work as well.
double hashNoise(int x, int y, uint32_t seed) {
    uint32_t h =
        static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xffffff) / double(0xffffff);
}

double valueNoise(double x, double y, double cell, uint32_t seed) {
    const double fx = x / cell, fy = y / cell;
    // `floor` rather than a plain cast, because a cast rounds towards zero and would fold the
    // cells on both sides of zero together.
    const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    const double tx = fx - ix, ty = fy - iy;
    // Eases the position inside the cell so that the slope is zero at grid lines and the cells
    // join without visible creases. A quarter of the way across, 0.25 becomes 0.15625; halfway
    // stays 0.5.
    const double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const double a = hashNoise(ix, iy, seed), b = hashNoise(ix + 1, iy, seed);
    const double c = hashNoise(ix, iy + 1, seed), d = hashNoise(ix + 1, iy + 1, seed);
    return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

// Lays noise over the device-pixel bounding box of the rectangle, so the speckle is one pixel fine
// at any scale. On a rotated context that box is larger than the rectangle, and only the caller's
// clip holds the grain inside the shape.
void grain(cairo_t* cr, double x, double y, double w, double h, double strength, uint32_t seed) {
    // All four corners are transformed, since under rotation any of them may be the outermost.
    double xs[4] = {x, x + w, x, x + w}, ys[4] = {y, y, y + h, y + h};
    for (int i = 0; i < 4; ++i)
        cairo_user_to_device(cr, &xs[i], &ys[i]);
    const int x0 = static_cast<int>(std::floor(*std::min_element(xs, xs + 4)));
    const int y0 = static_cast<int>(std::floor(*std::min_element(ys, ys + 4)));
    const int x1 = static_cast<int>(std::ceil(*std::max_element(xs, xs + 4)));
    const int y1 = static_cast<int>(std::ceil(*std::max_element(ys, ys + 4)));
    if (x1 <= x0 || y1 <= y0)
        return;
    Image noise(x1 - x0, y1 - y0);
    if (!noise.ok())
        return;
    unsigned char* data = cairo_image_surface_get_data(noise.surface());
    const int stride = cairo_image_surface_get_stride(noise.surface());
    for (int py = 0; py < noise.height(); ++py) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(py) * stride);
        for (int px = 0; px < noise.width(); ++px) {
            // Device coordinates feed the noise, so the pattern belongs to the position on the
            // surface and not to the rectangle.
            const int gx = px + x0, gy = py + y0;
            // Fine speckle plus larger soft blotches and faint horizontal fibres.
            const double v = 0.45 * (hashNoise(gx, gy, seed) - 0.5) +
                             0.9 * (valueNoise(gx, gy, 9, seed + 1) - 0.5) +
                             0.5 * (valueNoise(gx * 0.25, gy * 3.0, 6, seed + 2) - 0.5);
            // The sign of `v` picks white or black and its size gives the opacity. The three
            // weights limit it to 0.925, so a strength of 0.16 reaches an alpha of at most 38 out
            // of 255.
            const double a = std::clamp(std::fabs(v) * strength, 0.0, 1.0);
            const uint32_t alpha = static_cast<uint32_t>(a * 255 + 0.5);
            const uint32_t c = v > 0 ? alpha : 0;  // premultiplied white or black
            row[px] = (alpha << 24) | (c << 16) | (c << 8) | c;
        }
    }
    // Cairo must be told that the pixels were changed behind its back before it uses the surface
    // as a source.
    cairo_surface_mark_dirty(noise.surface());
    cairo_save(cr);
    // The noise is already in device pixels, so the caller's scale must not apply again. The clip
    // is unaffected by this change of matrix.
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, noise.surface(), x0, y0);
    cairo_paint(cr);
    cairo_restore(cr);
}

// Layers a gradient, grain and stains under one clip, which is needed because `cairo_paint` covers
// everything and the stains may cross the border.
void parchment(cairo_t* cr, const Art& art, double x, double y, double w, double h, uint32_t seed) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    const Rgba base = art.pal["parchment"];
    const Rgba light = art.pal["parchment_light"];
    const Rgba edge = art.pal["parchment_edge"];
    // The bright centre sits a little up and left of the middle. The outer circle reaches past the
    // corners, which are half a diagonal away, so even they stop short of the full edge colour.
    cairo_pattern_t* fill = cairo_pattern_create_radial(x + w * 0.45, y + h * 0.4, 0, x + w / 2, y + h / 2,
                                                        std::hypot(w, h) * 0.62);
    addStops(fill, {{0.0, light}, {0.55, base}, {1.0, edge}});
    cairo_set_source(cr, fill);
    cairo_paint(cr);
    cairo_pattern_destroy(fill);
    grain(cr, x, y, w, h, 0.16, seed);
    // A few faint stains of age.
    for (int i = 0; i < 4; ++i) {
        // The second argument of the hash separates x, y and radius, giving each stain three
        // unrelated numbers. Centres stay between 15% and 85% of each side, and radii between 6%
        // and 18% of the shorter one.
        const double sx = x + w * (0.15 + 0.7 * hashNoise(i, 1, seed));
        const double sy = y + h * (0.15 + 0.7 * hashNoise(i, 2, seed));
        const double sr = std::min(w, h) * (0.06 + 0.12 * hashNoise(i, 3, seed));
        glow(cr, sx, sy, sr, edge.withAlpha(0.12));
    }
    cairo_restore(cr);
}

// Built like `parchment`, but with light falling from above and stronger grain. It fills a plain
// rectangle; rounded corners come from a clip set by the caller, with which this one is
// intersected.
void leather(cairo_t* cr, const Art& art, double x, double y, double w, double h, uint32_t seed) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    const Rgba base = art.pal["leather"];
    const Rgba dark = art.pal["leather_dark"];
    const Rgba light = art.pal["leather_light"];
    cairo_pattern_t* fill = cairo_pattern_create_linear(x, y, x, y + h);
    addStops(fill, {{0.0, light}, {0.35, base}, {1.0, dark}});
    cairo_set_source(cr, fill);
    cairo_paint(cr);
    cairo_pattern_destroy(fill);
    grain(cr, x, y, w, h, 0.24, seed);
    cairo_restore(cr);
}

// The two points set the direction of the sheen, and the second brighter band makes it look like
// curved metal. The caller owns the returned pattern and must destroy it.
cairo_pattern_t* brassPattern(const Art& art, double x0, double y0, double x1, double y1) {
    const Rgba hi = art.pal["brass_light"], mid = art.pal["brass"], low = art.pal["brass_mid"],
               dark = art.pal["brass_dark"];
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    addStops(p, {{0.0, hi}, {0.3, mid}, {0.55, low}, {0.8, mid}, {1.0, dark}});
    return p;
}

void setBrass(cairo_t* cr, const Art& art, double x0, double y0, double x1, double y1) {
    cairo_pattern_t* p = brassPattern(art, x0, y0, x1, y1);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);  // the context keeps its own reference
}

void brassPlate(cairo_t* cr, const Art& art, double x, double y, double w, double h, double r) {
    cairo_save(cr);
    roundedRect(cr, x, y, w, h, r);
    setBrass(cr, art, x, y, x + w * 0.3, y + h);
    // The path is kept so that the dark edge follows the same outline. That stroke is centred on
    // it, so half its width falls outside the plate: 0.5 units for a plate 100 x 20.
    cairo_fill_preserve(cr);
    setColour(cr, art.pal["brass_dark"]);
    cairo_set_line_width(cr, std::max(0.8, std::min(w, h) * 0.05));
    cairo_stroke(cr);
    // Inner highlight line of the bevel.
    const double inset = std::max(1.2, std::min(w, h) * 0.08);
    // The radius shrinks with the inset to keep the two curves parallel: radius 6 with inset 1.6
    // gives 4.4.
    roundedRect(cr, x + inset, y + inset, w - 2 * inset, h - 2 * inset, std::max(0.0, r - inset));
    setColour(cr, art.pal["brass_light"].withAlpha(0.55));
    cairo_set_line_width(cr, std::max(0.5, inset * 0.35));
    cairo_stroke(cr);
    cairo_restore(cr);
}

void leatherPanel(cairo_t* cr, const Art& art, double x, double y, double w, double h, double r, double rim,
                  uint32_t seed) {
    cairo_save(cr);
    roundedRect(cr, x, y, w, h, r);
    setBrass(cr, art, x, y, x + w * 0.2, y + h);
    // Brass fills the whole shape first; the clip that follows confines everything later to the
    // inside, and what stays uncovered is the rim.
    cairo_fill(cr);
    roundedRect(cr, x + rim, y + rim, w - 2 * rim, h - 2 * rim, std::max(0.0, r - rim));
    cairo_clip(cr);
    // Takes the outer rectangle, so the shading runs over the full panel height and the clip
    // merely crops it.
    leather(cr, art, x, y, w, h, seed);
    // Shadow under the rim and a row of stitches.
    cairo_pattern_t* shade = cairo_pattern_create_linear(x, y + rim, x, y + rim + h * 0.25);
    // Below the last stop the gradient stays fully transparent, so painting the whole clip darkens
    // only a strip under the rim, 10 units deep on a panel 40 high.
    addStops(shade, {{0, Rgba{0, 0, 0, 0.45}}, {1, Rgba{0, 0, 0, 0}}});
    cairo_set_source(cr, shade);
    cairo_paint(cr);
    cairo_pattern_destroy(shade);
    // Distance of the stitches from the outer edge: on a 200 x 40 panel with rim 4 it is 4 + 2.8 =
    // 6.8. The dashes are then 3.6 long with spaces of 2.4.
    const double s = rim + std::max(1.5, std::min(w, h) * 0.07);
    roundedRect(cr, x + s, y + s, w - 2 * s, h - 2 * s, std::max(0.0, r - s));
    const double dash[2] = {std::max(1.2, rim * 0.9), std::max(1.0, rim * 0.6)};
    cairo_set_dash(cr, dash, 2, 0);
    setColour(cr, art.pal["stitch"].withAlpha(0.7));
    cairo_set_line_width(cr, std::max(0.5, rim * 0.28));
    cairo_stroke(cr);
    cairo_restore(cr);
}

void brassRing(cairo_t* cr, const Art& art, double cx, double cy, double radius, double width) {
    cairo_save(cr);
    // Drops any leftover path, which would otherwise be joined to the circle by a line. The stroke
    // straddles `radius`: 20 with width 4 covers 18 to 22.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_set_line_width(cr, width);
    setBrass(cr, art, cx - radius, cy - radius, cx + radius * 0.4, cy + radius);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void glow(cairo_t* cr, double cx, double cy, double radius, const Rgba& colour) {
    cairo_save(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    // Opacity falls quickly and then trails off: a colour with alpha 0.8 has 0.44 at two fifths of
    // the radius and 0 at the rim, so the circle shows no edge.
    addStops(p, {{0.0, colour}, {0.4, colour.withAlpha(colour.a * 0.55)}, {1.0, colour.withAlpha(0)}});
    cairo_set_source(cr, p);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

// Shrinks text that is too wide and never enlarges it. The chosen font stays set on the context
// and `ext` describes it, so `centredTextPath` can be called straight afterwards.
double fitText(cairo_t* cr, const Art& art, const std::string& text, double size, double maxWidth, Face face,
               cairo_text_extents_t& ext) {
    art.fonts.use(cr, face, size);
    cairo_text_extents(cr, text.c_str(), &ext);
    if (ext.x_advance > maxWidth && ext.x_advance > 0) {
        // Size 40 with an advance of 200 and a limit of 150 becomes 30. The text is then measured
        // again, because `ext` must match the final size.
        size *= maxWidth / ext.x_advance;
        art.fonts.use(cr, face, size);
        cairo_text_extents(cr, text.c_str(), &ext);
    }
    return size;
}

void centredTextPath(cairo_t* cr, const std::string& text, double cx, double cy,
                     const cairo_text_extents_t& ext) {
    cairo_new_path(cr);
    // Centres the advance sideways but the inked height vertically. The bearing is negative above
    // the baseline: with -20 and a height of 24 the baseline lands 8 below `cy`, and the ink runs
    // from 12 above to 12 below.
    cairo_move_to(cr, cx - ext.x_advance / 2, cy - (ext.y_bearing + ext.height / 2));
    cairo_text_path(cr, text.c_str());
}

void titleText(cairo_t* cr, const Art& art, const std::string& text, double cx, double cy, double size,
               double maxWidth, Face face) {
    cairo_save(cr);
    cairo_text_extents_t ext;
    // Takes over the fitted size, so the shadow offset and outline shrink along with the letters.
    size = fitText(cr, art, text, size, maxWidth, face, ext);
    const double outline = std::max(0.8, size * 0.09);
    // Shadow.
    centredTextPath(cr, text, cx + size * 0.04, cy + size * 0.07, ext);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
    cairo_set_line_width(cr, outline * 2.2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    // Dark outline, then the brass face with a bright upper edge.
    centredTextPath(cr, text, cx, cy, ext);
    setColour(cr, art.pal["brass_dark"].darker(0.4));
    // Twice the wanted outline, because the face painted afterwards hides the inner half of the
    // stroke. The round joins set for the shadow still apply and avoid spikes at sharp corners.
    cairo_set_line_width(cr, outline * 2);
    cairo_stroke_preserve(cr);
    // The gradient spans the inked height rather than the font size, so its bright ends fall on
    // the visible top and bottom of the letters.
    const double top = cy - ext.height / 2, bottom = cy + ext.height / 2;
    cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, bottom);
    const Rgba hi = art.pal["brass_light"], mid = art.pal["brass"], low = art.pal["brass_mid"];
    addStops(p, {{0.0, hi}, {0.45, mid}, {0.55, low}, {1.0, hi}});
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void plainText(cairo_t* cr, const Art& art, const std::string& text, double cx, double cy, double size,
               double maxWidth, const Rgba& colour, Face face) {
    cairo_save(cr);
    cairo_text_extents_t ext;
    fitText(cr, art, text, size, maxWidth, face, ext);
    centredTextPath(cr, text, cx, cy, ext);
    setColour(cr, colour);
    cairo_fill(cr);
    cairo_restore(cr);
}

namespace {

// Splits UTF-8 text into words at spaces; words wider than the line break between code points.
std::vector<std::string> splitWords(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == ' ') {
            // Repeated, leading and trailing spaces give no empty words, so such spacing is not
            // kept in the output.
            if (!word.empty())
                words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty())
        words.push_back(word);
    return words;
}

std::vector<std::string> codePoints(const std::string& word) {
    std::vector<std::string> out;
    for (size_t i = 0; i < word.size();) {
        const unsigned char c = static_cast<unsigned char>(word[i]);
        // The lead byte tells the length of the sequence: a Korean syllable starts between 0xea
        // and 0xed and takes 3 bytes. Cutting elsewhere would hand cairo invalid UTF-8.
        const size_t len = c < 0x80 ? 1 : c < 0xe0 ? 2 : c < 0xf0 ? 3 : 4;
        out.push_back(word.substr(i, len));
        i += len;
    }
    return out;
}

}  // namespace

// `y` is the baseline of the first line, and the result is the baseline for the line after the
// last. At size 10 from 100, two lines sit at 100 and 113 and 126 is returned, so blocks can be
// stacked.
double paragraph(cairo_t* cr, const Art& art, const std::string& text, double x, double y, double size,
                 double maxWidth, const Rgba& colour, Face face) {
    cairo_save(cr);
    art.fonts.use(cr, face, size);
    setColour(cr, colour);
    const double lineStep = size * 1.3;
    const auto width = [cr](const std::string& s) {
        cairo_text_extents_t e;
        cairo_text_extents(cr, s.c_str(), &e);
        return e.x_advance;
    };
    std::vector<std::string> lines;
    for (const std::string& block : [&] {
             std::vector<std::string> blocks;
             std::string current;
             for (char c : text) {
                 if (c == '\n') {
                     blocks.push_back(current);
                     current.clear();
                 } else {
                     current += c;
                 }
             }
             // The last block is added even when empty, so "a\n\nb" gives three blocks and the
             // middle one becomes a blank line.
             blocks.push_back(current);
             return blocks;
         }()) {
        std::string line;
        const bool spaced = block.find(' ') != std::string::npos;
        // A block containing a space wraps between words; one without, as is usual in Japanese or
        // Chinese, may wrap between any two code points.
        const std::vector<std::string> pieces = spaced ? splitWords(block) : codePoints(block);
        for (const std::string& piece : pieces) {
            const std::string candidate = line.empty() ? piece : line + (spaced ? " " : "") + piece;
            // The whole candidate line is measured instead of adding up widths. An empty line
            // accepts any piece, so one wider than `maxWidth` still gets a line and the loop moves
            // on.
            if (!line.empty() && width(candidate) > maxWidth) {
                lines.push_back(line);
                line = piece;
            } else {
                line = candidate;
            }
        }
        lines.push_back(line);
    }
    for (const std::string& line : lines) {
        cairo_move_to(cr, x, y);
        cairo_show_text(cr, line.c_str());
        y += lineStep;
    }
    cairo_restore(cr);
    return y;
}

}  // namespace assetgen::style
