/*
 * Draws rune shapes and icon symbols with cairo. The functions ending in Path replace the current
 * path and leave colour, width and stroke or fill to the caller, while carvedRune, inkRune and
 * padlock paint and then restore the cairo settings they change. Both rune painters take their
 * geometry from runePath, so a rune keeps its shape whether it is carved or inked. Line widths in
 * the painters are fractions of the height or size passed in, so a symbol can be drawn at any
 * scale.
 */
#include "Glyphs.h"

#include <cmath>

namespace assetgen {

// Sideways offsets are fractions of the height: with height 100 the staves of Daguz stand at cx -
// 34 and cx + 34. Kenaz spans 0.72 of the height, the other four all of it.
void runePath(cairo_t* cr, Rune rune, double cx, double cy, double height) {
    const double h = height, top = cy - h / 2, bottom = cy + h / 2;
    // Each stroke is a subpath of its own, so strokes that meet are capped there, not joined. The
    // painters set round caps to make such corners look whole.
    const auto line = [cr](double x0, double y0, double x1, double y1) {
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
    };
    cairo_new_path(cr);
    switch (rune) {
        case Rune::Daguz: {  // two staves joined by a cross
            const double s = h * 0.34;
            line(cx - s, top, cx - s, bottom);
            line(cx + s, top, cx + s, bottom);
            line(cx - s, top, cx + s, bottom);
            line(cx - s, bottom, cx + s, top);
            break;
        }
        case Rune::Laguz:  // a stave with a branch falling to the right from its top
            line(cx - h * 0.12, top, cx - h * 0.12, bottom);
            line(cx - h * 0.12, top, cx + h * 0.24, top + h * 0.36);
            break;
        case Rune::Eiwaz:  // a stave with a hook at each end, turned against each other
            line(cx, top, cx, bottom);
            line(cx, top, cx + h * 0.24, top + h * 0.3);
            line(cx, bottom, cx - h * 0.24, bottom - h * 0.3);
            break;
        case Rune::Kenaz:  // an open angle
            cairo_move_to(cr, cx + h * 0.2, cy - h * 0.36);
            cairo_line_to(cr, cx - h * 0.2, cy);
            cairo_line_to(cr, cx + h * 0.2, cy + h * 0.36);
            break;
        case Rune::Nautiz:  // a stave crossed by a slanting bar
            line(cx, top, cx, bottom);
            line(cx - h * 0.22, cy - h * 0.16, cx + h * 0.22, cy + h * 0.16);
            break;
    }
}

void carvedRune(cairo_t* cr, Rune rune, double cx, double cy, double height, const Rgba& light,
                double glowAmount) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The base width from which all layers below take their widths and offsets: height 50 gives w
    // = 9, a groove of 11.7 and a core of 5.58.
    const double w = height * 0.18;
    // Groove shadow offset down-right, then the groove, then the light inside it.
    runePath(cr, rune, cx + w * 0.25, cy + w * 0.3, height);
    // Faint white. The groove stroked next covers most of it and leaves a light rim at the lower
    // right.
    cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
    cairo_set_line_width(cr, w * 1.25);
    cairo_stroke(cr);
    runePath(cr, rune, cx, cy, height);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
    cairo_set_line_width(cr, w * 1.3);
    cairo_stroke(cr);
    // Widest first, at 2.25, 1.7 and 1.15 times w, so the overlapping layers grow denser towards
    // the middle. cairo_stroke clears the path, so each round has to build it again.
    for (int i = 3; i >= 1; --i) {
        runePath(cr, rune, cx, cy, height);
        const Rgba c = light.withAlpha(light.a * glowAmount * 0.22);
        style::setColour(cr, c);
        cairo_set_line_width(cr, w * (0.6 + 0.55 * i));
        cairo_stroke(cr);
    }
    runePath(cr, rune, cx, cy, height);
    const Rgba core = light.lighter(0.55);
    // Whatever the alpha of `light`, the core keeps an opacity of 0.55 at glowAmount 0 and is
    // capped at 1 from glowAmount 1 upwards.
    style::setColour(cr, core.withAlpha(std::min(1.0, 0.55 + 0.45 * glowAmount)));
    cairo_set_line_width(cr, w * 0.62);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void inkRune(cairo_t* cr, Rune rune, double cx, double cy, double height, const Rgba& ink) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    runePath(cr, rune, cx, cy, height);
    style::setColour(cr, ink);
    cairo_set_line_width(cr, height * 0.13);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
    cairo_new_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Even corners lie on the outer radius and odd ones on the inner. Starting at -90 degrees
        // puts the first point straight up, as y grows downwards. Five points give ten corners, 36
        // degrees apart.
        const double r = (i % 2 == 0) ? outer : inner;
        const double a = -M_PI / 2 + i * M_PI / points;
        if (i == 0) {
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        } else {
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        }
    }
    cairo_close_path(cr);
}

