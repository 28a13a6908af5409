// The rune stones and everything drawn on or around them: default, crash and burst frames, ice,
// grey page copies, glow borders, fragments, spirits, the question stone and the poison marker.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "ArtShared.h"
#include "FrameCatalog.h"
#include "Glyphs.h"

namespace assetgen {

namespace {

// The body's radius of 23 around the centre at 26 leaves 3 units free on each side. The drop
// shadow (2.3 lower) and the sideways shake of the crash pictures (up to 1.4) live in that margin,
// so enlarging the body or the shake cuts them off at the frame.
constexpr double kStone = 52;   // design size of a stone
constexpr double kRadius = 23;  // radius of the stone's body

// The outline of a slightly irregular pebble, the same for every picture of one colour: a closed
// Catmull-Rom curve through points at varying distances from the centre.
void pebblePath(cairo_t* cr, double cx, double cy, double r, int colour) {
    constexpr int kPoints = 12;
    double px[kPoints], py[kPoints];
    for (int i = 0; i < kPoints; ++i) {
        // Point 0 is at the top and the others follow in steps of 30 degrees.
        const double a = -M_PI / 2 + i * 2 * M_PI / kPoints;
        // The noise depends on the point and the colour, not on centre or radius. Shadow, body,
        // high-contrast stone and grey copy of one colour therefore have the same outline at any
        // size or place.
        const double rr = r * (0.94 + 0.06 * style::hashNoise(i, colour, 77));
        px[i] = cx + rr * std::cos(a);
        py[i] = cy + rr * std::sin(a);
    }
    // Wraps an index into 0..11. Adding kPoints first matters because % keeps the sign of a
    // negative number: at(-1) gives 11 and at(13) gives 1.
    const auto at = [](int i) { return (i + kPoints) % kPoints; };
    cairo_new_path(cr);
    cairo_move_to(cr, px[0], py[0]);
    for (int i = 0; i < kPoints; ++i) {
        const int p0 = at(i - 1), p1 = i, p2 = at(i + 1), p3 = at(i + 2);
        // Turns one Catmull-Rom span into a Bezier curve: each control point lies a sixth of the
        // way along the chord between the neighbours of its end point. Adjoining spans share that
        // direction, so the outline has no corners. The path is only built here; the caller fills,
        // strokes or clips it.
        cairo_curve_to(cr, px[p1] + (px[p2] - px[p0]) / 6, py[p1] + (py[p2] - py[p0]) / 6,
                       px[p2] - (px[p3] - px[p1]) / 6, py[p2] - (py[p3] - py[p1]) / 6, px[p2], py[p2]);
    }
    cairo_close_path(cr);
}

// Callers fill this by position, as in {1.0, 5, 0}, so the order of the fields matters. An empty
// {} is the resting stone in full colour.
struct Look {
    double lit = 0;   // 0 resting .. 1 white-hot before the burst
    int cracks = 0;   // crack lines from the centre
    double grey = 0;  // 0 full colour .. 1 grey
};

// Mixes the colour towards its own grey by `grey` (0 unchanged .. 1 grey).
Rgba greyed(const Rgba& c, double grey) {
    // The weights add up to 1, so a colour that is already grey keeps its brightness.
    const double lum = 0.3 * c.r + 0.55 * c.g + 0.15 * c.b;
    return c.mix({lum, lum, lum, 1}, grey);
}

Rgba stoneBase(const Art& art, int colour, double grey) {
    return greyed(art.pal[stoneColour(colour).palette], grey);
}

// The shade is looked up under the colour's palette name plus "_dark", so a palette needs that
// entry beside the plain one for every stone colour.
Rgba stoneDark(const Art& art, int colour, double grey) {
    return greyed(art.pal[std::string(stoneColour(colour).palette) + "_dark"], grey);
}

// Draws all cracks twice, first wide and dark, then narrow and light. Finishing one crack at a
// time would let the dark line of a later crack cover the light line of an earlier one. Both
// passes retrace the same lines because the noise depends only on crack, step and seed. A count of
// 0 draws nothing and never reaches the division.
void cracks(cairo_t* cr, double cx, double cy, double r, int count, const Rgba& light, uint32_t seed) {
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < count; ++i) {
            // Cracks are spread evenly and then turned by noise. As the spacing depends on the
            // count, the lines move when a crack is added, except for crack 0, whose angle is
            // noise alone.
            double a = i * 2 * M_PI / count + style::hashNoise(i, 1, seed) * 0.8;
            double x = cx + std::cos(a) * r * 0.15, y = cy + std::sin(a) * r * 0.15;
            cairo_new_path(cr);
            cairo_move_to(cr, x, y);
            for (int s = 1; s <= 4; ++s) {
                // The turn adds up from step to step, so a crack wanders instead of zigzagging
                // about one direction. It starts at 0.15 r and takes four steps of 0.22 r, so it
                // ends at most 1.03 r from the centre, about the edge of the body.
                a += (style::hashNoise(i, s + 10, seed) - 0.5) * 0.9;
                x += std::cos(a) * r * 0.22;
                y += std::sin(a) * r * 0.22;
                cairo_line_to(cr, x, y);
            }
            if (pass == 0) {
                cairo_set_source_rgba(cr, 0, 0, 0, 0.7);
                cairo_set_line_width(cr, r * 0.11);
            } else {
                style::setColour(cr, light.withAlpha(0.95));
                cairo_set_line_width(cr, r * 0.05);
            }
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
}

// Paints from back to front: shadow, body, grain, rim, highlight, cracks, rune and last the glow
// over everything. The rune comes after the cracks so that they don't run across it.
void drawStone(cairo_t* cr, const Art& art, int colour, double cx, double cy, double r, const Look& look) {
    // The cast ties the order of the Rune values to the colour numbers; reordering either gives
    // stones the wrong rune.
    const Rune rune = static_cast<Rune>(colour);
    const Rgba base = stoneBase(art, colour, look.grey).lighter(look.lit * 0.2);
    const Rgba dark = stoneDark(art, colour, look.grey);
    cairo_save(cr);
    // Drop shadow on the page.
    pebblePath(cr, cx + r * 0.06, cy + r * 0.1, r, colour);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_fill(cr);
    pebblePath(cr, cx, cy, r, colour);
    // The inner circle sits up and to the left of the centre, which puts the light there; the
    // polished highlight further down uses the same side.
    cairo_pattern_t* body =
        cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.35, r * 0.05, cx, cy, r * 1.05);
    const Rgba hi = base.lighter(0.45);
    style::addStops(body, {{0.0, hi}, {0.55, base}, {1.0, dark}});
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    cairo_save(cr);
    // The clip keeps the grain inside the pebble. The path must outlive this block because the rim
    // is stroked from it: cairo_restore drops the clip but not the path, which is not part of
    // cairo's saved state.
    cairo_clip_preserve(cr);
    style::grain(cr, cx - r, cy - r, 2 * r, 2 * r, 0.18, 11 + colour);
    cairo_restore(cr);
    style::setColour(cr, Rgba{dark.r * 0.5, dark.g * 0.5, dark.b * 0.5});
    cairo_set_line_width(cr, r * 0.07);
    cairo_stroke(cr);
    // Polished highlight.
    cairo_save(cr);
    cairo_translate(cr, cx - r * 0.35, cy - r * 0.45);
    // Flattens the round glow into an ellipse 0.6 times as high as it is wide.
    cairo_scale(cr, 1.0, 0.6);
    style::glow(cr, 0, 0, r * 0.5, {1, 1, 1, 0.55});
    cairo_restore(cr);
    const Rgba light = base.lighter(0.5).mix({1, 1, 1, 1}, look.lit * 0.6);
    if (look.cracks > 0)
        cracks(cr, cx, cy, r, look.cracks, light, 40 + colour);
    // The rune's strength goes from 0.55 at rest to 1 when fully lit.
    carvedRune(cr, rune, cx, cy, r * 1.15, light, 0.55 + 0.45 * look.lit);
    if (look.lit > 0)
        style::glow(cr, cx, cy, r * 1.1, light.withAlpha(0.45 * look.lit));
    cairo_restore(cr);
}

// The high-contrast stone: a flat body in the colour's high-contrast shade with a thick black rim,
// and the rune in a light tint of the body inside a black outline, readable on every colour.
void drawHighContrastStone(cairo_t* cr, const Art& art, int colour, double cx, double cy, double r) {
    const Rgba body = art.pal[std::string(stoneColour(colour).palette) + "_hc"];
    cairo_save(cr);
    pebblePath(cr, cx, cy, r, colour);
    style::setColour(cr, body);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, r * 0.04);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // With r = 23 the rune is 26.45 high and w is 4.76. The black stroke is then 5.48 wide and the
    // tint 3.57, which leaves about 0.95 of black on either side.
    const double height = r * 1.15, w = height * 0.18;
    const Rune rune = static_cast<Rune>(colour);
    runePath(cr, rune, cx, cy, height);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, w * 1.15);
    cairo_stroke(cr);
    // cairo_stroke clears the path, so the rune has to be laid out again for the second stroke.
    runePath(cr, rune, cx, cy, height);
    style::setColour(cr, body.lighter(0.55));
    cairo_set_line_width(cr, w * 0.75);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// One picture of the burst: the stone breaks into wedges that fly apart and fade, behind a flash.
