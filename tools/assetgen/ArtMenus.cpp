// Menus: the main menu background and glow, strips, titles, buttons, the box corners, the mode
// gates, the stage maps (buttons, numerals, links, stars, flags), the preparation screen's tray and
// marks, the result panel's stamps and lock, the options controls and the tutorial marks.
#include <cairo.h>

#include <cmath>
#include <string>

#include "ArtShared.h"
#include "FrameCatalog.h"
#include "Glyphs.h"

namespace assetgen {

namespace {

// Draws the pictures of the menu screens with cairo and registers them in a list of frame
// definitions. addMenuFrames pushes a name, a size in design units and a drawing callback for each
// picture; nothing is painted until a callback is run with a context, the shared Art and that
// size. The callbacks either paint directly or call the helpers above, which take colours from the
// palette and leather, brass and text from the style functions. Since the callbacks run after
// addMenuFrames has returned, whatever they need from its loops is captured by value. The drawBox
// functions share one set of colour stops, so corners and edges show the same profile.
constexpr const char* kRomans[] = {"I",  "II",  "III",  "IV",  "V",  "VI",  "VII",  "VIII",  "IX",  "X",
                                   "XI", "XII", "XIII", "XIV", "XV", "XVI", "XVII", "XVIII", "XIX", "XX"};

// Colour across the box band at depth t (0 the outer edge .. 1 the inner edge).
void addBandStops(cairo_pattern_t* p, const Art& art, bool outerAtZero) {
    // Both ends of the band get the same extra dark brass, so it closes with a dark line on its
    // outer and its inner side.
    const Rgba dark = art.pal["brass_dark"].darker(0.4), hi = art.pal["brass_light"], mid = art.pal["brass"],
               low = art.pal["brass_mid"];
    // The colour is flat from 0 to 0.12 and from 0.88 to 1, which gives the dark lines a real
    // width. The highlight at 0.2 lies near the outer edge, so the band looks raised and lit from
    // outside.
    const struct {
        double t;
        Rgba c;
    } stops[] = {{0.0, dark}, {0.12, dark}, {0.2, hi}, {0.5, mid}, {0.78, low}, {0.88, dark}, {1.0, dark}};
    for (const auto& s : stops) {
        // A gradient that starts at the inner edge needs the depths mirrored: the highlight at
        // depth 0.2 then goes to offset 0.8. The stops are then added in falling order, which is
        // fine because cairo keeps them sorted by offset.
        const double at = outerAtZero ? s.t : 1 - s.t;
        cairo_pattern_add_color_stop_rgb(p, at, s.c.r, s.c.g, s.c.b);
    }
}

// A strip along the top (rim at its bottom) or the bottom (rim at its top) of the screen.
void drawStrip(cairo_t* cr, const Art& art, double w, double h, bool top, const Rgba& tint, uint32_t seed) {
    // Leather first, then the wash, then the rim, so that the tint colours the hide but not the
    // brass.
    style::leather(cr, art, 0, 0, w, h, seed);
    style::setColour(cr, tint);
    // Paints the whole clip area, so the tint's alpha decides how much leather stays visible. The
    // plain strips pass an alpha of 0, which leaves the leather as it is.
    cairo_paint(cr);
    // The rim lies on the side that faces the middle of the screen. For a top strip 40 high it
    // covers y 36 to 40, for a bottom strip y 0 to 4.
    const double rimY = top ? h - 4 : 0;
    cairo_rectangle(cr, 0, rimY, w, 4);
    // The gradient runs down the 4 units of the rim alone, so the whole brass shading fits into
    // that narrow bar.
    style::setBrass(cr, art, 0, rimY, 0, rimY + 4);
    cairo_fill(cr);
    // The seam keeps 4 units from the rim in both cases: y 32 against a rim starting at 36 in a
    // strip 40 high, or y 8 against a rim ending at 4.
    const double stitchY = top ? h - 8 : 8;
    const double dash[2] = {3, 2};
    // Stitches of 3 units with gaps of 2.
    cairo_set_dash(cr, dash, 2, 0);
    style::setColour(cr, art.pal["stitch"].withAlpha(0.6));
    cairo_set_line_width(cr, 0.9);
    cairo_move_to(cr, 4, stitchY);
    cairo_line_to(cr, w - 4, stitchY);
    cairo_stroke(cr);
    // The dash pattern belongs to the context and outlives the stroke. Without this reset, later
    // strokes on the same context would come out dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
    // Rivets at the ends of the rim.
    for (double x : {8.0, w - 8}) {
        cairo_new_path(cr);
        // The radius of 2.4 is a little more than half the 4 unit rim, so each rivet head stands
        // 0.4 over the rim's edge.
        cairo_arc(cr, x, rimY + 2, 2.4, 0, 2 * M_PI);
        style::setBrass(cr, art, x - 2, rimY, x + 2, rimY + 4);
        cairo_fill(cr);
    }
}

// The alpha must stay below 1, because drawStrip paints this over the finished leather and an
// opaque colour would hide it. Any mode other than 0 or 1 gets the hard tint.
Rgba modeTint(const Art& art, int mode) {
    // 0 easy, 1 normal, 2 hard: a wash over the leather.
    if (mode == 0)
        return art.pal["eiwaz_dark"].withAlpha(0.35);
    if (mode == 1)
        return art.pal["brass_mid"].withAlpha(0.12);
    return art.pal["kenaz_dark"].withAlpha(0.45);
}

// Builds a round button from the back to the front: a soft shadow 1 unit low, a disc of leather,
// and a brass ring over the disc's edge. The size comes from the shorter side, so a frame that
// isn't square still gets a circle. The callers paint their symbol on top afterwards.
void drawIconButton(cairo_t* cr, const Art& art, double w, double h, uint32_t seed) {
    style::glow(cr, w / 2, h / 2 + 1, std::min(w, h) * 0.55, {0, 0, 0, 0.5});
    cairo_save(cr);
    cairo_new_path(cr);
    const double r = std::min(w, h) / 2 - 2;
    cairo_arc(cr, w / 2, h / 2, r, 0, 2 * M_PI);
    cairo_clip(cr);
    style::leather(cr, art, 0, 0, w, h, seed);
    // The clip has to go before the ring is drawn, or the ring would be cut at the disc's edge.
    // Cairo can only narrow a clip, so going back to the saved state is the way to widen it.
    cairo_restore(cr);
    style::brassRing(cr, art, w / 2, h / 2, r - 1, 3);
}

// The outline is one path of 16 arcs of 22.5 degrees each, alternating between the full radius for
// a tooth and 0.78 of it for a gap. cairo_arc joins the current point to its start with a straight
// line, and those lines become the flanks of the teeth.
void drawGear(cairo_t* cr, const Art& art, double cx, double cy, double r) {
    cairo_new_path(cr);
    constexpr int kTeeth = 8;
    for (int i = 0; i < kTeeth * 2; ++i) {
        const double a0 = i * M_PI / kTeeth, a1 = (i + 1) * M_PI / kTeeth;
        const double rr = i % 2 ? r * 0.78 : r;
        cairo_arc(cr, cx, cy, rr, a0, a1);
    }
    cairo_close_path(cr);
    // Starts the hub without a current point; otherwise a line would run from the rim to the hub.
    cairo_new_sub_path(cr);
    // The hub runs against the direction of the rim. Under cairo's default winding rule the two
    // cancel out inside it, which leaves a real hole that shows the leather behind. Drawn with
    // cairo_arc, the hub would be filled with brass.
    cairo_arc_negative(cr, cx, cy, r * 0.35, 2 * M_PI, 0);
    style::setBrass(cr, art, cx - r, cy - r, cx + r, cy + r);
    cairo_fill_preserve(cr);
    style::setColour(cr, art.pal["brass_dark"]);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
}

// Shadow, leather panel, then a see-through wash in the mode's colour. The wash is inset by 6.5,
// which is the panel's offset of 3 plus the 3.5 handed to it, and its corner radius shrinks with
// it from 10 to 7.
void drawStagePlate(cairo_t* cr, const Art& art, double w, double h, const Rgba& tint) {
    style::glow(cr, w / 2, h / 2 + 2, w * 0.52, {0, 0, 0, 0.5});
    style::leatherPanel(cr, art, 3, 3, w - 6, h - 6, 10, 3.5, 501);
    style::roundedRect(cr, 6.5, 6.5, w - 13, h - 13, 7);
    style::setColour(cr, tint);
    cairo_fill(cr);
}

// A parchment disc with the numeral on it. The radius comes from the width alone, so the frame
// should be at least as high as it is wide; at 44 by 44 the radius is 20.
void drawNumeral(cairo_t* cr, const Art& art, const std::string& numeral, double w, double h) {
    cairo_new_path(cr);
    cairo_arc(cr, w / 2, h / 2, w / 2 - 2, 0, 2 * M_PI);
    style::setColour(cr, art.pal["parchment"]);
    cairo_fill_preserve(cr);
    style::setColour(cr, art.pal["ink_faded"]);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_new_path(cr);
    // The stroke above used up the path, so the same circle is laid again, now as a clip that
    // keeps the grain from spilling into the transparent corners.
    cairo_arc(cr, w / 2, h / 2, w / 2 - 2, 0, 2 * M_PI);
    cairo_clip(cr);
    style::grain(cr, 0, 0, w, h, 0.25, 900);
    cairo_restore(cr);
    style::plainText(cr, art, numeral, w / 2, h / 2 + 0.5, 22, w - 10, art.pal["ink"], Face::Title);
}

// Draws a chain of three links along the longer side of the frame. The orientation comes from the
// size alone: 40 by 12 gives a horizontal chain and 12 by 40 a vertical one, while a square frame
// would count as vertical.
void drawLink(cairo_t* cr, const Art& art, double w, double h, int state) {
    // state 0: closed (grey chain), 1: both ends open (bright), 2: leading on (half lit)
    const bool horizontal = w > h;
    const double len = horizontal ? w : h, thick = horizontal ? h : w;
    cairo_save(cr);
    // Maps a point (x, y) to (w - y, x), so the code below can lay out the chain along x and still
    // have it run down the frame. The first link then ends up at the top.
    if (!horizontal) {
        cairo_translate(cr, w, 0);
        cairo_rotate(cr, M_PI / 2);
    }
    const Rgba grey = art.pal["lock"].darker(0.2), lit = art.pal["brass_light"];
    const int links = 3;
    for (int i = 0; i < links; ++i) {
        // Each link is 2 units wider than its step, so neighbours overlap like a chain. With a
        // length of 40 the step is 11.33 and the width 13.33: the links start at 3, 14.33 and
        // 25.67 and the last ends at 39.
        const double x = 3 + i * (len - 6) / links, lw = (len - 6) / links + 2;
        style::roundedRect(cr, x, 2, lw, thick - 4, (thick - 4) / 2);
        // In state 2 just the first link is lit, the left one or, after the turn, the top one.
        // That gives the chain a direction.
        const bool on = state == 1 || (state == 2 && i == 0);
        if (on) {
            style::glow(cr, x + lw / 2, thick / 2, lw * 0.8, lit.withAlpha(0.35));
            // The outline is laid again after the glow, so that the stroke below has its path
            // whatever the glow did with the current one.
            style::roundedRect(cr, x, 2, lw, thick - 4, (thick - 4) / 2);
        }
        style::setColour(cr, on ? lit : grey);
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// Uses the width for both directions, so the frame has to be square. The lit star has a glow
// behind it and a brass face; the unlit one is a dark, partly transparent shape that lets some of
// the background through.
void drawStar(cairo_t* cr, const Art& art, double w, bool on) {
    const double c = w / 2;
    if (on)
        style::glow(cr, c, c, c, art.pal["brass_light"].withAlpha(0.5));
    starPath(cr, c, c + 0.5, c * 0.92, c * 0.4, 5);
    if (on) {
        style::setBrass(cr, art, 0, 0, w, w);
        cairo_fill_preserve(cr);
    } else {
        cairo_set_source_rgba(cr, 0.15, 0.12, 0.1, 0.75);
        cairo_fill_preserve(cr);
    }
    // Both branches fill with the path preserved, so this outline serves either star.
    style::setColour(cr, art.pal["brass_dark"].darker(0.3));
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
}

// The emblem is cast to Rune without a check, so the caller must pass the number of an existing
// rune. At a width of 220 the pennants cover x 11 to 33 and 187 to 209.
void drawFlag(cairo_t* cr, const Art& art, double w, double h, const Rgba& colour, int emblem) {
    // Two pennants hanging from the top strip at its ends, clear of the title in the middle.
    for (double px : {22.0, w - 22}) {
        cairo_new_path(cr);
        cairo_move_to(cr, px - 11, 0);
        cairo_line_to(cr, px + 11, 0);
        cairo_line_to(cr, px + 11, h - 3);
        // The notch of the swallowtail: at a height of 40 the two points reach down to 37 while
        // the middle stops at 29.
        cairo_line_to(cr, px, h - 11);
        cairo_line_to(cr, px - 11, h - 3);
        cairo_close_path(cr);
        // The gradient is fixed to coordinates and not to the shape, so each pennant needs its
        // own. Dark sides with the light at 0.45 make the cloth look curved.
        cairo_pattern_t* p = cairo_pattern_create_linear(px - 11, 0, px + 11, 0);
        const Rgba hi = colour.lighter(0.25), lo = colour.darker(0.35);
        style::addStops(p, {{0, lo}, {0.45, hi}, {1, lo}});
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        // The context holds its own reference to the current source, so the local one can be
        // dropped as soon as nothing here uses the pointer any more.
        cairo_pattern_destroy(p);
        style::setColour(cr, art.pal["brass"]);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        carvedRune(cr, static_cast<Rune>(emblem), px, h * 0.45, 13, art.pal["brass_light"], 0.6);
    }
}

// Paints the stone arch first and the opening over it, then the joints. A locked gate has a black
// opening with a padlock and makes no use of glowColour.
void drawGate(cairo_t* cr, const Art& art, double w, double h, const Rgba& glowColour, bool locked) {
    // An arched doorway of stone with a glowing way through it.
    const double cx = w / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, 6, h - 3);
    cairo_line_to(cr, 6, h * 0.45);
    // With y growing downwards, the arc from pi to 2 pi passes over the top. Its radius of cx - 6
    // makes it meet both legs exactly, at x 6 and w - 6.
    cairo_arc(cr, cx, h * 0.45, cx - 6, M_PI, 2 * M_PI);
    cairo_line_to(cr, w - 6, h - 3);
    cairo_close_path(cr);
    const Rgba stone = art.pal["lock"];
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, h);
    const Rgba hi = stone.lighter(0.3), lo = stone.darker(0.5);
    style::addStops(p, {{0, hi}, {1, lo}});
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_source_rgba(cr, 0.1, 0.1, 0.1, 1);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // The opening.
    cairo_new_path(cr);
    cairo_move_to(cr, 15, h - 3);
    cairo_line_to(cr, 15, h * 0.5);
    // At 72 by 68 the opening has a radius of 21 against the outer 30, and its centre is at y 34
    // instead of 30.6. The stone is therefore 9 units thick at the sides and a little over 12 at
    // the crown.
    cairo_arc(cr, cx, h * 0.5, cx - 15, M_PI, 2 * M_PI);
    cairo_line_to(cr, w - 15, h - 3);
    cairo_close_path(cr);
    if (locked) {
        cairo_set_source_rgba(cr, 0.05, 0.05, 0.06, 1);
        cairo_fill(cr);
        padlock(cr, art, cx, h * 0.62, 24, false);
    } else {
        // The bright core sits lower than the centre of the outer circle, at 0.7 of the height
        // against 0.6, so the light seems to come from near the ground. Beyond the outer circle
        // cairo carries on with the last, dimmest colour.
        cairo_pattern_t* g = cairo_pattern_create_radial(cx, h * 0.7, 2, cx, h * 0.6, h * 0.5);
        const Rgba c = glowColour.lighter(0.6);
        style::addStops(g, {{0, Rgba{1, 1, 1}},
                            {0.3, c},
                            {1, Rgba{glowColour.r * 0.4, glowColour.g * 0.4, glowColour.b * 0.4}}});
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    // Joints of the arch stones.
    cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
    cairo_set_line_width(cr, 0.8);
    for (int i = 0; i <= 6; ++i) {
        // Seven joints, 30 degrees apart, from the left foot of the arch over the crown to the
        // right foot.
        const double a = M_PI + i * M_PI / 6;
        // The inner ends are placed around 0.47 of the height, between the centres of the two
        // arches. In a gate 68 high the crown joint starts at about y 11 while the opening begins
        // at 13, so it stays on the stone. The outer ends lie exactly on the outer arch.
        cairo_move_to(cr, cx + (cx - 15) * std::cos(a), h * 0.47 + (cx - 15) * std::sin(a));
        cairo_line_to(cr, cx + (cx - 6) * std::cos(a), h * 0.45 + (cx - 6) * std::sin(a));
    }
    cairo_stroke(cr);
}

// The stamp is drawn in three parts with the same ink, all turned together, and is then worn down
// by partly erasing spots of it.
void drawStamp(cairo_t* cr, const Art& art, const std::string& text, const Rgba& ink, double w, double h) {
    // An ink stamp in a double frame, slightly turned.
    cairo_save(cr);
    // Moving the centre to the origin, turning and moving back rotates the stamp about its own
    // middle. The angle is about 4.6 degrees against the clock; a bare rotation would swing it
    // around the top left corner.
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, -0.08);
    cairo_translate(cr, -w / 2, -h / 2);
    style::roundedRect(cr, 8, 8, w - 16, h - 16, 6);
    style::setColour(cr, ink.withAlpha(0.9));
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    style::roundedRect(cr, 13, 13, w - 26, h - 26, 4);
    // The inner frame changes the line width alone; the ink colour set for the outer frame is
    // still the source.
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    style::plainText(cr, art, text, w / 2, h / 2, 36, w - 36, ink.withAlpha(0.92), Face::Title);
    cairo_restore(cr);
    // Worn ink: knock holes out of the stamp.
    cairo_save(cr);
    // This operator takes away what is already there in proportion to the source's alpha and
    // ignores its colour. An alpha of 0.7 leaves 30 percent of the ink, so the spots look worn and
    // not punched through. It also erases any background, so the stamp needs a picture of its own.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    for (int i = 0; i < 60; ++i) {
        // The second argument tells the three noise values of a spot apart: 1 for x, 2 for y and 3
        // for the radius. With one value for all, the spots would line up on a diagonal.
        const double x = w * style::hashNoise(i, 1, 71), y = h * style::hashNoise(i, 2, 71);
        cairo_new_path(cr);
        cairo_arc(cr, x, y, 0.5 + 1.6 * style::hashNoise(i, 3, 71), 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.7);
        cairo_fill(cr);
    }
    // Brings back the normal operator; with the erasing one left in place, later drawing would
    // remove paint instead of adding it.
    cairo_restore(cr);
}

void drawLockHalf(cairo_t* cr, const Art& art, double w, double h, bool left) {
    // One half of a big padlock over the reward; the halves meet at the frame's inner edge.
    cairo_save(cr);
    // The clip is set before the shift below, so it stays on the frame's own rectangle for both
    // halves.
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_clip(cr);
    // The padlock is centred on x = w. The left frame thus shows its left half against the right
    // edge; the right frame moves everything by -w, which puts the centre on its left edge and
    // shows the other half. Both must use the same size, or the halves won't meet.
    cairo_translate(cr, left ? 0 : -w, 0);
    padlock(cr, art, w, h / 2, h, false);
    cairo_restore(cr);
}

void drawFinger(cairo_t* cr, const Art& art, double w, double h) {
    // A pointing hand in a leather glove; the finger tip is at (0.2 w, 0.2 h) from the top left.
    cairo_save(cr);
    const double tx = w * 0.2, ty = h * 0.2;
    // Makes the finger tip the origin, so the scaling and the turn below leave it in place. In a
    // frame of 56 by 64 that is the point (11.2, 12.8).
    cairo_translate(cr, tx, ty);
    cairo_scale(cr, 0.8, 0.8);
    // The hand is modelled pointing straight up with its body below the origin. Turning it by
    // about 34 degrees against the clock moves the body to the lower right, so the finger points
    // up and to the left.
    cairo_rotate(cr, -0.6);
    cairo_new_path(cr);
    style::roundedRect(cr, -5, -2, 10, 30, 5);  // the finger
    style::roundedRect(cr, -9, 20, 30, 30, 9);  // the hand
    style::roundedRect(cr, 5, 16, 8, 14, 4);    // knuckles
    style::roundedRect(cr, 12, 18, 8, 13, 4);
    style::roundedRect(cr, -16, 26, 11, 16, 5);  // the thumb
    // The five shapes overlap in one path. The winding rule fills their union, where the even-odd
    // rule would leave holes in the overlaps. The stroke still follows every outline, and the
    // inner lines separate the fingers.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    style::setColour(cr, art.pal["parchment_light"]);
    cairo_fill_preserve(cr);
    style::setColour(cr, art.pal["ink"]);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // Comes after the hand and overlaps its lower edge, at y 46 against the hand's end at 50, so
    // the hand seems to come out of the cuff.
    style::roundedRect(cr, -12, 46, 36, 10, 3);  // the cuff
    style::setColour(cr, art.pal["leather_light"]);
    cairo_fill_preserve(cr);
    style::setColour(cr, art.pal["brass"]);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// One path is stroked twice, first wide and dark, then narrower and green. The difference is the
// border: at a width of 24 the strokes are 5.28 and 2.88 wide, which leaves 1.2 of dark on each
// side.
void drawCheck(cairo_t* cr, const Art& art, double w, double h) {
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.18, h * 0.52);
    cairo_line_to(cr, w * 0.42, h * 0.78);
    cairo_line_to(cr, w * 0.86, h * 0.18);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    style::setColour(cr, art.pal["leather_dark"]);
    cairo_set_line_width(cr, w * 0.22);
    // Keeps the path for the second stroke; a plain cairo_stroke would clear it.
    cairo_stroke_preserve(cr);
    style::setColour(cr, art.pal["eiwaz"].lighter(0.2));
    cairo_set_line_width(cr, w * 0.12);
    cairo_stroke(cr);
}

void drawNote(cairo_t* cr, const Art& art, double w, double h) {
    const Rgba c = art.pal["parchment_light"];
    cairo_new_path(cr);
    cairo_arc(cr, w * 0.33, h * 0.72, w * 0.12, 0, 2 * M_PI);
    // Without a new sub-path cairo would join the two note heads with a line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, w * 0.7, h * 0.64, w * 0.12, 0, 2 * M_PI);
    style::setColour(cr, c);
    cairo_fill(cr);
    // Stem, beam and second stem are one open line that starts and ends at the height of the
    // heads' centres, so the stems grow out of the heads without a gap. The colour is still the
    // one set for the heads.
    cairo_move_to(cr, w * 0.43, h * 0.72);
    cairo_line_to(cr, w * 0.43, h * 0.25);
    cairo_line_to(cr, w * 0.8, h * 0.18);
    cairo_line_to(cr, w * 0.8, h * 0.64);
    cairo_set_line_width(cr, w * 0.07);
    cairo_stroke(cr);
}

void drawSpeaker(cairo_t* cr, const Art& art, double w, double h) {
    const Rgba c = art.pal["parchment_light"];
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.2, h * 0.4);
    cairo_line_to(cr, w * 0.33, h * 0.4);
    cairo_line_to(cr, w * 0.52, h * 0.24);
    cairo_line_to(cr, w * 0.52, h * 0.76);
    cairo_line_to(cr, w * 0.33, h * 0.6);
    cairo_line_to(cr, w * 0.2, h * 0.6);
    cairo_close_path(cr);
    style::setColour(cr, c);
    cairo_fill(cr);
    cairo_set_line_width(cr, w * 0.05);
    for (int i = 1; i <= 2; ++i) {
        cairo_new_path(cr);
        // Two sound waves around the middle of the cone's mouth, with radii of 0.16 and 0.28 of
        // the width, each reaching about 46 degrees up and down. The new path on every pass keeps
        // the arcs from being joined.
        cairo_arc(cr, w * 0.52, h * 0.5, w * 0.12 * i + 0.04 * w, -0.8, 0.8);
        cairo_stroke(cr);
    }
}

}  // namespace