void heartPath(cairo_t* cr, double cx, double cy, double size) {
    const double s = size / 2;
    cairo_new_path(cr);
    // Starts at the lower tip, goes up round the left lobe to the notch and returns by its mirror
    // image on the right.
    cairo_move_to(cr, cx, cy + s * 0.9);
    cairo_curve_to(cr, cx - s * 1.2, cy + s * 0.1, cx - s * 0.9, cy - s * 0.95, cx, cy - s * 0.4);
    cairo_curve_to(cr, cx + s * 0.9, cy - s * 0.95, cx + s * 1.2, cy + s * 0.1, cx, cy + s * 0.9);
    cairo_close_path(cr);
}

void padlock(cairo_t* cr, const Art& art, double cx, double cy, double size, bool open) {
    cairo_save(cr);
    const double bw = size * 0.7, bh = size * 0.5;
    const double bx = cx - bw / 2, by = cy - bh / 2 + size * 0.18;
    // Shackle.
    cairo_new_path(cr);
    // When open, the shackle rises by 0.12 of the size and its right leg ends at sy, clear of the
    // body, while the left leg still reaches down into it.
    const double sr = bw * 0.3, sy = by - (open ? size * 0.12 : 0);
    // The leg ends one unit below the body's top edge, so the plate painted later overlaps it and
    // no gap shows.
    cairo_move_to(cr, cx - sr, by + 1);
    cairo_line_to(cr, cx - sr, sy - sr * 0.3);
    cairo_arc(cr, cx, sy - sr * 0.3, sr, M_PI, 2 * M_PI);
    cairo_line_to(cr, cx + sr, open ? sy : by + 1);
    cairo_set_line_width(cr, size * 0.11);
    style::setColour(cr, art.pal["lock"].darker(0.45));
    // Keeping the path lets the narrower light stroke follow the same line, which leaves a dark
    // edge 0.025 of the size wide on either side.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, size * 0.06);
    style::setColour(cr, art.pal["lock"].lighter(0.3));
    cairo_stroke(cr);
    // Body.
    style::brassPlate(cr, art, bx, by, bw, bh, size * 0.08);
    cairo_new_path(cr);
    cairo_arc(cr, cx, by + bh * 0.42, size * 0.06, 0, 2 * M_PI);
    cairo_move_to(cr, cx - size * 0.025, by + bh * 0.45);
    cairo_line_to(cr, cx - size * 0.035, by + bh * 0.78);
    cairo_line_to(cr, cx + size * 0.035, by + bh * 0.78);
    cairo_line_to(cr, cx + size * 0.025, by + bh * 0.45);
    cairo_close_path(cr);
    style::setColour(cr, art.pal["brass_dark"].darker(0.5));
    cairo_fill(cr);
    cairo_restore(cr);
}

void arrowPath(cairo_t* cr, double x0, double y0, double x1, double y1, double shaft, double head) {
    // For two equal ends there is no direction to divide out, so the function returns before
    // cairo_new_path and the path in cr stays as it was.
    const double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
    if (len <= 0)
        return;
    const double ux = dx / len, uy = dy / len, nx = -uy, ny = ux;
    // The base of the head lies 1.1 times `head` before the tip. `head` is half the width of the
    // head, but `shaft` is the full width of the shaft: from (0, 0) to (100, 0) with head 10, the
    // base is at x = 89 and 20 wide.
    const double hx = x1 - ux * head * 1.1, hy = y1 - uy * head * 1.1;
    cairo_new_path(cr);
    cairo_move_to(cr, x0 + nx * shaft / 2, y0 + ny * shaft / 2);
    cairo_line_to(cr, hx + nx * shaft / 2, hy + ny * shaft / 2);
    cairo_line_to(cr, hx + nx * head, hy + ny * head);
    cairo_line_to(cr, x1, y1);
    cairo_line_to(cr, hx - nx * head, hy - ny * head);
    cairo_line_to(cr, hx - nx * shaft / 2, hy - ny * shaft / 2);
    cairo_line_to(cr, x0 - nx * shaft / 2, y0 - ny * shaft / 2);
    cairo_close_path(cr);
}

}  // namespace assetgen