void drawBurst(cairo_t* cr, const Art& art, int colour, double t) {
    // Expects t from 0 to 1. At t = 1 the wedges, the ring and the glow have all reached alpha 0,
    // so the last picture is empty.
    const double cx = kStone / 2, cy = kStone / 2;
    const Rgba light = stoneBase(art, colour, 0).lighter(0.6);
    constexpr int kPieces = 6;
    for (int i = 0; i < kPieces; ++i) {
        const double a0 = i * 2 * M_PI / kPieces + 0.3, a1 = a0 + 2 * M_PI / kPieces;
        const double mid = (a0 + a1) / 2;
        // Pieces shrink as they fly, so they stay inside the stone's frame.
        const double d = t * kRadius * 0.38;
        cairo_save(cr);
        // cairo applies the transform nearest the drawing first: the wedge is turned about the
        // stone's centre and then pushed outwards along its own middle line. Neighbouring wedges
        // turn in opposite directions, by up to 0.5 radians.
        cairo_translate(cr, std::cos(mid) * d, std::sin(mid) * d);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, (i % 2 ? 1 : -1) * t * 0.5);
        cairo_translate(cr, -cx, -cy);
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy);
        // The arc joins on to the centre point and makes a 60 degree wedge. Its radius is larger
        // than the stone's, so that the pebble's own edge and shadow show and not the cut of the
        // clip.
        cairo_arc(cr, cx, cy, kRadius * 1.2, a0, a1);
        cairo_close_path(cr);
        cairo_clip(cr);
        // The stone is drawn into a group and faded as a whole. Fading each layer by itself would
        // let the shadow and body show through the rune.
        cairo_push_group(cr);
        // Every wedge draws the whole stone with the same seeds, so the pieces match along their
        // cuts. Distance flown plus radius is 23 - 1.61 t, which never exceeds the resting radius.
        drawStone(cr, art, colour, cx, cy, kRadius * (1 - 0.45 * t), {1.0, 5, 0});
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, std::pow(1 - t, 1.3));
        cairo_restore(cr);
    }
    // Flash ring and dust.
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, kRadius * (0.5 + 0.5 * t), 0, 2 * M_PI);
    style::setColour(cr, light.withAlpha(0.85 * (1 - t)));
    cairo_set_line_width(cr, 3.5 * (1 - t) + 0.5);
    cairo_stroke(cr);
    // The glow fades with the square of the time left, so it dies before the ring: at t = 0.5 its
    // alpha is 0.2 while the ring still has 0.425.
    style::glow(cr, cx, cy, kRadius * (0.8 + 0.3 * t), light.withAlpha(0.8 * (1 - t) * (1 - t)));
    cairo_restore(cr);
}