// Draws one rounded corner of the box frame as a quarter disc. The band has a fixed width in
// pixels, so it is divided by the scale to get design units and covers fewer of them as the scale
// grows.
void drawBoxCorner(cairo_t* cr, const Art& art, BoxCorner corner, double size) {
    const double band = kBoxBandPixels / art.scale;
    // Nothing at scale 1, where the band starts at the frame's edge. At scale 2 it is a quarter of
    // kBoxBandPixels in design units, half of it in pixels. When size equals kBoxBandPixels, the
    // same margin is left on the opposite side, so the corner is centred in its frame.
    const double margin = kBoxBandPixels / 2 * (art.scale - 1) / art.scale;
    const bool left = corner == BoxCorner::TopLeft || corner == BoxCorner::BottomLeft;
    const bool top = corner == BoxCorner::TopLeft || corner == BoxCorner::TopRight;
    // A quarter disc around the band's inner corner.
    const double cx = left ? margin + band : size - margin - band;
    const double cy = top ? margin + band : size - margin - band;
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, band);
    // The disc's centre is the inner edge of the band and its rim the outer one, so the depths are
    // mirrored here.
    addBandStops(p, art, false);
    cairo_save(cr);
    // The clip cuts the full disc below down to the quarter that belongs to this corner. What lies
    // outside the arc stays untouched, and that makes the box corner round.
    cairo_rectangle(cr, left ? margin : cx, top ? margin : cy, band, band);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, band, 0, 2 * M_PI);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(p);
}

