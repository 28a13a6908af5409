/*
 * Lists and writes the pictures that are stored as files of their own: dialog backgrounds and box
 * parts, page backs, a particle, the rules pages, and the logo and help pages in several
 * languages. allPictures() only builds definitions, each pairing a name and size with a drawing
 * function; nothing is drawn until writePictures() runs those functions one by one and saves each
 * result as a PNG. The drawing functions work in design units, while the pixel scale comes from
 * the definition. Since drawing happens later, the lambdas must own the data they use.
 */
#include "Pictures.h"

#include <cairo.h>

#include <cmath>
#include <set>
#include <vector>

#include "ArtShared.h"
#include "Glyphs.h"
#include "Raster.h"
#include "SpriteSheet.h"

namespace assetgen {

namespace {

// In the order of the stone colour table, because drawRules() uses one index for both the stone
// and its name.
constexpr const char* kRuneNames[] = {"Daguz", "Laguz", "Eiwaz", "Kenaz", "Nautiz"};

void drawDim(cairo_t* cr, const Art& art, double w, double h) {
    // The dimming layer and dialog panel: dark leather, see-through, even enough to be cut anywhere.
    cairo_push_group(cr);
    style::leather(cr, art, 0, 0, w, h, 90);
    style::setColour(cr, art.pal["leather_dark"].withAlpha(0.6));
    cairo_paint(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.85);
}

void drawPageBack(cairo_t* cr, const Art& art, double w, double h) {
    // The back of a book page: parchment with the lines of the other side faintly showing through.
    style::parchment(cr, art, 0, 0, w, h, 140);
    const Rgba ink = art.pal["ink_faded"];
    style::setColour(cr, ink.withAlpha(0.08));
    // On a 480-unit page this runs from y = 60 to y = 428 in steps of 16, which makes 24 lines.
    for (double y = 60; y < h - 50; y += 16) {
        // The right end stays fixed at w - 45 and only the left end varies, like left-aligned text
        // seen from behind. With w = 320 the full length is 230, and a noise value of 0 gives 138.
        const double len = (w - 90) * (0.6 + 0.4 * style::hashNoise(static_cast<int>(y), 0, 5));
        style::roundedRect(cr, w - 45 - len, y, len, 3, 1.5);
        cairo_fill(cr);
    }
    cairo_pattern_t* fold = cairo_pattern_create_linear(0, 0, 30, 0);
    // Shadow of the fold along the left edge. A cairo gradient continues its last stop beyond its
    // end, here fully transparent, so painting the whole page darkens only the first 30 units.
    style::addStops(fold, {{0, Rgba{0, 0, 0, 0.35}}, {1, Rgba{0, 0, 0, 0}}});
    cairo_set_source(cr, fold);
    cairo_paint(cr);
    cairo_pattern_destroy(fold);
}

// Takes the width for both axes, so the picture must be square.
void drawParticle(cairo_t* cr, const Art&, double w, double) {
    style::glow(cr, w / 2, w / 2, w / 2, {1, 1, 1, 1});
}

void drawLogo(cairo_t* cr, const Art& art, double w, double h, Face face) {
    // The studio's seal: a wax disc with a quill pressed into it.
    const double c = w / 2, r = w / 2 - 3;
    style::glow(cr, c + 1, c + 2, r + 3, {0, 0, 0, 0.5});
    cairo_new_path(cr);
    for (int i = 0; i < 24; ++i) {
        // One point every 15 degrees, each pulled in by its own noise value, gives the disc the
        // uneven rim of pressed wax. After cairo_new_path the first cairo_line_to acts as a move,
        // so no spoke runs from the centre.
        const double a = i * 2 * M_PI / 24, rr = r * (0.94 + 0.06 * style::hashNoise(i, 0, 3));
        cairo_line_to(cr, c + rr * std::cos(a), c + rr * std::sin(a));
    }
    cairo_close_path(cr);
    // The inner circle sits up and to the left of the centre, which places the highlight there and
    // makes the disc look domed.
    cairo_pattern_t* wax = cairo_pattern_create_radial(c - r * 0.3, c - r * 0.3, 1, c, c, r);
    const Rgba red = art.pal["kenaz_dark"];
    const Rgba hi = red.lighter(0.35);
    style::addStops(wax, {{0, hi}, {1, Rgba{red.r * 0.7, red.g * 0.7, red.b * 0.7}}});
    cairo_set_source(cr, wax);
    cairo_fill(cr);
    cairo_pattern_destroy(wax);
    cairo_new_path(cr);
    cairo_arc(cr, c, c, r * 0.72, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The quill.
    cairo_save(cr);
    // From here to the restore the origin is the middle of the seal, tilted by about 40 degrees,
    // so the quill can be drawn as an upright, symmetrical shape.
    cairo_translate(cr, c, c);
    cairo_rotate(cr, -0.7);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, r * 0.62);
    cairo_curve_to(cr, r * 0.28, r * 0.1, r * 0.22, -r * 0.4, 0, -r * 0.62);
    cairo_curve_to(cr, -r * 0.22, -r * 0.4, -r * 0.28, r * 0.1, 0, r * 0.62);
    style::setColour(cr, art.pal["parchment_light"].withAlpha(0.9));
    cairo_fill(cr);
    // The fill above has consumed the vane's path, so this starts a new one. The shaft begins at
    // 0.7 r, a little beyond the vane's end at 0.62 r, and sticks out as the nib.
    cairo_move_to(cr, 0, r * 0.7);
    cairo_line_to(cr, 0, -r * 0.5);
    cairo_set_source_rgba(cr, 0.3, 0.1, 0.05, 1);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_restore(cr);
    // Drawn after the restore, so the lettering stays level. Its size and its distance from the
    // bottom are fixed units that do not grow with the seal: y is 45 on the 60-unit logo and 81 on
    // the 96-unit seal of the loading picture.
    style::plainText(cr, art, "QUILLFEN", c, h - 15, 6.5, w * 0.5, art.pal["parchment_light"], face);
}

void drawLoading(cairo_t* cr, const Art& art, double w, double h) {
    // What the desktop window shows while the game starts: the seal on smooth dark leather, with no
    // grain, so that the file stays small and decodes before anything else.
    cairo_pattern_t* light = cairo_pattern_create_radial(w / 2, h * 0.42, 10, w / 2, h / 2, h * 0.6);
    style::addStops(light, {{0, art.pal["leather"]}, {1, art.pal["leather_dark"]}});
    cairo_set_source(cr, light);
    cairo_paint(cr);
    cairo_pattern_destroy(light);
    const double seal = w * 0.3;
    cairo_save(cr);
    // drawLogo() draws from its own origin, so the origin moves to the seal's top left corner. On
    // a 320 x 480 page the seal is 96 wide and starts at (112, 153.6).
    cairo_translate(cr, (w - seal) / 2, h * 0.42 - seal / 2);
    drawLogo(cr, art, seal, seal, Face::Title);
    cairo_restore(cr);
    style::plainText(cr, art, "STONEWRIGHT", w / 2, h * 0.62, 22, w * 0.8, art.pal["parchment_light"],
                     Face::Title);
}

// Lays out a 320 x 480 design page on a picture of any size (the help pages are square pictures
// that the game stretches over the screen).
void designSpace(cairo_t* cr, double w, double h) {
    // A 512 x 512 picture gets factors of 1.6 across and about 1.07 down, so circles look squashed
    // in the file and become round again at 320 x 480. The scale is not undone here and stays in
    // force for the rest of the caller's drawing.
    cairo_scale(cr, w / 320, h / 480);
}

// Draws the frame shared by the help and rules pages: leather to the edges, a parchment sheet 14
// units inside it, the title and a thin rule. Callers must be in the 320 x 480 space of
// designSpace() already.
void bookPage(cairo_t* cr, const Art& art, const std::string& title, uint32_t seed, Face face = Face::Title) {
    style::leather(cr, art, 0, 0, 320, 480, seed);
    cairo_save(cr);
    style::roundedRect(cr, 14, 14, 292, 452, 8);
    // Keeps the parchment inside the rounded sheet; the restore below lifts the clip again before
    // the title is drawn.
    cairo_clip(cr);
    style::parchment(cr, art, 14, 14, 292, 452, seed + 1);
    cairo_restore(cr);
    style::titleText(cr, art, title, 160, 50, 30, 260, face);
    cairo_move_to(cr, 50, 74);
    cairo_line_to(cr, 270, 74);
    style::setColour(cr, art.pal["ink_faded"].withAlpha(0.6));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// The texts of a help page in one language, from the game's own string table.
struct HelpTexts {
    // The first page leaves hint and menu empty, and the second leaves stage and close empty,
    // since each page draws only its own.
    std::string title, hint, menu;
    std::string stage;               // the HUD's stage line of the small score panel
    std::string close;               // how to close the page, at its foot (the first page only)
    std::vector<std::string> notes;  // one per numbered mark
    Face face, titleFace;
};

// The same mark is drawn on the picture and beside its note, and the number is what links the two.
void badge(cairo_t* cr, const Art& art, double x, double y, int n) {
    cairo_new_path(cr);
    cairo_arc(cr, x, y, 8, 0, 2 * M_PI);
    style::setColour(cr, art.pal["leather_dark"]);
    cairo_fill(cr);
    style::brassRing(cr, art, x, y, 8, 2);
    style::plainText(cr, art, std::to_string(n), x, y, 11, 12, art.pal["brass_light"], Face::Sans);
}

// Page 1 explains the score panel; any other number gives the page about the buttons. Both then
// share the code that lays out the notes.
void drawHelp(cairo_t* cr, const Art& art, double w, double h, int page, const HelpTexts& texts) {
    designSpace(cr, w, h);
    bookPage(cr, art, texts.title, 500 + page, texts.titleFace);
    if (page == 1) {
        // A small copy of the score panel and a chance token, with numbered marks.
        style::leatherPanel(cr, art, 30, 92, 260, 54, 8, 3, 502);
        cairo_new_path(cr);
        cairo_arc(cr, 58, 119, 16, 0, 2 * M_PI);
        style::setColour(cr, art.pal["laguz_dark"]);
        cairo_fill(cr);
        style::brassRing(cr, art, 58, 119, 16, 3);
        style::plainText(cr, art, "12", 58, 119, 14, 24, {1, 1, 1, 1}, Face::Sans);
        style::roundedRect(cr, 96, 104, 150, 7, 3.5);
        style::setColour(cr, art.pal["daguz"]);
        cairo_fill(cr);
        style::roundedRect(cr, 96, 116, 110, 4, 2);
        style::setColour(cr, art.pal["ice_deep"]);
        cairo_fill(cr);
        style::plainText(cr, art, texts.stage, 160, 133, 11, 80, {1, 1, 1, 1}, texts.face);
        heartPath(cr, 150, 172, 18);
        style::setColour(cr, art.pal["kenaz"]);
        cairo_fill(cr);
        badge(cr, art, 40, 100, 1);
        badge(cr, art, 256, 106, 2);
        badge(cr, art, 216, 120, 3);
        badge(cr, art, 168, 168, 4);
    } else {
        const struct {
            // The centre of the button. Half its width of 76 is taken off below, so the two
            // buttons cover 24 to 100 and 220 to 296.
            double x;
            const std::string& text;
        } buttons[] = {{62, texts.hint}, {258, texts.menu}};
        for (const auto& b : buttons) {
            cairo_save(cr);
            cairo_translate(cr, b.x - 38, 108);
            drawButton(cr, art, 76, 34, 520);
            cairo_restore(cr);
            style::plainText(cr, art, b.text, b.x, 124, 14, 60, {1, 1, 1, 1}, texts.face);
        }
        // The four item buttons between them, as the bar shows them.
        const int items[] = {1, 4, 2, 5};
        // The x values are 118, 146, 174 and 202. They lie evenly around the page's middle at 160,
        // and the step equals the token size of 28.
        for (int i = 0; i < 4; ++i)
            drawItemToken(cr, art, items[i], 118 + 28 * i, 125, 28);
        badge(cr, art, 30, 104, 1);
        badge(cr, art, 290, 104, 2);
        badge(cr, art, 160, 150, 3);
    }
    double y = 200;
    // An empty note is skipped but still uses up its number, so the others keep matching the marks
    // above. If the second of four is empty, the list shows 1, 3 and 4.
    for (size_t i = 0; i < texts.notes.size(); ++i) {
        if (texts.notes[i].empty())
            continue;
        badge(cr, art, 38, y - 5, static_cast<int>(i) + 1);
        // The returned position carries the layout on, so a longer translation pushes the
        // following notes down; 12 units separate them.
        y = style::paragraph(cr, art, texts.notes[i], 54, y, 13, 236, art.pal["ink"], texts.face) + 12;
    }
    if (!texts.close.empty())
        style::plainText(cr, art, texts.close, 160, 448, 14, 250, art.pal["ink_faded"], texts.face);
}

// The page must be 1 to 4, as it indexes the titles directly; 4 is handled by the last branch.
void drawRules(cairo_t* cr, const Art& art, double w, double h, int page) {
    designSpace(cr, w, h);
    const Rgba ink = art.pal["ink"];
    const char* titles[] = {"The Runes", "Lines", "Spirits", "Ice and Items"};
    bookPage(cr, art, titles[page - 1], 600 + page);

    if (page == 1) {
        // Five columns 50 units apart, from 60 to 260, are centred on the page's middle at 160.
        for (int i = 0; i < 5; ++i) {
            drawRuneStone(cr, art, i, 60 + 50 * i, 118, 19);
            style::plainText(cr, art, kRuneNames[i], 60 + 50 * i, 152, 12, 48, ink, Face::Book);
        }
        style::paragraph(
            cr, art,
            "Five runes lie on a board of five columns and seven rows. Each has its colour and its "
            "own carved shape.\n\nTouch a stone, then one of its eight neighbours, to swap them. "
            "Every swap costs one spirit.",
            40, 200, 15, 240, ink, Face::Book);
    } else if (page == 2) {
        // Four stones of one colour, the shortest line the text describes. Their centres run from
        // 85 to 235, and the stroke drawn over them extends 15 units past each end.
        for (int i = 0; i < 4; ++i)
            drawRuneStone(cr, art, 3, 85 + 50 * i, 118, 19);
        cairo_move_to(cr, 70, 118);
        cairo_line_to(cr, 250, 118);
        style::setColour(cr, art.pal["brass_light"].withAlpha(0.7));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        style::paragraph(
            cr, art,
            "Four or more stones of one colour in a row, a column or a diagonal form a line. Lines "
            "crash, the stones above fall and new ones drop in.\n\nCrashed lines give mana. Fill the "
            "level's mana to clear it and earn gold. Several lines at once and cascades give more.",
            40, 180, 15, 240, ink, Face::Book);
    } else if (page == 3) {
        for (int k = 0; k < 5; ++k) {
            cairo_save(cr);
            cairo_translate(cr, 45 + 50 * k, 92);
            // The last argument climbs from 0.3 to 1.0 in steps of 0.175, one step for each wisp
            // after the first, and the two colours alternate.
            drawWisp(cr, art.pal[k % 2 ? "laguz" : "spirit"], 40, 44, 0.3 + 0.175 * k);
            cairo_restore(cr);
        }
        style::paragraph(
            cr, art,
            "After a move with lines, spirits settle on stones. A spirit fades as its five turns run "
            "out.\n\nCrash its stone in time to gather it and add it to your spirits. When your "
            "spirits run out, or no swap is left, the level is lost.",
            40, 180, 15, 240, ink, Face::Book);
    } else {
        cairo_save(cr);
        // The move and the scale bring the stone's (26, 26) to about (83, 117), close to the
        // middle of the ice square at (85, 119). The ice comes afterwards at 0.6 alpha, so the
        // stone shows through it.
        cairo_translate(cr, 60, 94);
        cairo_scale(cr, 0.9, 0.9);
        drawRuneStone(cr, art, 1, 26, 26, 20);
        cairo_restore(cr);
        style::roundedRect(cr, 64, 98, 42, 42, 8);
        style::setColour(cr, art.pal["ice"].withAlpha(0.6));
        cairo_fill(cr);
        // Items that shuffle, paint and crash stones.
        const int items[] = {1, 6, 2};
        for (int i = 0; i < 3; ++i)
            drawItemToken(cr, art, items[i], 170 + 40 * i, 118, 40);
        style::paragraph(
            cr, art,
            "Play past the level's move limit and an ice storm freezes stones.\n\nEvery cleared stage "
            "earns an item. Take up to four into a stage, paying gold for each; they shuffle, paint "
            "or crash stones, call spirits or double your mana.",
            40, 180, 15, 240, ink, Face::Book);
    }
}

}  // namespace

// Each entry gives the name, the size in pixels and then the size in design units. Both sizes need
// the same proportions, because writePictures() derives a single scale from the widths: 480 / 320
// and 720 / 480 are both 1.5.
std::vector<PictureDef> allPictures(const std::vector<StringTable>& tables) {
    std::vector<PictureDef> out;
    out.push_back({"ui_bg.png", 480, 720, 320, 480, drawDim});
    out.push_back({"loading.png", 320, 480, 320, 480, drawLoading});
    // The box's edges and middle: one picture each, long enough for every box the menus build.
    out.push_back({"box_ui_bg_02.png", 480, 12, 320, 8, [](cairo_t* cr, const Art& art, double w, double) {
                       drawBoxEdge(cr, art, true, true, w);
                   }});
    out.push_back({"box_ui_bg_08.png", 480, 12, 320, 8, [](cairo_t* cr, const Art& art, double w, double) {
                       drawBoxEdge(cr, art, true, false, w);
                   }});
    out.push_back({"box_ui_bg_04.png", 12, 720, 8, 480, [](cairo_t* cr, const Art& art, double, double h) {
                       drawBoxEdge(cr, art, false, true, h);
                   }});
    out.push_back({"box_ui_bg_06.png", 12, 720, 8, 480, [](cairo_t* cr, const Art& art, double, double h) {
                       drawBoxEdge(cr, art, false, false, h);
                   }});
    out.push_back({"box_ui_bg_05.png", 480, 720, 320, 480, drawBoxMiddle});
    out.push_back({"ui_page_back.png", 480, 720, 320, 480, drawPageBack});
    out.push_back({"m_page_back.png", 320, 480, 320, 480, drawPageBack});
    // Straight alpha: the snow draws it with the ordinary blend, where colour times alpha would give
    // grey flakes on the light page; the additive trails weight it by its alpha themselves.
    out.push_back({"particle_01.png", 64, 64, 64, 64, drawParticle});
    for (int page = 1; page <= 4; ++page) {
        // The page number is captured by value because the loop variable is gone by the time the
        // picture is drawn.
        out.push_back(
            {"intro_rules_page0" + std::to_string(page) + ".png", 480, 720, 320, 480,
             [page](cairo_t* cr, const Art& art, double w, double h) { drawRules(cr, art, w, h, page); }});
    }
    // Pictures named through the string tables: one file per distinct name, English first.
    std::vector<StringTable> sources = tables;
    // Without any table the logo and the help pages are still listed; every text lookup then
    // misses and gives an empty string.
    if (sources.empty())
        sources.push_back(StringTable{"en", {}});
    // Shared by the logos and the help pages. The first table that yields a file name decides its
    // language, and later tables with the same name add nothing, so the order of the tables
    // matters.
    std::set<std::string> named;
    for (const StringTable& table : sources) {
        // Compared as whole codes: another language that needs the Cjk face has to be added here.
        const bool cjk = table.language == "ko" || table.language == "ja" || table.language == "zh-Hans";
        const std::string logo = pictureNameFor(table, "zelLogo.png");
        if (named.insert(logo).second) {
            // The seal's lettering is the same in every language, so it keeps the Title face and
            // captures nothing from the table.
            out.push_back({logo, 90, 90, 60, 60, [](cairo_t* cr, const Art& art, double w, double h) {
                               drawLogo(cr, art, w, h, Face::Title);
                           }});
        }
        const auto text = [&table](const char* key) {
            const auto it = table.texts.find(key);
            return it == table.texts.end() ? std::string() : it->second;
        };
        const Face titleFace = cjk ? Face::Cjk : Face::Title;
        const Face bodyFace = cjk ? Face::Cjk : Face::Book;
        // The stage line as the HUD writes it ("STAGE %s-%d" filled with I and 1).
        std::string stage = text("STAGE %s-%d");
        // Each placeholder is searched for on its own, so a translation may put them in either
        // order. Only the first match is replaced, and 2 is the length of both. The plain text
        // "STAGE %s-%d" becomes "STAGE I-1".
        for (const auto& [from, to] : {std::pair<const char*, const char*>{"%s", "I"}, {"%d", "1"}}) {
            const size_t at = stage.find(from);
            if (at != std::string::npos)
                stage.replace(at, 2, to);
        }
        // The order of the notes must follow the numbers of the badges in drawHelp(): token, upper
        // bar, lower bar and heart on the first page; hint button, menu button and items on the
        // second.
        const HelpTexts pages[2] = {
            {text("tutorial_interface_head"),
             "",
             "",
             stage,
             text("Tap to continue"),
             {text("tutorial_interface_spirit"), text("tutorial_interface_score"),
              text("tutorial_interface_turn"), text("tutorial_interface_life")},
             bodyFace,
             titleFace},
            {text("tutorial_interface"),
             text("HINT"),
             text("MENU"),
             "",
             "",
             {text("tutorial_interface_hint"), text("tutorial_interface_menu"),
              text("tutorial_interface_items")},
             bodyFace,
             titleFace},
        };
        for (int page = 1; page <= 2; ++page) {
            const std::string key = "game_in_help_" + std::to_string(page) + ".png";
            const std::string name = pictureNameFor(table, key);
            if (!named.insert(name).second)
                continue;
            // A copy that the lambda then keeps for itself, because the pages array ends with this
            // round of the loop while the definition lives on.
            const HelpTexts texts = pages[page - 1];
            out.push_back(
                {name, 512, 512, 512, 512, [page, texts](cairo_t* cr, const Art& art, double w, double h) {
                     drawHelp(cr, art, w, h, page, texts);
                 }});
        }
    }
    return out;
}

// Stops at the first picture that cannot be written; files saved before it stay in the folder.
bool writePictures(const std::vector<PictureDef>& pictures, const Palette& pal, const Fonts& fonts,
                   const std::filesystem::path& dir, std::string& error) {
    for (const PictureDef& p : pictures) {
        const Image image =
            drawPicture(p.width, p.height, p.w, p.h, p.width / p.w, p.draw, p.glow, pal, fonts);
        if (!writePng(image.surface(), dir / p.name)) {
            error = "cannot write " + p.name;
            return false;
        }
    }
    return true;
}

}  // namespace assetgen