void drawIce(cairo_t* cr, const Art& art, int colour) {
    const double c = kStone / 2;
    drawStone(cr, art, colour, c, c, kRadius, {0, 0, 0.35});
    // Some of the stone's full colour goes into both ice shades, so that the block still tells its
    // colour although the stone inside is partly greyed.
    const Rgba ice = art.pal["ice"].mix(stoneBase(art, colour, 0), 0.28);
    const Rgba deep = art.pal["ice_deep"].mix(stoneBase(art, colour, 0), 0.35);
    cairo_save(cr);
    style::roundedRect(cr, 2.5, 2.5, kStone - 5, kStone - 5, 9);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, kStone, kStone);
    style::addStops(p, {{0.0, ice.withAlpha(0.78)}, {0.5, deep.withAlpha(0.5)}, {1.0, ice.withAlpha(0.7)}});
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    // Facets and frost.
    cairo_set_line_width(cr, 0.9);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    const double facets[][4] = {{6, 18, 20, 5}, {8, 44, 44, 8}, {30, 47, 47, 30}, {14, 30, 24, 40}};
    for (const auto& f : facets) {
        // All facets go into one path and one stroke. Two of them cross, and separate strokes
        // would make the translucent white brighter at the crossing.
        cairo_move_to(cr, f[0], f[1]);
        cairo_line_to(cr, f[2], f[3]);
    }
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 5, 5);
    cairo_line_to(cr, 22, 5);
    cairo_line_to(cr, 5, 22);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_fill(cr);
    // The fill above used up the path, so the block's outline is built again, this time to hold
    // the frost grain inside it.
    style::roundedRect(cr, 2.5, 2.5, kStone - 5, kStone - 5, 9);
    cairo_clip(cr);
    style::grain(cr, 0, 0, kStone, kStone, 0.5, 300 + colour);
    cairo_restore(cr);
}