// Draws a straight piece of the band from the origin, so the caller has to move the context to
// where it belongs. The colours run across the band and stay the same along the length. outerFirst
// is true when the outer edge is at 0, as on a top or left side, and false for the opposite sides.
void drawBoxEdge(cairo_t* cr, const Art& art, bool horizontal, bool outerFirst, double length) {
    const double band = kBoxBandPixels / art.scale;
    cairo_pattern_t* p =
        horizontal ? cairo_pattern_create_linear(0, 0, 0, band) : cairo_pattern_create_linear(0, 0, band, 0);
    addBandStops(p, art, outerFirst);
    if (horizontal) {
        cairo_rectangle(cr, 0, 0, length, band);
    } else {
        cairo_rectangle(cr, 0, 0, band, length);
    }
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// The leather is first painted into a group and then laid down as one picture at 90 percent.
// Whatever layers it is made of, they fade together and don't show through each other.
void drawBoxMiddle(cairo_t* cr, const Art& art, double w, double h) {
    cairo_push_group(cr);
    style::leather(cr, art, 0, 0, w, h, 55);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.9);
}

// The panel ends higher than its shadow, so the button seems to stand out. At 150 by 34 the shadow
// reaches down to y 33.5 and the panel to 31. The corner radius and the last size handed to the
// panel follow the height, the latter never below 2: a height of 34 gives 2.72.
void drawButton(cairo_t* cr, const Art& art, double w, double h, uint32_t seed) {
    style::roundedRect(cr, 1.5, 2.5, w - 3, h - 3, h * 0.32);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
    cairo_fill(cr);
    style::leatherPanel(cr, art, 1, 1, w - 3, h - 4, h * 0.32, std::max(2.0, h * 0.08), seed);
}

