// The game screen: background, the three pages under the board, the score panel with its bars and
// mode words, chance icons, markers, hint arrows, sparkles, snow, the warning frame and the big
// picture texts.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "ArtShared.h"
#include "FrameCatalog.h"
#include "Glyphs.h"

namespace assetgen {

namespace {

// Cell centres of the board in a 320 x 480 picture (y down).
double cellX(int c) {
    return 52.0 * c + 71;
}
double cellY(int r) {
    return 53.0 * r + 83.5;
}

// The page the board lies on; `variant` 1..3 gives each its own ornament and stains.
void drawPage(cairo_t* cr, const Art& art, int variant) {
    const double x = 35, y = 46, w = 280, h = 392;
    cairo_save(cr);
    // Shadow of the page on the desk.
    style::roundedRect(cr, x + 2, y + 3, w, h, 6);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
    cairo_fill(cr);
    style::roundedRect(cr, x, y, w, h, 6);
    cairo_clip(cr);
    style::parchment(cr, art, x, y, w, h, 100 + variant * 17);
    const Rgba ink = art.pal["ink_faded"];
    // Ruled border.
    style::roundedRect(cr, x + 6, y + 6, w - 12, h - 12, 4);
    style::setColour(cr, ink.withAlpha(0.55));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    style::roundedRect(cr, x + 9, y + 9, w - 18, h - 18, 3);
    cairo_set_line_width(cr, 0.5);
    cairo_stroke(cr);
    // A faint ornament behind the board: a knot circle, a rune wheel or a compass rose.
    const double cx = 175, cy = 237.5;
    style::setColour(cr, ink.withAlpha(0.13));
    cairo_set_line_width(cr, 2);
    if (variant == 1) {
        for (int i = 0; i < 3; ++i) {
            cairo_new_path(cr);
            cairo_arc(cr, cx, cy, 60 + i * 28, 0, 2 * M_PI);
            cairo_stroke(cr);
        }
        for (int i = 0; i < 5; ++i) {
            inkRune(cr, static_cast<Rune>(i), cx + 102 * std::cos(i * 2 * M_PI / 5 - M_PI / 2),
                    cy + 102 * std::sin(i * 2 * M_PI / 5 - M_PI / 2), 26, ink.withAlpha(0.16));
        }
    } else if (variant == 2) {
        starPath(cr, cx, cy, 130, 40, 8);
        cairo_stroke(cr);
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, 40, 0, 2 * M_PI);
        cairo_stroke(cr);
    } else {
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            cairo_new_path(cr);
            cairo_arc(cr, cx + 55 * std::cos(a), cy + 55 * std::sin(a), 55, 0, 2 * M_PI);
            cairo_stroke(cr);
        }
    }
    // Pencilled guides of the 5 x 7 board.
    style::setColour(cr, ink.withAlpha(0.18));
    cairo_set_line_width(cr, 0.6);
    for (int c = 0; c < 5; ++c) {
        for (int r = 0; r < 7; ++r) {
            cairo_new_path(cr);
            cairo_arc(cr, cellX(c), cellY(r), 24, 0, 2 * M_PI);
            cairo_stroke(cr);
        }
    }
    // Corner flourishes.
    for (int i = 0; i < 4; ++i) {
        const double fx = i % 2 ? x + w - 16 : x + 16, fy = i / 2 ? y + h - 16 : y + 16;
        starPath(cr, fx, fy, 6, 2, 4);
        style::setColour(cr, ink.withAlpha(0.5));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void drawDesk(cairo_t* cr, const Art& art, double w, double h) {
    style::leather(cr, art, 0, 0, w, h, 7);
    // Tooled border lines and a vignette.
    cairo_save(cr);
    style::roundedRect(cr, 5, 5, w - 10, h - 10, 8);
    style::setColour(cr, art.pal["stitch"].withAlpha(0.35));
    const double dash[2] = {3, 2};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_pattern_t* v = cairo_pattern_create_radial(w / 2, h / 2, h * 0.3, w / 2, h / 2, h * 0.75);
    style::addStops(v, {{0, Rgba{0, 0, 0, 0}}, {1, Rgba{0, 0, 0, 0.6}}});
    cairo_set_source(cr, v);
    cairo_paint(cr);
    cairo_pattern_destroy(v);
}

// The score panel, 322 x 80, hanging from the top edge: bars near its top, labels lower down.
void drawScorePanel(cairo_t* cr, const Art& art, double w, double) {
    const double band = 54;
    const auto bandPath = [cr, w, band] {
        cairo_new_path(cr);
        cairo_move_to(cr, 0, -4);
        cairo_line_to(cr, w, -4);
        cairo_line_to(cr, w, band - 6);
        cairo_curve_to(cr, w - 4, band, w - 10, band, w - 16, band);
        cairo_line_to(cr, 16, band);
        cairo_curve_to(cr, 10, band, 4, band, 0, band - 6);
        cairo_close_path(cr);
    };
    cairo_save(cr);
    cairo_save(cr);
    cairo_translate(cr, 0, 3);
    bandPath();
    cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_save(cr);
    bandPath();
    cairo_clip(cr);
    style::leather(cr, art, 0, 0, w, band, 21);
    cairo_restore(cr);
    // A brass rim around the band, over a dark edge, so the panel stands off the desk behind it.
    bandPath();
    style::setColour(cr, art.pal["leather_dark"]);
    cairo_set_line_width(cr, 5);
    cairo_stroke_preserve(cr);
    style::setBrass(cr, art, 0, 0, w * 0.15, band);
    cairo_set_line_width(cr, 2.6);
    cairo_stroke(cr);
    for (double rx : {60.0, w - 60}) {
        cairo_new_path(cr);
        cairo_arc(cr, rx, band - 1.5, 2.2, 0, 2 * M_PI);
        style::setColour(cr, art.pal["brass_light"]);
        cairo_fill(cr);
    }
    // Grooves of the mana bar (11.5 from the top) and the ice bar (21 from the top).
    const double gx = 114, gw = 156;
    style::roundedRect(cr, gx, 7, gw, 9, 4);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
    cairo_fill_preserve(cr);
    style::setColour(cr, art.pal["brass_mid"]);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    style::roundedRect(cr, gx, 18, gw, 6, 3);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
    cairo_fill_preserve(cr);
    style::setColour(cr, art.pal["brass_mid"]);
    cairo_stroke(cr);
    // Recessed plaque for the stage name and the effect icons.
    style::roundedRect(cr, 74, 30, 176, 20, 5);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_fill(cr);
    // Mode plate socket at the right end.
    style::brassPlate(cr, art, 252, 29, 64, 22, 5);
    style::roundedRect(cr, 256, 32, 56, 16, 4);
    style::setColour(cr, art.pal["leather_dark"]);
    cairo_fill(cr);
    // The spirit medallion at the left end, centred where the counter sits.
    const double mx = 31, my = 44, mr = 19;
    style::glow(cr, mx, my, mr + 6, {0, 0, 0, 0.6});
    cairo_new_path(cr);
    cairo_arc(cr, mx, my, mr, 0, 2 * M_PI);
    cairo_pattern_t* inner = cairo_pattern_create_radial(mx, my - 4, 2, mx, my, mr);
    const Rgba sp = art.pal["spirit"], deep = art.pal["laguz_dark"];
    style::addStops(inner, {{0, Rgba{sp.r * 0.5, sp.g * 0.55, sp.b * 0.7}},
                            {1, Rgba{deep.r * 0.5, deep.g * 0.5, deep.b * 0.6}}});
    cairo_set_source(cr, inner);
    cairo_fill(cr);
    cairo_pattern_destroy(inner);
    style::brassRing(cr, art, mx, my, mr, 3.5);
    cairo_restore(cr);
}

void drawBar(cairo_t* cr, const Rgba& colour, double w, double h) {
    style::roundedRect(cr, 0, 0, w, h, h / 2);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    const Rgba hi = colour.lighter(0.6), lo = colour.darker(0.3);
    style::addStops(p, {{0, hi}, {0.5, colour}, {1, lo}});
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_rectangle(cr, 1, h * 0.2, w - 2, h * 0.18);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_fill(cr);
}

// The chance token: a red heart gem set in brass.
void drawLife(cairo_t* cr, const Art& art, double cx, double cy, double s, double crack) {
    style::glow(cr, cx, cy, s * 0.62, {0, 0, 0, 0.4});
    heartPath(cr, cx, cy + s * 0.03, s * 0.9);
    style::setBrass(cr, art, cx - s / 2, cy - s / 2, cx + s / 2, cy + s / 2);
    cairo_fill(cr);
    heartPath(cr, cx, cy + s * 0.02, s * 0.66);
    const Rgba red = art.pal["kenaz"];
    cairo_pattern_t* gem = cairo_pattern_create_radial(cx - s * 0.1, cy - s * 0.12, 0, cx, cy, s * 0.4);
    const Rgba hi = red.lighter(0.6);
    style::addStops(gem, {{0, hi}, {1, Rgba{red.r * 0.6, red.g * 0.3, red.b * 0.3}}});
    cairo_set_source(cr, gem);
    cairo_fill(cr);
    cairo_pattern_destroy(gem);
    if (crack > 0) {
        cairo_set_source_rgba(cr, 0.1, 0, 0, 1);
        cairo_set_line_width(cr, s * 0.05);
        cairo_move_to(cr, cx - s * 0.05, cy - s * 0.2);
        cairo_line_to(cr, cx + s * 0.05, cy - s * 0.05);
        cairo_line_to(cr, cx - s * 0.04, cy + s * 0.08);
        cairo_line_to(cr, cx + s * 0.03, cy + s * 0.25 * crack);
        cairo_stroke(cr);
    }
}

// The chance token breaking: it cracks, splits in two halves that fall apart, and fades.
void drawLifeBreak(cairo_t* cr, const Art& art, double w, double h, int k) {
    const double cx = w / 2, cy = h / 2, s = 26;
    if (k <= 3) {
        style::glow(cr, cx, cy, s * (0.5 + 0.1 * k), art.pal["kenaz"].lighter(0.5).withAlpha(0.25 * k));
        drawLife(cr, art, cx + (k % 2 ? 0.8 : -0.8), cy, s, k / 3.0);
        return;
    }
    const double t = (k - 3) / 9.0;
    for (int half = 0; half < 2; ++half) {
        cairo_save(cr);
        const double dir = half ? 1 : -1;
        cairo_translate(cr, dir * t * 9, t * t * 10);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, dir * t * 0.6);
        cairo_translate(cr, -cx, -cy);
        cairo_rectangle(cr, half ? cx : 0, 0, w / 2, h);
        cairo_clip(cr);
        cairo_push_group(cr);
        drawLife(cr, art, cx, cy, s, 1);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 1 - t);
        cairo_restore(cr);
    }
    for (int i = 0; i < 5; ++i) {
        const double a = i * 1.3 + 0.4, d = t * 16;
        cairo_new_path(cr);
        cairo_arc(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, 1.6 * (1 - t) + 0.3, 0, 2 * M_PI);
        style::setColour(cr, art.pal["kenaz"].lighter(0.3).withAlpha(1 - t));
        cairo_fill(cr);
    }
}