void drawGreyCopy(cairo_t* cr, const Art& art, int colour) {
    const double c = kStone / 2;
    const Rgba ink = art.pal["ink_faded"];
    cairo_save(cr);
    pebblePath(cr, c, c, kRadius, colour);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    style::setColour(cr, ink.withAlpha(0.28));
    cairo_set_line_width(cr, 0.8);
    // Each line climbs 52 units to the right on its way up, so the lines have to begin a full
    // stone's width left of the frame to reach its upper left part. The clip cuts off what lies
    // outside the pebble.
    for (double x = -kStone; x < kStone * 2; x += 4) {
        cairo_move_to(cr, x, kStone);
        cairo_line_to(cr, x + kStone, 0);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    // The hatching was added to the current path and its stroke cleared everything, so the outline
    // needs a fresh pebble.
    pebblePath(cr, c, c, kRadius, colour);
    style::setColour(cr, ink.withAlpha(0.85));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    inkRune(cr, static_cast<Rune>(colour), c, c, kRadius * 1.1, art.pal["ink"].withAlpha(0.85));
    cairo_restore(cr);
}

void drawGlowBorder(cairo_t* cr, const Art& art, int colour, double size) {
    const double c = size / 2;
    const Rgba col = stoneBase(art, colour, 0).lighter(0.3);
    // At size 64 the gradient runs from radius 16.1 to 32, and its peak at 0.45 falls at 23.3,
    // just outside a stone's edge. Beyond both ends cairo repeats the end stops, which have alpha
    // 0, so the middle and the corners stay clear.
    cairo_pattern_t* p = cairo_pattern_create_radial(c, c, kRadius * 0.7, c, c, c);
    style::addStops(p, {{0.0, col.withAlpha(0)},
                        {0.45, col.withAlpha(0.95)},
                        {0.6, col.withAlpha(0.6)},
                        {1.0, col.withAlpha(0)}});
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

void drawFragment(cairo_t* cr, const Art& art, int colour, int k, double size) {
    const double c = size / 2;
    // Odd k gives five corners, even k four. The colour plays no part in the noise below, so all
    // colours share the same set of shapes.
    const int corners = 4 + k % 2;
    cairo_new_path(cr);
    for (int i = 0; i < corners; ++i) {
        const double a = i * 2 * M_PI / corners + style::hashNoise(k, i, 5) * 0.9;
        const double r = c * (0.55 + 0.4 * style::hashNoise(k, i + 9, 6));
        // With no current point yet, the first cairo_line_to acts as a move, so the loop needs no
        // special case.
        cairo_line_to(cr, c + r * std::cos(a), c + r * std::sin(a));
    }
    cairo_close_path(cr);
    const Rgba base = stoneBase(art, colour, 0), dark = stoneDark(art, colour, 0);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, size, size);
    const Rgba hi = base.lighter(0.5);
    style::addStops(p, {{0, hi}, {0.5, base}, {1, dark}});
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    style::setColour(cr, Rgba{dark.r * 0.5, dark.g * 0.5, dark.b * 0.5});
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
}

}  // namespace

void drawRuneStone(cairo_t* cr, const Art& art, int colour, double cx, double cy, double r) {
    drawStone(cr, art, colour, cx, cy, r, {});
}