// Appends to the list and leaves what is already in it. Sizes are design units, and each callback
// gets its own size back as w and h, so a frame can be resized here without touching most of its
// drawing.
void addMenuFrames(std::vector<FrameDef>& out) {
    out.push_back({"main_bg.png", 320, 480, [](cairo_t* cr, const Art& art, double w, double h) {
                       style::leather(cr, art, 0, 0, w, h, 3);
                       // The open book: a parchment page with the title above the buttons.
                       style::roundedRect(cr, 22, 58, w - 44, h - 96, 8);
                       // The shadow of the page. At 320 by 480 it is narrower than the page but
                       // ends at y 442 against the page's 436, so it shows as a strip 6 units high
                       // below it.
                       cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
                       cairo_fill(cr);
                       cairo_save(cr);
                       style::roundedRect(cr, 18, 52, w - 36, h - 96, 8);
                       cairo_clip(cr);
                       style::parchment(cr, art, 18, 52, w - 36, h - 96, 8);
                       cairo_restore(cr);
                       // A thin printed border, 8 units inside the page on all four sides.
                       style::roundedRect(cr, 26, 60, w - 52, h - 112, 5);
                       style::setColour(cr, art.pal["ink_faded"].withAlpha(0.6));
                       cairo_set_line_width(cr, 1.2);
                       cairo_stroke(cr);
                       // The title is a frame of its own that only the main menu shows.
                       // Brass corner protectors of the cover, each with a rivet.
                       for (int i = 0; i < 4; ++i) {
                           // The lowest bit of i picks the right side and the next one the bottom.
                           // The signs point from the corner into the picture, so one set of
                           // offsets serves all four: i = 3 starts at (w, h) with both signs at
                           // -1.
                           const double sx = i % 2 ? -1 : 1, sy = i / 2 ? -1 : 1;
                           const double x = i % 2 ? w : 0, y = i / 2 ? h : 0;
                           cairo_new_path(cr);
                           cairo_move_to(cr, x, y);
                           cairo_line_to(cr, x + sx * 34, y);
                           // The control points lie closer to the corner than the straight line
                           // between the ends, so the inner edge of the protector curves slightly
                           // inwards.
                           cairo_curve_to(cr, x + sx * 22, y + sy * 8, x + sx * 8, y + sy * 22, x,
                                          y + sy * 34);
                           cairo_close_path(cr);
                           style::setBrass(cr, art, x, y, x + sx * 34, y + sy * 34);
                           cairo_fill_preserve(cr);
                           style::setColour(cr, art.pal["brass_dark"]);
                           cairo_set_line_width(cr, 1);
                           cairo_stroke(cr);
                           cairo_new_path(cr);
                           cairo_arc(cr, x + sx * 9, y + sy * 9, 2.5, 0, 2 * M_PI);
                           style::setColour(cr, art.pal["brass_light"]);
                           cairo_fill_preserve(cr);
                           style::setColour(cr, art.pal["brass_dark"]);
                           cairo_stroke(cr);
                       }
                   }});
    out.push_back({"main_force.png", 300, 180,
                   [](cairo_t* cr, const Art& art, double w, double h) {
                       cairo_save(cr);
                       cairo_translate(cr, w / 2, h / 2);
                       // Squeezes the round glow into an ellipse that fits the frame: at 300 by
                       // 180 the factor is 0.6, and the radius of 150 becomes 90 in height.
                       cairo_scale(cr, 1.0, h / w);
                       style::glow(cr, 0, 0, w / 2, art.pal["brass_light"].withAlpha(0.9));
                       cairo_restore(cr);
                   },
                   true});
    // The tutorial list stacks these 37 apart and the main menu's version text ends at x 81, so the
    // button stays under 37 high and 158 wide.
    out.push_back({"main_button.png", 150, 34,
                   [](cairo_t* cr, const Art& art, double w, double h) { drawButton(cr, art, w, h, 401); }});
    out.push_back({"ui_button.png", 160, 40,
                   [](cairo_t* cr, const Art& art, double w, double h) { drawButton(cr, art, w, h, 402); }});
    out.push_back({"ui_button_02.png", 110, 38,
                   [](cairo_t* cr, const Art& art, double w, double h) { drawButton(cr, art, w, h, 403); }});
    // HINT and MENU flank the item buttons at x 50 and 272; the nearest items reach x 90 and 232.
    out.push_back({"ui_menuDefault.png", 80, 36,
                   [](cairo_t* cr, const Art& art, double w, double h) { drawButton(cr, art, w, h, 404); }});
    out.push_back({"Match_ItemLayer_buttonOn.png", 96, 36,
                   [](cairo_t* cr, const Art& art, double w, double h) { drawButton(cr, art, w, h, 405); }});
    out.push_back({"circle.png", 22, 22, [](cairo_t* cr, const Art& art, double w, double) {
                       cairo_new_path(cr);
                       cairo_arc(cr, w / 2, w / 2, w / 2 - 2, 0, 2 * M_PI);
                       style::setColour(cr, art.pal["leather_dark"]);
                       cairo_fill(cr);
                       style::brassRing(cr, art, w / 2, w / 2, w / 2 - 2, 2);
                   }});
    const std::pair<const char*, BoxCorner> corners[] = {{"box_ui_bg_01.png", BoxCorner::TopLeft},
                                                         {"box_ui_bg_03.png", BoxCorner::TopRight},
                                                         {"box_ui_bg_07.png", BoxCorner::BottomLeft},
                                                         {"box_ui_bg_09.png", BoxCorner::BottomRight}};
    for (const auto& [name, corner] : corners) {
        // The callback runs after the loop has ended, so it needs its own copy. A plain variable
        // is used because C++17 doesn't allow a structured binding to be captured.
        const BoxCorner c = corner;
        out.push_back({name, 8, 8,
                       [c](cairo_t* cr, const Art& art, double w, double) { drawBoxCorner(cr, art, c, w); }});
    }
    // Strips: the plain ones and one pair per mode.
    out.push_back({"ui_up.png", 320, 40, [](cairo_t* cr, const Art& art, double w, double h) {
                       drawStrip(cr, art, w, h, true, {0, 0, 0, 0}, 31);
                   }});
    out.push_back({"menu_ui_down.png", 320, 176, [](cairo_t* cr, const Art& art, double w, double h) {
                       drawStrip(cr, art, w, h, false, {0, 0, 0, 0}, 32);
                   }});
    const char* modes[] = {"easy", "normal", "hard"};
    for (int m = 0; m < 3; ++m) {
        // The seeds 33 to 35 here and 36 to 38 for the lower strips follow the 31 and 32 of the
        // plain ones, so each strip has a seed of its own.
        out.push_back({std::string(modes[m]) + "_ui_up.png", 320, 40,
                       [m](cairo_t* cr, const Art& art, double w, double h) {
                           drawStrip(cr, art, w, h, true, modeTint(art, m), 33 + m);
                       }});
        out.push_back({std::string(modes[m]) + "_ui_down.png", 320, 52,
                       [m](cairo_t* cr, const Art& art, double w, double h) {
                           drawStrip(cr, art, w, h, false, modeTint(art, m), 36 + m);
                       }});
        const char* flagColour[] = {"eiwaz", "laguz", "kenaz"};
        // A string and not a pointer into the local array, so the callback owns the colour's name.
        const std::string fc = flagColour[m];
        out.push_back({std::string(modes[m]) + "_flag.png", 220, 40,
                       [fc, m](cairo_t* cr, const Art& art, double w, double h) {
                           // The last argument is the rune on the pennants: 2 for easy, 0 for
                           // normal and 3 for hard.
                           drawFlag(cr, art, w, h, art.pal[fc].darker(0.2), m == 0 ? 2 : m == 1 ? 0 : 3);
                       }});
    }

    out.push_back({"back_button.png", 48, 40, [](cairo_t* cr, const Art& art, double w, double h) {
                       drawButton(cr, art, w, h, 406);
                       // Runs from right to left, so the arrow points back. The height of 0.47
                       // puts it on the middle of the button's face, which sits higher than the
                       // frame's middle because of the shadow below.
                       arrowPath(cr, w * 0.72, h * 0.47, w * 0.25, h * 0.47, 5, 8);
                       style::setBrass(cr, art, 0, 0, w, h);
                       cairo_fill(cr);
                   }});
    for (const char* name : {"options_button.png", "option_logo.png"}) {
        out.push_back({name, 44, 44, [](cairo_t* cr, const Art& art, double w, double h) {
                           drawIconButton(cr, art, w, h, 407);
                           drawGear(cr, art, w / 2, h / 2, w * 0.3);
                       }});
    }
    out.push_back({"info_logo.png", 40, 40, [](cairo_t* cr, const Art& art, double w, double h) {
                       drawIconButton(cr, art, w, h, 408);
                       style::titleText(cr, art, "i", w / 2, h / 2, 24, w);
                   }});
    out.push_back(
        {"facebook_logo.png", 40, 40, [](cairo_t* cr, const Art& art, double w, double h) {
             // A plain "share" mark: three joined knots.
             drawIconButton(cr, art, w, h, 409);
             const double pts[3][2] = {{w * 0.32, h * 0.5}, {w * 0.66, h * 0.3}, {w * 0.66, h * 0.7}};
             style::setColour(cr, art.pal["brass_light"]);
             cairo_set_line_width(cr, 2);
             // Starts at the upper right knot, goes through the left one and ends at the lower
             // right one, so a single line makes both connections. The knots are painted
             // afterwards and cover its ends.
             cairo_move_to(cr, pts[1][0], pts[1][1]);
             cairo_line_to(cr, pts[0][0], pts[0][1]);
             cairo_line_to(cr, pts[2][0], pts[2][1]);
             cairo_stroke(cr);
             for (const auto& p : pts) {
                 cairo_new_path(cr);
                 cairo_arc(cr, p[0], p[1], 4, 0, 2 * M_PI);
                 cairo_fill(cr);
             }
         }});

    // Mode selection gates.
    const std::pair<const char*, const char*> gates[] = {{"stage_easy_mode.png", "eiwaz"},
                                                         {"stage_normal_mode.png", "laguz"},
                                                         {"stage_hardl_mode.png", "kenaz"}};
    for (const auto& [name, colour] : gates) {
        // Copied into a string for the callback, which looks the colour up in the palette when it
        // draws.
        const std::string c = colour;
        out.push_back({name, 72, 68, [c](cairo_t* cr, const Art& art, double w, double h) {
                           drawGate(cr, art, w, h, art.pal[c], false);
                       }});
    }
    out.push_back({"stage_hard_lock.png", 72, 68, [](cairo_t* cr, const Art& art, double w, double h) {
                       drawGate(cr, art, w, h, art.pal["lock"], true);
                   }});

    // Stage maps.
    const std::pair<const char*, const char*> plates[] = {{"stage_easy.png", "eiwaz_dark"},
                                                          {"stage_normal.png", "laguz_dark"},
                                                          {"stage_hardl.png", "kenaz_dark"}};
    for (const auto& [name, colour] : plates) {
        const std::string c = colour;
        out.push_back({name, 62, 62, [c](cairo_t* cr, const Art& art, double w, double h) {
                           drawStagePlate(cr, art, w, h, art.pal[c].withAlpha(0.45));
                       }});
    }
    // The limit must match the 20 entries of kRomans, which is read at k - 1 without a check. More
    // stages need more numerals there first.
    for (int k = 1; k <= 20; ++k) {
        out.push_back({"stage_" + std::to_string(k) + ".png", 44, 44,
                       [k](cairo_t* cr, const Art& art, double w, double h) {
                           drawNumeral(cr, art, kRomans[k - 1], w, h);
                       }});
    }
    out.push_back({"stage_lock.png", 36, 36, [](cairo_t* cr, const Art& art, double w, double h) {
                       padlock(cr, art, w / 2, h / 2, w, false);
                   }});
    out.push_back({"item_icon_bg.png", 62, 62, [](cairo_t* cr, const Art& art, double w, double h) {
                       // A dark round well; its soft rim lets neighbours overlap on the item grid.
                       style::glow(cr, w / 2, h / 2, w / 2, {0, 0, 0, 0.55});
                       cairo_new_path(cr);
                       cairo_arc(cr, w / 2, h / 2, 23, 0, 2 * M_PI);
                       style::setColour(cr, art.pal["leather_dark"]);
                       cairo_fill(cr);
                       style::brassRing(cr, art, w / 2, h / 2, 23, 2);
                   }});
    const char* linkStates[] = {"", "_on1", "_on2"};
    // The index is also the state handed to drawLink: no suffix is the closed chain, _on1 is lit
    // at both ends and _on2 leads on. The horizontal and the vertical frame share the code and
    // differ in their size alone.
    for (int s = 0; s < 3; ++s) {
        out.push_back({std::string("stage_link_w") + linkStates[s] + ".png", 40, 12,
                       [s](cairo_t* cr, const Art& art, double w, double h) { drawLink(cr, art, w, h, s); }});
        out.push_back({std::string("stage_link_h") + linkStates[s] + ".png", 12, 40,
                       [s](cairo_t* cr, const Art& art, double w, double h) { drawLink(cr, art, w, h, s); }});
    }
    out.push_back({"star_on.png", 20, 20,
                   [](cairo_t* cr, const Art& art, double w, double) { drawStar(cr, art, w, true); }});
    out.push_back({"star_off.png", 20, 20,
                   [](cairo_t* cr, const Art& art, double w, double) { drawStar(cr, art, w, false); }});

    // Level preparation.
    out.push_back(
        {"item_slot.png", 264, 56, [](cairo_t* cr, const Art& art, double w, double h) {
             // The slot buttons sit 8 units below the tray's centre, so the sockets do too;
             // the band above them carries a brass rule.
             style::leatherPanel(cr, art, 0, 0, w, h, 10, 3, 601);
             // At a height of 56 the sockets are centred on y 36; with a radius of 19 they end at
             // 55, just inside the tray.
             const double socketY = h / 2 + 8;
             cairo_pattern_t* rule = cairo_pattern_create_linear(14, 0, w - 14, 0);
             const Rgba b = art.pal["brass"];
             style::addStops(rule, {{0, b.withAlpha(0)}, {0.5, b.withAlpha(0.9)}, {1, b.withAlpha(0)}});
             cairo_rectangle(cr, 14, 8, w - 28, 1.2);
             cairo_set_source(cr, rule);
             cairo_fill(cr);
             cairo_pattern_destroy(rule);
             for (int i = 0; i < 5; ++i) {
                 // Centres at 32, 82, 132, 182 and 232, symmetric about the middle of the 264 wide
                 // tray, with gaps of 12 between the sockets.
                 const double x = 32 + 50 * i;
                 cairo_new_path(cr);
                 cairo_arc(cr, x, socketY, 19, 0, 2 * M_PI);
                 cairo_set_source_rgba(cr, 0, 0, 0, 0.55);
                 cairo_fill(cr);
                 // The first socket gets a heavier ring than the other four, which sets it apart.
                 style::brassRing(cr, art, x, socketY, 19, i == 0 ? 2.5 : 1.5);
             }
         }});
    out.push_back({"line.png", 240, 6, [](cairo_t* cr, const Art& art, double w, double h) {
                       cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
                       const Rgba b = art.pal["brass"];
                       // The brass keeps its colour and changes its alpha alone, so the line fades
                       // out towards both ends on any background.
                       style::addStops(p, {{0, b.withAlpha(0)}, {0.5, b.withAlpha(1)}, {1, b.withAlpha(0)}});
                       cairo_rectangle(cr, 0, h / 2 - 1, w, 2);
                       cairo_set_source(cr, p);
                       cairo_fill(cr);
                       cairo_pattern_destroy(p);
                       starPath(cr, w / 2, h / 2, 3, 1.2, 4);
                       style::setColour(cr, art.pal["brass_light"]);
                       cairo_fill(cr);
                   }});
    out.push_back({"item_select.png", 56, 56, [](cairo_t* cr, const Art& art, double w, double) {
                       style::glow(cr, w / 2, w / 2, w / 2, art.pal["brass_light"].withAlpha(0.5));
                       cairo_new_path(cr);
                       cairo_arc(cr, w / 2, w / 2, w / 2 - 4, 0, 2 * M_PI);
                       style::setColour(cr, art.pal["brass_light"]);
                       cairo_set_line_width(cr, 2.5);
                       cairo_stroke(cr);
                   }});
    out.push_back({"item_lock.png", 18, 20, [](cairo_t* cr, const Art& art, double w, double h) {
                       padlock(cr, art, w / 2, h / 2, h, false);
                   }});

    // Result panel.
    out.push_back({"result_icon_bg.png", 72, 72, [](cairo_t* cr, const Art& art, double w, double h) {
                       style::glow(cr, w / 2, h / 2, w / 2, art.pal["brass_light"].withAlpha(0.45));
                       cairo_new_path(cr);
                       cairo_arc(cr, w / 2, h / 2, 28, 0, 2 * M_PI);
                       style::setColour(cr, art.pal["leather_dark"]);
                       cairo_fill(cr);
                       style::brassRing(cr, art, w / 2, h / 2, 28, 3);
                   }});
    // The two halves are 36 wide each and together cover 72 by 72, the size of the result icon's
    // background.
    out.push_back({"result_lock_1.png", 36, 72, [](cairo_t* cr, const Art& art, double w, double h) {
                       drawLockHalf(cr, art, w, h, true);
                   }});
    out.push_back({"result_lock_2.png", 36, 72, [](cairo_t* cr, const Art& art, double w, double h) {
                       drawLockHalf(cr, art, w, h, false);
                   }});
    out.push_back({"result_stage_clear.png", 220, 70, [](cairo_t* cr, const Art& art, double w, double h) {
                       drawStamp(cr, art, "Stage Clear", art.pal["eiwaz_dark"].lighter(0.1), w, h);
                   }});
    out.push_back({"result_game_over.png", 220, 70, [](cairo_t* cr, const Art& art, double w, double h) {
                       drawStamp(cr, art, "Game Over", art.pal["kenaz"].darker(0.1), w, h);
                   }});

    // Options.
    out.push_back({"options_check_box.png", 24, 24, [](cairo_t* cr, const Art& art, double w, double h) {
                       style::roundedRect(cr, 2, 2, w - 4, h - 4, 4);
                       style::setColour(cr, art.pal["leather_dark"]);
                       cairo_fill_preserve(cr);
                       style::setBrass(cr, art, 0, 0, w, h);
                       cairo_set_line_width(cr, 2);
                       cairo_stroke(cr);
                   }});
    out.push_back({"options_check.png", 24, 24,
                   [](cairo_t* cr, const Art& art, double w, double h) { drawCheck(cr, art, w, h); }});
    out.push_back({"options_music_icon.png", 36, 36, [](cairo_t* cr, const Art& art, double w, double h) {
                       drawIconButton(cr, art, w, h, 410);
                       drawNote(cr, art, w, h);
                   }});
    out.push_back({"sound_fx_icon.png", 36, 36, [](cairo_t* cr, const Art& art, double w, double h) {
                       drawIconButton(cr, art, w, h, 411);
                       drawSpeaker(cr, art, w, h);
                   }});
    out.push_back({"options_off_icon.png", 36, 36, [](cairo_t* cr, const Art& art, double w, double h) {
                       // A red bar across the icon it covers.
                       cairo_new_path(cr);
                       // A ring and the bar are stroked as one path; the move below starts a new
                       // piece, so no line joins them. At 36 units the radius is 15, the one
                       // drawIconButton uses for its brass ring at that size, so the red ring lies
                       // on the brass one.
                       cairo_arc(cr, w / 2, h / 2, w / 2 - 3, 0, 2 * M_PI);
                       cairo_move_to(cr, w * 0.2, h * 0.8);
                       cairo_line_to(cr, w * 0.8, h * 0.2);
                       cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                       style::setColour(cr, art.pal["kenaz"]);
                       cairo_set_line_width(cr, 3.2);
                       cairo_stroke(cr);
                   }});
    out.push_back({"options_gauge.png", 180, 14, [](cairo_t* cr, const Art& art, double w, double h) {
                       // A corner radius of half the track's height gives fully rounded ends.
                       style::roundedRect(cr, 1, 3, w - 2, h - 6, (h - 6) / 2);
                       cairo_set_source_rgba(cr, 0, 0, 0, 0.65);
                       cairo_fill_preserve(cr);
                       style::setBrass(cr, art, 0, 0, 0, h);
                       cairo_set_line_width(cr, 1.6);
                       cairo_stroke(cr);
                       // Nine marks split the track into tenths; the two ends need none. All are
                       // collected in one path and stroked together below.
                       for (int i = 1; i < 10; ++i) {
                           cairo_move_to(cr, w * i / 10, 5);
                           cairo_line_to(cr, w * i / 10, h - 5);
                       }
                       style::setColour(cr, art.pal["brass_mid"].withAlpha(0.7));
                       cairo_set_line_width(cr, 0.8);
                       cairo_stroke(cr);
                   }});
    out.push_back({"options_gauge_button.png", 22, 30, [](cairo_t* cr, const Art& art, double w, double h) {
                       style::glow(cr, w / 2, h / 2 + 1, w * 0.6, {0, 0, 0, 0.5});
                       style::brassPlate(cr, art, 3, 2, w - 6, h - 4, 5);
                       cairo_set_source_rgba(cr, 0, 0, 0, 0.4);
                       cairo_set_line_width(cr, 1);
                       // Three grip lines, 4 units apart around the middle of the knob: y 11, 15
                       // and 19 at a height of 30.
                       for (int i = -1; i <= 1; ++i) {
                           cairo_move_to(cr, 7, h / 2 + i * 4);
                           cairo_line_to(cr, w - 7, h / 2 + i * 4);
                       }
                       cairo_stroke(cr);
                   }});

    // Tutorial marks.
    out.push_back({"tutorial_finger.png", 56, 64,
                   [](cairo_t* cr, const Art& art, double w, double h) { drawFinger(cr, art, w, h); }});
    out.push_back({"tutorial_arrows.png", 72, 36, [](cairo_t* cr, const Art& art, double w, double h) {
                       // Two arrows pointing at each other: swap these two.
                       cairo_pattern_t* p = style::brassPattern(art, 0, 0, w, h);
                       // The upper arrow runs to the right and the lower one to the left, in two
                       // lanes at 0.32 and 0.68 of the height so that they don't touch.
                       for (int dir = 0; dir < 2; ++dir) {
                           const double y = dir ? h * 0.68 : h * 0.32;
                           if (dir) {
                               arrowPath(cr, w * 0.9, y, w * 0.1, y, 5, 8);
                           } else {
                               arrowPath(cr, w * 0.1, y, w * 0.9, y, 5, 8);
                           }
                           // Has to be set on each pass, because the dark outline colour replaces
                           // the brass as the source.
                           cairo_set_source(cr, p);
                           cairo_fill_preserve(cr);
                           style::setColour(cr, art.pal["leather_dark"]);
                           cairo_set_line_width(cr, 1.2);
                           cairo_stroke(cr);
                       }
                       // The pattern is shared by both arrows and released here, after the last
                       // use of the pointer.
                       cairo_pattern_destroy(p);
                   }});
    out.push_back({"hint_point.png", 30, 34, [](cairo_t* cr, const Art& art, double w, double h) {
                       // A marker pointing down at the spot below it.
                       arrowPath(cr, w / 2, 2, w / 2, h - 2, 9, 13);
                       style::glow(cr, w / 2, h / 2, w * 0.7, art.pal["brass_light"].withAlpha(0.3));
                       // Laid after the glow, so the arrow is painted over the light and the fill
                       // and the outline below have their path.
                       arrowPath(cr, w / 2, 2, w / 2, h - 2, 9, 13);
                       style::setBrass(cr, art, 0, 0, w, h);
                       cairo_fill_preserve(cr);
                       style::setColour(cr, art.pal["leather_dark"]);
                       cairo_set_line_width(cr, 1.3);
                       cairo_stroke(cr);
                   }});
    for (int on = 0; on < 2; ++on) {
        // The callback captures the loop value, so each of the two frames keeps its own look: a
        // bright colour with a glow behind it, or plain brass.
        out.push_back({on ? "tutorial_UI_Button_ON.png" : "tutorial_UI_Button.png", 32, 48,
                       [on](cairo_t* cr, const Art& art, double w, double h) {
                           // Points down; the tip is the bottom middle, where the game anchors it.
                           const Rgba c = on ? art.pal["daguz"].lighter(0.3) : art.pal["brass"];
                           if (on)
                               style::glow(cr, w / 2, h / 2, w * 0.8, c.withAlpha(0.55));
                           arrowPath(cr, w / 2, 2, w / 2, h - 1, 10, 14);
                           style::setColour(cr, c);
                           cairo_fill_preserve(cr);
                           style::setColour(cr, art.pal["leather_dark"]);
                           cairo_set_line_width(cr, 1.4);
                           cairo_stroke(cr);
                       }});
    }
}

}  // namespace assetgen
