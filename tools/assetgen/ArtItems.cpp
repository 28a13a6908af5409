// The ten item pictures in their three states (in use "_on", earned "_L", unavailable "_off"), the
// two instant items and the "+5" spirit picture.
#include <cairo.h>

#include <cmath>
#include <string>

#include "ArtShared.h"
#include "FrameCatalog.h"
#include "Glyphs.h"

namespace assetgen {

namespace {

// Paints the shop and item pictures on a 48 by 48 unit canvas and registers them as frames.
// addItemFrames pushes frame definitions whose closures run later, when a frame is rendered; those
// closures, and drawItemToken for callers that want a token inside another picture, hand a picture
// callback to drawToken. drawToken lays the leather disc, the picture and the brass ring in that
// order inside one cairo group, then fades and greys the result if the state asks for it. Pictures
// may leave line widths, caps and colours changed, because closing the group restores the cairo
// state.
constexpr double kItem = 48;

enum class State { On, Earned, Off };

// Three arcs of radius 10, 13.5 and 17 share one centre. Each sweeps 3 radians and starts half a
// radian further on than the one inside it, which makes them read as a swirl.
void wind(cairo_t* cr, const Art& art) {
    // Picture 1, the shuffle: a gust swirling around two stones.
    drawRuneStone(cr, art, 1, 18, 28, 7);
    drawRuneStone(cr, art, 3, 30, 20, 7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    style::setColour(cr, art.pal["spirit"]);
    cairo_set_line_width(cr, 2.2);
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        cairo_arc(cr, 24, 24, 10 + i * 3.5, -2.6 + i * 0.5, 0.4 + i * 0.5);
        cairo_stroke(cr);
    }
}

void hammer(cairo_t* cr, const Art& art) {
    // Picture 2, crash a stone: a hammer over a cracked stone.
    drawRuneStone(cr, art, 0, 20, 29, 9);
    cairo_save(cr);
    // From here the origin is the joint between handle and head, turned by 0.7 radians, about 40
    // degrees clockwise. The handle starts at y -2 and the head ends at y 0, so drawing the head
    // second hides the handle's top.
    cairo_translate(cr, 30, 18);
    cairo_rotate(cr, 0.7);
    style::roundedRect(cr, -2, -2, 4, 18, 1.5);
    style::setColour(cr, art.pal["leather_light"]);
    cairo_fill(cr);
    style::brassPlate(cr, art, -8, -8, 16, 8, 2);
    cairo_restore(cr);
    // The rotation is undone by now, so the crack is placed in item units, over the stone centred
    // on 20, 29.
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_set_line_width(cr, 1.2);
    cairo_move_to(cr, 16, 23);
    cairo_line_to(cr, 21, 28);
    cairo_line_to(cr, 18, 33);
    cairo_stroke(cr);
}

void twoSpirits(cairo_t* cr, const Art& art) {
    // Picture 3, two new spirits.
    cairo_save(cr);
    cairo_translate(cr, 6, 8);
    drawWisp(cr, art.pal["spirit"], 20, 24, 1);
    // Adds to the first translate, so the second wisp starts from 22, 14 and not from 16, 6.
    cairo_translate(cr, 16, 6);
    drawWisp(cr, art.pal["spirit"], 20, 24, 1);
    cairo_restore(cr);
    style::titleText(cr, art, "+2", 34, 38, 14, 20);
}

void gather(cairo_t* cr, const Art& art) {
    // Picture 4, gather every spirit: wisps spiralling into the centre.
    for (int i = 0; i < 4; ++i) {
        const double a = i * M_PI / 2 + 0.4;
        cairo_save(cr);
        // Subtracting 6 and 7, half of the 12 by 14 given to drawWisp, centres the wisp on a
        // circle of radius 13. For i = 0 the angle is 0.4 and the origin comes to about 30, 22.
        cairo_translate(cr, 24 + 13 * std::cos(a) - 6, 24 + 13 * std::sin(a) - 7);
        drawWisp(cr, art.pal["spirit"], 12, 14, 0.8);
        cairo_restore(cr);
    }
    style::glow(cr, 24, 24, 9, art.pal["spirit"].withAlpha(0.9));
}

void jump(cairo_t* cr, const Art& art) {
    // Picture 5, jump swap: two stones with an arching double arrow over a gap.
    drawRuneStone(cr, art, 2, 11, 32, 7);
    drawRuneStone(cr, art, 4, 37, 32, 7);
    cairo_new_path(cr);
    // Cairo's y axis points down, so going from 1.1 pi to 1.9 pi passes over the top, at y 19. The
    // two arrows below mirror each other about x 24: 31 and 35.5 against 17 and 12.5.
    cairo_arc(cr, 24, 32, 13, M_PI * 1.1, M_PI * 1.9);
    cairo_set_line_width(cr, 2.4);
    style::setColour(cr, art.pal["brass_light"]);
    cairo_stroke(cr);
    arrowPath(cr, 31, 21, 35.5, 24.5, 0.1, 3.5);
    cairo_fill(cr);
    arrowPath(cr, 17, 21, 12.5, 24.5, 0.1, 3.5);
    cairo_fill(cr);
}

void brush(cairo_t* cr, const Art& art) {
    // Picture 6, paint stones: a brush leaving a trail of three dabs of one colour.
    style::setColour(cr, art.pal["daguz"]);
    // Neighbouring dabs are about 8.2 units apart with a radius of 4.5, so they just touch and
    // form one trail.
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        cairo_arc(cr, 12 + i * 8, 36 - i * 2, 4.5, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_save(cr);
    // Local y runs down the brush: handle to 4, brass from 3 to 8, bristles to 17. Turned by 0.75
    // radians, the bristle tip lands near 21, 36, on the trail of dabs.
    cairo_translate(cr, 33, 24);
    cairo_rotate(cr, 0.75);
    style::roundedRect(cr, -2.2, -16, 4.4, 20, 2);
    style::setColour(cr, art.pal["leather_light"]);
    cairo_fill(cr);
    style::brassPlate(cr, art, -3, 3, 6, 5, 1);
    cairo_new_path(cr);
    cairo_move_to(cr, -3, 8);
    cairo_curve_to(cr, -3, 13, 0, 16, 0, 17);
    cairo_curve_to(cr, 0, 16, 3, 13, 3, 8);
    style::setColour(cr, art.pal["daguz"]);
    cairo_fill(cr);
    cairo_restore(cr);
}

void manaGem(cairo_t* cr, const Art& art, const std::string& label, const Rgba& c) {
    // Pictures 7 to 9, mana bonuses: a faceted mana gem with its bonus.
    cairo_new_path(cr);
    cairo_move_to(cr, 24, 7);
    cairo_line_to(cr, 36, 17);
    cairo_line_to(cr, 24, 36);
    cairo_line_to(cr, 12, 17);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(12, 7, 36, 36);
    const Rgba hi = c.lighter(0.6), lo = c.darker(0.4);
    style::addStops(p, {{0, hi}, {1, lo}});
    cairo_set_source(cr, p);
    // Keeps the outline for the dark stroke below. The pattern can be released right after, since
    // the context holds its own reference while it is the source.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_move_to(cr, 12, 17);
    cairo_line_to(cr, 36, 17);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    cairo_stroke(cr);
    style::titleText(cr, art, label, 24, 37, 15, 36);
}

void spiritTimes(cairo_t* cr, const Art& art) {
    // Picture 10, doubled life from spirits.
    cairo_save(cr);
    cairo_translate(cr, 10, 5);
    drawWisp(cr, art.pal["spirit"], 28, 30, 1);
    cairo_restore(cr);
    style::titleText(cr, art, "x2", 24, 37, 15, 30);
}

// Numbers are not checked: 10 and anything outside 1 to 9 gives the doubled spirit picture.
void drawItemArt(cairo_t* cr, const Art& art, int picture) {
    switch (picture) {
        case 1:
            wind(cr, art);
            break;
        case 2:
            hammer(cr, art);
            break;
        case 3:
            twoSpirits(cr, art);
            break;
        case 4:
            gather(cr, art);
            break;
        case 5:
            jump(cr, art);
            break;
        case 6:
            brush(cr, art);
            break;
        case 7:
            manaGem(cr, art, "+1", art.pal["laguz"].mix(art.pal["eiwaz"], 0.5));
            break;
        case 8:
            manaGem(cr, art, "+5", art.pal["daguz"]);
            break;
        case 9:
            manaGem(cr, art, "x2", art.pal["eiwaz"]);
            break;
        default:
            spiritTimes(cr, art);
            break;
    }
}

// A round token: leather inside a brass ring, the picture on it, greyed when unavailable.
void drawToken(cairo_t* cr, const Art& art, State state, const std::function<void(cairo_t*)>& picture) {
    const double c = kItem / 2;
    // Painted before the group opens, so the halo lies under the token and is not part of it.
    if (state == State::On)
        style::glow(cr, c, c, c, art.pal["brass_light"].withAlpha(0.5));
    // Collects the token as one picture. Fading each layer by itself would let the leather show
    // through the stone or gem on top of it.
    cairo_push_group(cr);
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_arc(cr, c, c, 20, 0, 2 * M_PI);
    cairo_clip(cr);
    style::leather(cr, art, 0, 0, kItem, kItem, 700);
    // Lifts the round clip before the picture is drawn, so labels and wisps may reach past the
    // leather disc.
    cairo_restore(cr);
    picture(cr);
    style::brassRing(cr, art, c, c, 20, state == State::Earned ? 2 : 3);
    cairo_pop_group_to_source(cr);
    if (state == State::Off) {
        cairo_paint_with_alpha(cr, 0.55);
        // Grey it: saturation comes from the source, so lay its luminosity over it.
        cairo_save(cr);
        // The grey source is opaque, so without this clip it would also fill the clear corners of
        // the frame. The radius 21.5 is the ring's 20 plus half its width of 3.
        cairo_new_path(cr);
        cairo_arc(cr, c, c, 21.5, 0, 2 * M_PI);
        cairo_clip(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_HSL_SATURATION);
        cairo_set_source_rgba(cr, 0.5, 0.5, 0.5, 1);
        cairo_paint(cr);
        cairo_restore(cr);
    } else {
        cairo_paint(cr);
    }
}

}  // namespace

// Centres a token of the given size on cx, cy in the caller's units. The translate has to come
// before the scale: at size 24 the origin moves by 12 caller units and the art then shrinks by
// half.
void drawItemToken(cairo_t* cr, const Art& art, int picture, double cx, double cy, double size) {
    cairo_save(cr);
    cairo_translate(cr, cx - size / 2, cy - size / 2);
    cairo_scale(cr, size / kItem, size / kItem);
    drawToken(cr, art, State::Earned, [&](cairo_t* c) { drawItemArt(c, art, picture); });
    cairo_restore(cr);
}

void addItemFrames(std::vector<FrameDef>& out) {
    const std::pair<const char*, State> states[] = {
        {"_on", State::On}, {"_L", State::Earned}, {"_off", State::Off}};
    for (int picture = 1; picture <= 10; ++picture) {
        for (const auto& [suffix, state] : states) {
            // A structured binding cannot be captured by a lambda before C++20, hence the copy. It
            // is captured by value because the closure outlives the loop.
            const State st = state;
            out.push_back({"citem" + std::to_string(picture) + suffix + ".png", kItem, kItem,
                           [picture, st](cairo_t* cr, const Art& art, double, double) {
                               drawToken(cr, art, st, [&](cairo_t* c) { drawItemArt(c, art, picture); });
                           }});
        }
    }
    // The instant items double or triple every charge; their "_off" pictures show one taken.
    const std::pair<const char*, const char*> instants[] = {{"shop_item_03", "x2"}, {"shop_item_08", "x3"}};
    for (const auto& [stem, label] : instants) {
        for (int off = 0; off < 2; ++off) {
            const std::string text = label;
            out.push_back({std::string(stem) + (off ? "_off" : "") + ".png", kItem, kItem,
                           [text, off](cairo_t* cr, const Art& art, double, double) {
                               drawToken(cr, art, off ? State::Off : State::On, [&](cairo_t* c) {
                                   // The plate spans 13 to 35 and 10 to 38, so its middle is 24,
                                   // 24, where the label goes.
                                   style::brassPlate(c, art, 13, 10, 22, 28, 4);
                                   style::plainText(c, art, text, 24, 24, 15, 20, art.pal["leather_dark"],
                                                    Face::Title);
                               });
                           }});
        }
    }
    // This picture has no token behind it, just the wisp and its label on a clear frame.
    out.push_back({"shop_item_01.png", kItem, kItem, [](cairo_t* cr, const Art& art, double, double) {
                       cairo_save(cr);
                       cairo_translate(cr, 6, 2);
                       drawWisp(cr, art.pal["spirit"], 36, 38, 1);
                       cairo_restore(cr);
                       style::titleText(cr, art, "+5", 24, 38, 20, 36);
                   }});
}

}  // namespace assetgen