// A soft flame that burns brighter the more turns it has left.
void drawWisp(cairo_t* cr, const Rgba& colour, double w, double h, double strength) {
    // The size grows with strength. In a 44 x 44 frame at strength 1, s is 19.36 and cy is 24.64,
    // so the tip at cy - 1.25 s is at 0.44, just below the top edge; a larger factor would cut it
    // off.
    const double cx = w / 2, cy = h * 0.56, s = std::min(w, h) * (0.34 + 0.1 * strength);
    // The halo ends inside the frame, so additive drawing shows no square edge.
    style::glow(cr, cx, cy, std::min({s * 1.35, cx, h - cy}), colour.withAlpha(0.55 * strength));
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - s * 1.25);
    cairo_curve_to(cr, cx + s * 0.35, cy - s * 0.6, cx + s * 0.8, cy - s * 0.15, cx + s * 0.62,
                   cy + s * 0.35);
    cairo_curve_to(cr, cx + s * 0.45, cy + s * 0.8, cx - s * 0.45, cy + s * 0.8, cx - s * 0.62,
                   cy + s * 0.35);
    // The left side is not the mirror image of the right: its control points near the tip are
    // closer in and lower, which gives the flame its lean.
    cairo_curve_to(cr, cx - s * 0.8, cy - s * 0.15, cx - s * 0.2, cy - s * 0.5, cx, cy - s * 1.25);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy + s * 0.2, 0, cx, cy, s * 1.2);
    const Rgba core = colour.lighter(0.75);
    // Every alpha here and in the two glows is multiplied by strength, so a wisp of strength 0 is
    // invisible.
    style::addStops(p, {{0, core.withAlpha(strength)},
                        {0.5, colour.withAlpha(0.85 * strength)},
                        {1, colour.withAlpha(0.1 * strength)}});
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    style::glow(cr, cx, cy + s * 0.25, s * 0.35, {1, 1, 1, 0.9 * strength});
    cairo_restore(cr);
}

