// Word pictures of the sheets, in English and in every language whose table names its own copy.
#include "ArtWords.h"

#include <cairo.h>

#include <set>
#include <string>

#include "ArtShared.h"
#include "Style.h"

namespace assetgen {

namespace {

enum class WordKind { Title, Badge, Banner };

struct WordPicture {
    const char* frame;    // the English frame, also the key a table names its own frame under
    const char* english;  // the English lettering
    const char* wordKey;  // the table's key of the word a translated frame is lettered with
    double w, h;
    WordKind kind;
    const char* colour = "brass";  // badges only
};

constexpr WordPicture kWords[] = {
    {"stage_mode_txt.png", "Select Mode", "ModeSelect", 200, 30, WordKind::Title},
    {"stage_txt.png", "Stages", "title_stages", 160, 30, WordKind::Title},
    {"item_txt.png", "Items", "title_items", 160, 30, WordKind::Title},
    {"menu_txt.png", "Menu", "title_menu", 160, 30, WordKind::Title},
    {"options_txt.png", "Options", "title_options", 160, 30, WordKind::Title},
    {"score_txt.png", "Score", "Score", 160, 30, WordKind::Title},
    {"result_txt.png", "Result", "title_result", 160, 30, WordKind::Title},
    {"easy_font.png", "EASY", "Easy", 54, 15, WordKind::Badge, "eiwaz"},
    {"normal_font.png", "NORMAL", "Normal", 54, 15, WordKind::Badge, "brass"},
    {"hard_font.png", "HARD", "Hard", 54, 15, WordKind::Badge, "kenaz"},
    {"start.png", "Start!", "banner_start", 260, 84, WordKind::Banner},
    {"complete.png", "Complete!", "banner_complete", 260, 84, WordKind::Banner},
    {"no_spirit.png", "No Spirits!", "banner_noSpirit", 260, 84, WordKind::Banner},
};

// The badge's word in the mode's colour with a dark outline, as large as the frame allows.
void drawBadge(cairo_t* cr, const Art& art, const std::string& word, const Rgba& colour, double w, double h,
               Face face) {
    cairo_save(cr);
    cairo_text_extents_t e;
    const double size = style::fitText(cr, art, word, h * 0.85, w - 4, face, e);
    style::centredTextPath(cr, word, w / 2, h / 2, e);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.8);
    cairo_set_line_width(cr, size * 0.16);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    const Rgba hi = colour.lighter(0.55);
    style::addStops(p, {{0.2, hi}, {0.8, colour}});
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

FrameDef wordFrame(const WordPicture& picture, const std::string& name, const std::string& word, Face face) {
    const WordKind kind = picture.kind;
    const std::string colour = picture.colour;
    return {name, picture.w, picture.h,
            [kind, colour, word, face](cairo_t* cr, const Art& art, double w, double h) {
                switch (kind) {
                    case WordKind::Title:
                        // The frame sits 1 unit above the strip's centre and the screen edge cuts the
                        // strip's top, so the letters sit a little low to look centred on the strip.
                        style::titleText(cr, art, word, w / 2, h / 2 + 2.5, 22, w - 8, face);
                        break;
                    case WordKind::Badge:
                        drawBadge(cr, art, word, art.pal[colour], w, h, face);
                        break;
                    case WordKind::Banner:
                        // A soft dark ellipse behind the letters keeps them readable on any board.
                        cairo_save(cr);
                        cairo_translate(cr, w / 2, h / 2);
                        cairo_scale(cr, 1.0, h / w);
                        style::glow(cr, 0, 0, w / 2, {0, 0, 0, 0.4});
                        cairo_restore(cr);
                        style::titleText(cr, art, word, w / 2, h / 2, 52, w - 16, face);
                        break;
                }
            }};
}

}  // namespace

void addWordFrames(std::vector<FrameDef>& out) {
    for (const WordPicture& picture : kWords)
        out.push_back(wordFrame(picture, picture.frame, picture.english, Face::Title));
}

std::vector<FrameDef> wordSheetFrames(const std::vector<StringTable>& tables) {
    std::vector<FrameDef> out;
    // The game's name over the five runes, as the main menu's page shows it (the same in every
    // language: it is a name).
    out.push_back({"main_title.png", 260, 106, [](cairo_t* cr, const Art& art, double w, double) {
                       style::titleText(cr, art, "Stonewright", w / 2, 40, 46, w - 10);
                       for (int i = 0; i < 5; ++i) {
                           drawRuneStone(cr, art, i, 50 + 40 * i, 88, 14);
                       }
                   }});
    std::set<std::string> named;
    for (const WordPicture& picture : kWords)
        named.insert(picture.frame);
    for (const StringTable& table : tables) {
        for (const WordPicture& picture : kWords) {
            const std::string name = pictureNameFor(table, picture.frame);
            const auto word = table.texts.find(picture.wordKey);
            if (word == table.texts.end() || !named.insert(name).second)
                continue;
            out.push_back(wordFrame(picture, name, word->second, Face::Cjk));
        }
    }
    return out;
}

}  // namespace assetgen