void drawSparkle(cairo_t* cr, const Rgba& colour, double w) {
    const double c = w / 2;
    style::glow(cr, c, c, c, colour.withAlpha(0.6));
    starPath(cr, c, c, c * 0.95, c * 0.16, 4);
    style::setColour(cr, colour.withAlpha(0.9));
    cairo_fill(cr);
    starPath(cr, c, c, c * 0.55, c * 0.1, 4);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_fill(cr);
}

// Frost and snow over a rectangle: a white drift along one side and ice crystals.
// Where a snow drift lies in its frame: along an edge from `from` to `to` (frame units along it),
// the edge `base` units into the frame across it, the snow `outer` units beyond the edge and up to
// `deep` units over the inside. `axis` 0 runs along x, 1 along y; `inward` is +1 or -1 (the side of
// the edge the board lies on, in frame coordinates).
struct Drift {
    int axis;
    double from, to, base, inward, outer, shallow, deep;
    uint32_t seed;
};

// A drift of packed snow: opaque white with a blue shade towards the edge it clings to, a bright
// rim along its bumpy free edge and a few glints. The frame around it stays clear, so the drift
// covers only the board's border and never the stones.
void drawSnow(cairo_t* cr, const Art& art, const Drift& d) {
    const Rgba snow = art.pal["snow"], ice = art.pal["ice"];
    auto point = [&](double t, double n) {
        const double across = d.base + d.inward * n;
        return d.axis == 0 ? std::pair{t, across} : std::pair{across, t};
    };
    // Rounded ends: the drift thins out to nothing over its last 14 units, on both sides of the edge.
    auto taper = [&](double t) {
        return std::sqrt(std::max(0.0, std::min({1.0, (t - d.from) / 14.0, (d.to - t) / 14.0})));
    };
    auto depth = [&](double t) {
        const double lump = style::valueNoise(t, 0.0, 16.0, d.seed);
        return taper(t) * (d.shallow + (d.deep - d.shallow) * lump);
    };
    const int steps = static_cast<int>((d.to - d.from) / 2.0) + 1;
    auto along = [&](int i) { return d.from + (d.to - d.from) * i / steps; };
    auto freeEdge = [&](double shrink) {
        for (int i = 0; i <= steps; ++i) {
            const double t = along(i);
            const auto [x, y] = point(t, depth(t) - shrink);
            if (i == 0) {
                cairo_move_to(cr, x, y);
            } else {
                cairo_line_to(cr, x, y);
            }
        }
    };
    cairo_save(cr);
    cairo_new_path(cr);
    freeEdge(0.0);
    for (int i = steps; i >= 0; --i) {
        const double t = along(i);
        const auto [x, y] = point(t, -d.outer * taper(t));
        cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    const auto [gx0, gy0] = point(d.from, -d.outer);
    const auto [gx1, gy1] = point(d.from, d.deep);
    cairo_pattern_t* p = cairo_pattern_create_linear(gx0, gy0, gx1, gy1);
    style::addStops(p, {{0, ice.mix(snow, 0.35)}, {0.45, snow.mix(ice, 0.15)}, {1, snow.lighter(0.4)}});
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_source_rgba(cr, ice.r, ice.g, ice.b, 0.9);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    // The lit crest just inside the free edge.
    cairo_new_path(cr);
    freeEdge(1.2);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_set_line_width(cr, 1.4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // Glints inside the drift.
    const int glints = static_cast<int>((d.to - d.from) / 24.0) + 1;
    for (int i = 0; i < glints; ++i) {
        const double t = d.from + (d.to - d.from) * style::hashNoise(i, 1, d.seed);
        const double n = (depth(t) - 2.0) * style::hashNoise(i, 2, d.seed);
        const auto [x, y] = point(t, std::max(0.0, n));
        const double r = 1.0 + 1.5 * style::hashNoise(i, 3, d.seed);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
        cairo_set_line_width(cr, 0.6);
        for (int a = 0; a < 3; ++a) {
            const double ang = a * M_PI / 3;
            cairo_move_to(cr, x - r * std::cos(ang), y - r * std::sin(ang));
            cairo_line_to(cr, x + r * std::cos(ang), y + r * std::sin(ang));
        }
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void drawHintArrow(cairo_t* cr, const Art& art, double w, double h, int k) {
    // The arrow stands on the bottom centre (the first cell) and points up at the neighbour; it
    // slides up and brightens over the four frames.
    const double lift = (k - 1) * 3.0;
    const Rgba gold = art.pal["brass_light"];
    cairo_save(cr);
    arrowPath(cr, w / 2, h - 6 - lift, w / 2, 6 + (3 - (k - 1)) * 1.0, 7, 11);
    style::glow(cr, w / 2, h / 2 - lift, w * 0.8, gold.withAlpha(0.15 + 0.08 * k));
    arrowPath(cr, w / 2, h - 6 - lift, w / 2, 6 + (3 - (k - 1)) * 1.0, 7, 11);
    style::setBrass(cr, art, 0, 0, w, h);
    cairo_fill_preserve(cr);
    style::setColour(cr, art.pal["leather_dark"]);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace

void addHudFrames(std::vector<FrameDef>& out) {
    out.push_back({"in_game_ui_bg.png", 320, 480, drawDesk});
    for (int v = 1; v <= 3; ++v) {
        out.push_back({numbered("ig_page_%02d.png", v), 320, 480,
                       [v](cairo_t* cr, const Art& art, double, double) { drawPage(cr, art, v); }, false,
                       true});
    }
    out.push_back({"in_game_ui_score.png", 322, 80, drawScorePanel});
    out.push_back({"in_game_ui_exp_bar.png", 150, 7, [](cairo_t* cr, const Art& art, double w, double h) {
                       drawBar(cr, art.pal["daguz"].mix(art.pal["eiwaz"], 0.3), w, h);
                   }});
    out.push_back({"in_game_ui_ice_bar.png", 150, 4, [](cairo_t* cr, const Art& art, double w, double h) {
                       drawBar(cr, art.pal["ice_deep"], w, h);
                   }});
    out.push_back({"spiritDown.png", 40, 40, [](cairo_t* cr, const Art& art, double w, double) {
                       const double c = w / 2;
                       cairo_new_path(cr);
                       cairo_arc(cr, c, c, c * 0.8, 0, 2 * M_PI);
                       style::setColour(cr, art.pal["kenaz"].withAlpha(0.9));
                       cairo_set_line_width(cr, 4);
                       cairo_stroke(cr);
                       style::glow(cr, c, c, c, art.pal["kenaz"].withAlpha(0.45));
                   }});
    // Drawn both normally and additively by the spirit counter's pop.
    out.push_back(
        {"spirit_09.png", 40, 40,
         [](cairo_t* cr, const Art& art, double w, double h) { drawWisp(cr, art.pal["spirit"], w, h, 1.0); },
         true});
    out.push_back({"life.png", 26, 26, [](cairo_t* cr, const Art& art, double w, double h) {
                       drawLife(cr, art, w / 2, h / 2, w, 0);
                   }});
    for (int k = 1; k <= 12; ++k) {
        out.push_back(
            {numbered("life_effect_%02d.png", k), 40, 40,
             [k](cairo_t* cr, const Art& art, double w, double h) { drawLifeBreak(cr, art, w, h, k); }});
    }
    out.push_back({"event_warningBox.png", 78, 116, [](cairo_t* cr, const Art& art, double w, double h) {
                       // A soft frame that is white at the edges and clear inside; the game tints it red.
                       const Rgba c = art.pal["warning"];
                       for (int i = 0; i < 10; ++i) {
                           const double inset = i * 1.2;
                           style::roundedRect(cr, inset, inset, w - 2 * inset, h - 2 * inset, 6);
                           style::setColour(cr, c.withAlpha(0.3 * (1 - i / 10.0)));
                           cairo_set_line_width(cr, 2.4);
                           cairo_stroke(cr);
                       }
                   }});
    out.push_back({"cursor.png", 60, 60, [](cairo_t* cr, const Art& art, double w, double h) {
                       style::glow(cr, w / 2, h / 2, w / 2, art.pal["brass_light"].withAlpha(0.35));
                       cairo_pattern_t* p = style::brassPattern(art, 0, 0, w, h);
                       for (int i = 0; i < 4; ++i) {
                           const double sx = i % 2 ? -1 : 1, sy = i / 2 ? -1 : 1;
                           const double x = i % 2 ? w - 2 : 2, y = i / 2 ? h - 2 : 2;
                           cairo_new_path(cr);
                           cairo_move_to(cr, x, y + sy * 16);
                           cairo_line_to(cr, x, y);
                           cairo_line_to(cr, x + sx * 16, y);
                           cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                           cairo_set_line_width(cr, 5);
                           style::setColour(cr, art.pal["leather_dark"]);
                           cairo_stroke_preserve(cr);
                           cairo_set_source(cr, p);
                           cairo_set_line_width(cr, 3);
                           cairo_stroke(cr);
                       }
                       cairo_pattern_destroy(p);
                   }});
    out.push_back({"select.png", 56, 56, [](cairo_t* cr, const Art&, double w, double) {
                       // White so the game can tint it; ticks make the turning visible.
                       const double c = w / 2;
                       cairo_new_path(cr);
                       cairo_arc(cr, c, c, c - 4, 0, 2 * M_PI);
                       cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
                       cairo_set_line_width(cr, 2.5);
                       cairo_stroke(cr);
                       for (int i = 0; i < 8; ++i) {
                           const double a = i * M_PI / 4;
                           cairo_move_to(cr, c + (c - 9) * std::cos(a), c + (c - 9) * std::sin(a));
                           cairo_line_to(cr, c + (c - 1) * std::cos(a), c + (c - 1) * std::sin(a));
                       }
                       cairo_set_line_width(cr, 2);
                       cairo_stroke(cr);
                   }});
    for (int k = 1; k <= 4; ++k) {
        out.push_back(
            {numbered("hint_point_%02d.png", k), 28, 56,
             [k](cairo_t* cr, const Art& art, double w, double h) { drawHintArrow(cr, art, w, h, k); }});
    }
    const char* sparkles[] = {"shining_y.png", "shining_b.png", "shining_g.png", "shining_r.png",
                              "shining_v.png"};
    for (int i = 0; i < 5; ++i) {
        out.push_back({sparkles[i], 24, 24,
                       [i](cairo_t* cr, const Art& art, double w, double) {
                           drawSparkle(cr, art.pal[stoneColour(i).palette].lighter(0.3), w);
                       },
                       true});
    }
    // The drifts are placed by the game at fixed points (the panel's rim, the board's left, bottom
    // and right borders); each picture keeps its snow on the border it is meant for and stays clear
    // over the stones and the texts. In frame units (y down): the panel's rim lies 34 down in
    // "snow_01.png"; the board's left edge 32 across "snow_02.png", its bottom edge 27 down in
    // "snow_03.png", its right edge at the right side of "snow_04.png". The left drift starts below
    // the spirit counter, which reaches down over the board's top corner.
    out.push_back({"snow_01.png", 322, 48, [](cairo_t* cr, const Art& art, double, double) {
                       drawSnow(cr, art, {0, 56, 318, 30, 1, 0, 3, 9, 61});
                   }});
    out.push_back({"snow_02.png", 60, 400, [](cairo_t* cr, const Art& art, double, double) {
                       drawSnow(cr, art, {1, 28, 397, 32, 1, 4, 3, 10, 62});
                   }});
    out.push_back({"snow_03.png", 320, 64, [](cairo_t* cr, const Art& art, double, double) {
                       drawSnow(cr, art, {0, 32, 315, 27, -1, 4, 3, 10, 63});
                   }});
    out.push_back({"snow_04.png", 60, 400, [](cairo_t* cr, const Art& art, double, double) {
                       drawSnow(cr, art, {1, 38, 400, 60, -1, 0, 3, 10, 64});
                   }});
}

}  // namespace assetgen