// Appends the pictures to the list without drawing them. Each entry has a file name, a design size
// and a function that draws later, so the lambdas take colour and k by value: the loop variables
// are gone by then.
void addStoneFrames(std::vector<FrameDef>& out) {
    for (int colour = 0; colour < 5; ++colour) {
        const StoneColour& sc = stoneColour(colour);
        const std::string rune = sc.rune;
        out.push_back({rune + ".png", kStone, kStone, [colour](cairo_t* cr, const Art& art, double, double) {
                           drawStone(cr, art, colour, kStone / 2, kStone / 2, kRadius, {});
                       }});
        out.push_back(
            {rune + "_hc.png", kStone, kStone, [colour](cairo_t* cr, const Art& art, double, double) {
                 drawHighContrastStone(cr, art, colour, kStone / 2, kStone / 2, kRadius);
             }});
        // 1 is the lit crash picture, 2..5 the shake (cracks spread), 5..11 the burst.
        for (int k = 1; k <= 11; ++k) {
            out.push_back({rune + numbered("_e_%03d.png", k), kStone, kStone,
                           [colour, k](cairo_t* cr, const Art& art, double, double) {
                               // Pictures 1 to 5 show the whole stone, 6 to 11 the wedges.
                               if (k <= 5) {
                                   // The stone swings to alternate sides, further each time: 0,
                                   // -0.35, 0.7, -1.05, 1.4. Meanwhile the cracks go from 0 to 4
                                   // and the light from 0.35 to 0.99, so the burst, drawn with
                                   // light 1 and 5 cracks, follows on without a jump.
                                   const double jitter = (k % 2 ? 1 : -1) * (k - 1) * 0.35;
                                   drawStone(cr, art, colour, kStone / 2 + jitter, kStone / 2, kRadius,
                                             {0.35 + 0.16 * (k - 1), k - 1, 0});
                               } else {
                                   // Runs from 1/6 to 1 in six pictures. The divisor must stay a
                                   // double, or every picture but the last would get t = 0.
                                   drawBurst(cr, art, colour, (k - 5) / 6.0);
                               }
                           }});
        }
        out.push_back({sc.ice, kStone, kStone,
                       [colour](cairo_t* cr, const Art& art, double, double) { drawIce(cr, art, colour); }});
        out.push_back(
            {std::string("black_") + sc.word + ".png", kStone, kStone,
             [colour](cairo_t* cr, const Art& art, double, double) { drawGreyCopy(cr, art, colour); }, false,
             true});
        // At 64 the border is 12 units larger than a stone, so it has to be centred on the stone,
        // 6 units out on each side, for the ring to meet the edge.
        out.push_back(
            {std::string("effect_") + sc.letter + ".png", 64, 64,
             [colour](cairo_t* cr, const Art& art, double w, double) { drawGlowBorder(cr, art, colour, w); },
             true});
        for (int k = 1; k <= 5; ++k) {
            out.push_back({std::string(sc.letter) + "_" + std::to_string(k) + ".png", 18, 18,
                           [colour, k](cairo_t* cr, const Art& art, double w, double) {
                               drawFragment(cr, art, colour, k, w);
                           }});
            // The strength rises with k: 0.3, 0.475, 0.65, 0.825 and 1.
            out.push_back({std::string(sc.word) + numbered("_%02d.png", k), 44, 44,
                           [colour, k](cairo_t* cr, const Art& art, double w, double h) {
                               const Rgba c = stoneBase(art, colour, 0).lighter(0.2);
                               drawWisp(cr, c, w, h, 0.3 + 0.7 * (k - 1) / 4.0);
                           },
                           true});
        }
    }
    out.push_back({"gc_question_stone.png", kStone, kStone, [](cairo_t* cr, const Art& art, double, double) {
                       const double c = kStone / 2;
                       const Rgba stone = art.pal["lock"];
                       // The 7 lies outside the colours 0..4 and serves only as a noise input,
                       // giving this stone an outline of its own.
                       pebblePath(cr, c, c, kRadius, 7);
                       cairo_pattern_t* p = cairo_pattern_create_radial(c - 7, c - 8, 1, c, c, kRadius);
                       const Rgba hi = stone.lighter(0.5), lo = stone.darker(0.55);
                       style::addStops(p, {{0, hi}, {1, lo}});
                       cairo_set_source(cr, p);
                       cairo_fill_preserve(cr);
                       cairo_pattern_destroy(p);
                       cairo_set_source_rgba(cr, 0.1, 0.1, 0.12, 1);
                       cairo_set_line_width(cr, 1.6);
                       cairo_stroke(cr);
                       style::glow(cr, c, c, 18, art.pal["spirit"].withAlpha(0.5));
                       style::titleText(cr, art, "?", c, c + 1, 34, 40);
                   }});
    // Only the vine and the drops are painted and no stone, so the middle stays transparent.
    out.push_back({"gc_poison.png", kStone, kStone, [](cairo_t* cr, const Art& art, double, double) {
                       const double c = kStone / 2;
                       const Rgba green = art.pal["poison"], dark = art.pal["poison_dark"];
                       cairo_save(cr);
                       cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                       // A ring of thorny vine around the stone.
                       cairo_new_path(cr);
                       cairo_arc(cr, c, c, 22, 0, 2 * M_PI);
                       style::setColour(cr, dark);
                       cairo_set_line_width(cr, 4);
                       // Keeps the circle for the narrower green stroke, which leaves one unit of
                       // dark vine showing on each side. Together they cover radius 20 to 24,
                       // across the stone's edge at 23.
                       cairo_stroke_preserve(cr);
                       style::setColour(cr, green);
                       cairo_set_line_width(cr, 2);
                       cairo_stroke(cr);
                       for (int i = 0; i < 10; ++i) {
                           const double a = i * M_PI / 5 + 0.2;
                           // Each thorn starts within the vine and leans 0.25 radians onwards to
                           // its tip at radius 26, half the frame's width, so longer thorns could
                           // be cut off.
                           cairo_move_to(cr, c + 21 * std::cos(a), c + 21 * std::sin(a));
                           cairo_line_to(cr, c + 26 * std::cos(a + 0.25), c + 26 * std::sin(a + 0.25));
                       }
                       style::setColour(cr, dark);
                       cairo_set_line_width(cr, 1.6);
                       cairo_stroke(cr);
                       // Drops of venom on the right shoulder.
                       for (int i = 0; i < 3; ++i) {
                           // The drops run down to the right and shrink: centres (36, 12), (40.5,
                           // 18) and (45, 24) with sizes 4.5, 3.5 and 2.5. A fifth one would have
                           // a size of only 0.5.
                           const double dx = 36 + i * 4.5, dy = 12 + i * 6, s = 4.5 - i;
                           cairo_new_path(cr);
                           cairo_move_to(cr, dx, dy - s * 1.4);
                           cairo_curve_to(cr, dx + s, dy - s * 0.2, dx + s, dy + s, dx, dy + s);
                           cairo_curve_to(cr, dx - s, dy + s, dx - s, dy - s * 0.2, dx, dy - s * 1.4);
                           style::setColour(cr, green);
                           cairo_fill_preserve(cr);
                           style::setColour(cr, dark);
                           cairo_set_line_width(cr, 0.8);
                           cairo_stroke(cr);
                       }
                       cairo_restore(cr);
                   }});
}

}  // namespace assetgen
