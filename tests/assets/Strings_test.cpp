// The four string tables: their line format, that every language carries every key with the same
// placeholders, and that the English table answers every key the game looks up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/core/Ref.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/TrueTypeFonts.h"
#include "engine/scene/Director.h"
#include "engine/scene/TextLabel.h"

namespace {

namespace fs = std::filesystem;

// Tables and the required key list come from the source tree, while pictures and fonts are taken
// from the generated tree below, so the string tests check the files as they are edited and not a
// copy.
fs::path sourceStringDir() {
    return fs::path(SW_SOURCE_ASSET_DIR) / "strings";
}
fs::path generatedAssetDir() {
    return fs::path(SW_TEST_ASSET_DIR);
}

// The English table has to stay first, because english() simply returns the front of the loaded
// list.
const std::vector<std::string> kTables = {"string_en.lng", "string_ko.lng", "string_ja.lng",
                                          "string_zh-Hans.lng"};

// Binary mode keeps carriage returns in the result, so loadTable can report them. A file that
// cannot be opened gives an empty string, the same as an empty file, and callers have to treat
// both alike.
std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// One parsed line. The line number counts from 1 and serves the failure messages.
struct Entry {
    std::string key;
    std::string value;
    int line;
};

// The same content in two shapes. The entries keep file order and repeated keys, which suits
// checks that name a line, while texts holds one value per key for lookups. When a key is
// repeated, texts keeps the value that came first.
struct Table {
    std::string file;
    std::vector<Entry> entries;
    std::map<std::string, std::string> texts;
    std::vector<std::string> problems;  // format faults, with their line numbers
};

// Walks the bytes one character at a time: the lead byte tells how many continuation bytes follow,
// and they must match 10xxxxxx. For 0xE3, c >> 4 is 0xE, so extra is 2 and i moves on by 3. A
// continuation byte in lead position gives -1 and fails.
bool validUtf8(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // The last continuation byte sits at i + extra, so that index must lie inside the string.
        // This rejects a character cut off at the end of the file and keeps the loop below from
        // reading past it.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size())
            return false;
        for (int k = 1; k <= extra; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        }
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

// Reads a table the way the game does (key, "||", value per line) but also records every line that
// the game would read differently from what its author meant.
Table loadTable(const std::string& file) {
    // Faults are collected rather than asserted here, because the table is loaded once for all
    // tests. One run can then list the faults of all tables, and the tests on keys and widths
    // still work on the lines that parsed.
    Table t;
    t.file = file;
    const std::string bytes = readBytes(sourceStringDir() / file);
    if (bytes.empty()) {
        t.problems.push_back("file is missing or empty");
        return t;
    }
    if (bytes.back() != '\n')
        t.problems.push_back("last line has no line feed");
    if (!validUtf8(bytes))
        t.problems.push_back("not valid UTF-8");
    std::istringstream in(bytes);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::string where = "line " + std::to_string(number) + ": ";
        // getline removes only the line feed, so the carriage return of a CRLF ending is still in
        // the line and is found here.
        if (line.find('\r') != std::string::npos || line.find('\0') != std::string::npos) {
            t.problems.push_back(where + "carriage return or zero byte");
        }
        if (line.size() > 1022)
            t.problems.push_back(where + "longer than 1022 bytes");
        // The first "||" splits the line. A blank line has none and is reported too. Lines without
        // a key are left out of entries and texts, so later tests see such a key as lacking.
        const std::size_t bars = line.find("||");
        if (bars == std::string::npos || bars == 0) {
            t.problems.push_back(where + "no key before \"||\"");
            continue;
        }
        // For "HINT||Hint", bars is 4 and the value starts at 6. When the bars end the line,
        // substr starts exactly at the end and gives an empty value, which is reported below.
        Entry e{line.substr(0, bars), line.substr(bars + 2), number};
        // The split took the first "||", so a third bar lands in the value: "a|||b" gives the key
        // "a" and the value "|b". A single bar before the split stays in the key. Both are caught
        // here.
        if (e.key.find('|') != std::string::npos || e.value.find('|') != std::string::npos) {
            t.problems.push_back(where + "stray '|'");
        }
        if (e.key.size() > 511 || e.value.size() > 511)
            t.problems.push_back(where + "longer than 511 bytes");
        if (e.value.empty())
            t.problems.push_back(where + "empty value");
        // Each step moves two characters on, past the backslash and the one after it, so an escape
        // is judged once. A backslash at the very end of the value is a fault as well, and find
        // returns npos when p + 2 lies beyond the end.
        for (std::size_t p = e.value.find('\\'); p != std::string::npos; p = e.value.find('\\', p + 2)) {
            if (p + 1 >= e.value.size() || e.value[p + 1] != 'n') {
                t.problems.push_back(where + "backslash that is not a line break");
            }
        }
        // emplace leaves an existing key untouched, so the first value wins in texts. The repeated
        // line still goes into entries.
        if (!t.texts.emplace(e.key, e.value).second)
            t.problems.push_back(where + "duplicate key " + e.key);
        // The move has to come last, since the checks and the map insertion above still read the
        // key and value.
        t.entries.push_back(std::move(e));
    }
    return t;
}

// The function-local static is filled on the first call and shared by the tests after that. The
// returned references stay valid for the rest of the run, which english() relies on.
const std::vector<Table>& tables() {
    static const std::vector<Table> loaded = [] {
        std::vector<Table> v;
        for (const std::string& f : kTables)
            v.push_back(loadTable(f));
        return v;
    }();
    return loaded;
}

const Table& english() {
    return tables().front();
}

// The printf conversions of a text in order ("%s", "%d", "%9s" ...); "%%" is a literal.
std::vector<std::string> placeholders(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%')
            continue;
        std::size_t j = i + 1;
        // Skips flags, width and precision up to the conversion letter. A space counts as a flag,
        // so an unescaped "100% sure" is read as the conversion "% s"; a literal percent sign has
        // to be written "%%".
        while (j < text.size() && std::string("-+ #0123456789.").find(text[j]) != std::string::npos)
            ++j;
        // Setting i to the second percent sign lets the loop step past it. Otherwise it would be
        // taken as the start of a new conversion.
        if (j < text.size() && text[j] == '%') {
            i = j;
            continue;
        }
        // A percent sign with no letter after it is kept with the rest of the text. It then shows
        // up as a mismatch against the key and does not vanish.
        out.push_back(j < text.size() ? text.substr(i, j - i + 1) : text.substr(i));
        i = j;
    }
    return out;
}

// Turns a list into one string so that a failed comparison prints both sides readably. A space
// follows each item, including the last, which is why the expected strings in the scanner test end
// in one.
std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& x : v)
        s += x + " ";
    return s;
}

// Rough width in columns: wide (CJK, Hangul) characters count two, everything else one.
int displayColumns(const std::string& text) {
    int columns = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The width is judged by encoded length alone: three and four byte characters count two
        // columns, shorter ones count one. "HINT" gives 4, and two Hangul syllables, six bytes,
        // also give 4. Three-byte punctuation counts as wide too.
        const std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 4;
        columns += len >= 3 ? 2 : 1;
        i += len;
    }
    return columns;
}

TEST(StringTables, EveryLineIsOneKeyAndOneValue) {
    for (const Table& t : tables()) {
        EXPECT_FALSE(t.entries.empty()) << t.file;
        for (const std::string& problem : t.problems)
            ADD_FAILURE() << t.file << ": " << problem;
    }
}

// Compares in both directions, so a key added to one language only fails whichever table got it.
// The English table is compared with itself as well, which passes by definition.
TEST(StringTables, EveryLanguageHasExactlyTheEnglishKeys) {
    for (const Table& t : tables()) {
        for (const auto& [key, value] : english().texts) {
            EXPECT_TRUE(t.texts.count(key)) << t.file << " lacks " << key;
        }
        for (const auto& [key, value] : t.texts) {
            EXPECT_TRUE(english().texts.count(key)) << t.file << " has a key English lacks: " << key;
        }
    }
}

// The game fills a text with the arguments its key names, so every translation must take the same
// conversions in the same order; keys without conversions take none.
TEST(StringTables, PlaceholdersMatchTheKeyInEveryLanguage) {
    // Goes through entries rather than texts, so a repeated key has each of its lines checked and
    // the message can name the line.
    for (const Table& t : tables()) {
        for (const Entry& e : t.entries) {
            const std::vector<std::string> expected = placeholders(e.key);
            EXPECT_EQ(joined(placeholders(e.value)), joined(expected))
                << t.file << " line " << e.line << " (" << e.key << ")";
        }
    }
}

TEST(StringTables, PlaceholderScannerSeesOrderAndWidths) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // Pins the scanner that the test above depends on: a width stays part of the conversion, "%%"
    // yields nothing, neighbouring conversions are kept apart, and a dangling percent sign is
    // reported as itself.
    const Case cases[] = {
        {"Best Stage = %s - %d", "%s %d "},
        {"cost %9s G", "%9s "},
        {"100%% sure", ""},
        {"%d/%d", "%d %d "},
        {"ends with %", "% "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(joined(placeholders(c.text)), c.expected) << c.text;
}

// Reads one key per line and skips blank lines and lines starting with '#'. A missing file gives
// an empty list, so the caller has to check the size.
std::vector<std::string> requiredKeys() {
    std::vector<std::string> keys;
    std::istringstream in(readBytes(sourceStringDir() / "required_keys.txt"));
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] != '#')
            keys.push_back(line);
    }
    return keys;
}

TEST(StringTables, EnglishAnswersEveryKeyTheGameAsksForAndNoOther) {
    const std::vector<std::string> required = requiredKeys();
    // Stops here when the list is missing or cut short. With an empty list the loop over required
    // keys would pass without checking anything.
    ASSERT_GT(required.size(), 100u);
    const std::set<std::string> asked(required.begin(), required.end());
    EXPECT_EQ(asked.size(), required.size()) << "required_keys.txt lists a key twice";
    for (const std::string& key : required)
        EXPECT_TRUE(english().texts.count(key)) << "missing " << key;
    // The reverse direction: a key that is in the table but not on the list fails, so a new text
    // needs a line in required_keys.txt as well.
    for (const auto& [key, value] : english().texts) {
        EXPECT_TRUE(asked.count(key)) << "no screen asks for " << key;
    }
}

// A player of another language reads every text the game asks for in that language: no key is left
// with its English text, but for words that language writes the English way.
TEST(StringTables, EveryAskedTextIsTranslated) {
    const std::set<std::pair<std::string, std::string>> sameAsEnglish = {
        {"string_ja.lng", "OK"},  // Japanese dialogs answer "OK" too
    };
    const std::vector<std::string> required = requiredKeys();
    for (const Table& t : tables()) {
        if (&t == &english())
            continue;
        for (const std::string& key : required) {
            const auto it = t.texts.find(key);
            const auto en = english().texts.find(key);
            if (it == t.texts.end() || en == english().texts.end())
                continue;  // reported by the key tests
            if (it->second == en->second) {
                EXPECT_TRUE(sameAsEnglish.count({t.file, en->second}))
                    << t.file << ": " << key << " is English";
            }
        }
    }
}

// Sentence keys are the English text itself, and the English table gives them back unchanged.
TEST(StringTables, EnglishSentenceKeysAreTheirOwnText) {
    for (const char* key : {"Do you really quit ?", "Do you really want to restart ?",
                            "%dG more gold is needed to buy items.", "Unlock: Stage %s Cleared!",
                            "UnLock: Normal Cleared", "Best Stage = %s - %d", "%s - %d  completed.",
                            "( easymode : never played! )", "Never Played!", "Average Score/Move = %d"}) {
        // The lookup is exact to the byte, so the two spaces before "completed." and the space
        // before a question mark belong to the key. The assertion below stops before the end
        // iterator could be dereferenced.
        const auto it = english().texts.find(key);
        ASSERT_NE(it, english().texts.end()) << key;
        EXPECT_EQ(it->second, key);
    }
}

// Keys named after a picture give, per language, the file or sheet frame the screen then loads; it
// must exist.
TEST(StringTables, PictureKeysNameGeneratedPictures) {
    const std::string sheets =
        readBytes(generatedAssetDir() / "imgAll.plist") + readBytes(generatedAssetDir() / "wordsAll.plist");
    for (const Table& t : tables()) {
        for (const auto& [key, value] : t.texts) {
            if (key.size() < 4 || key.compare(key.size() - 4, 4, ".png") != 0)
                continue;
            EXPECT_EQ(value.find('/'), std::string::npos) << t.file << ": " << value;
            EXPECT_TRUE(value.size() > 4 && value.compare(value.size() - 4, 4, ".png") == 0)
                << t.file << ": " << value;
            EXPECT_TRUE(fs::is_regular_file(generatedAssetDir() / value) ||
                        sheets.find("<key>" + value + "</key>") != std::string::npos)
                << t.file << ": " << key << " names " << value << ", which the asset tree lacks";
        }
    }
}

// Short captions sit in fixed boxes: a button, a tab, a one-line popup. Wide characters count double.
TEST(StringTables, ShortCaptionsFitTheirBoxes) {
    struct Box {
        std::vector<std::string> keys;
        int columns;
    };
    std::vector<Box> boxes = {
        {{"HINT", "MENU", "tutorial_btn_Exit", "tutorial_btn_Ok", "tutorial_btn_Next"}, 12},
        {{"Easy", "Normal", "Hard", "Continue", "Play", "Score", "tutorial_text", "GamePlay", "Restart",
          "Main Menu", "NextLevel", "Retry", "NextStage", "ModeSelect", "NextEnd", "Leaderboards"},
         14},
        {{"tutorial_Help_touch", "tutorial_Help_touchDrag", "tutorial_Help_spiritStone"}, 12},
    };
    // The popup captions are ten numbered keys, so they are generated. The box is copied into the
    // list only after its keys are complete.
    Box popup{{}, 16};
    for (int i = 0; i < 10; ++i)
        popup.keys.push_back("ItemShortScript_" + std::to_string(i));
    boxes.push_back(popup);
    for (const Table& t : tables()) {
        for (const Box& box : boxes) {
            for (const std::string& key : box.keys) {
                const auto it = t.texts.find(key);
                if (it == t.texts.end())
                    continue;  // reported by the key tests
                EXPECT_LE(displayColumns(it->second), box.columns) << t.file << ": " << key;
            }
        }
    }
}

// The text a screen shows for a value: line breaks made, conversions filled with long values
// (the longest stage numeral, a six-figure amount).
std::string shownText(const std::string& value) {
    // Replaces the two characters backslash and n by a real line feed and fills in the
    // conversions: "Best Stage = %s - %d" becomes "Best Stage = XVIII - 150000".
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else if (value[i] == '%') {
            std::size_t j = i + 1;
            while (j < value.size() && std::string("-+ #0123456789.").find(value[j]) != std::string::npos)
                ++j;
            if (j >= value.size())
                break;
            // Any conversion other than %s gets the number. Flags and widths are dropped, so "%9s"
            // yields the five characters of the numeral without padding. A dangling percent sign
            // ends the text at the check above.
            out += value[j] == '%' ? "%" : value[j] == 's' ? "XVIII" : "150000";
            i = j;
        } else {
            out += value[i];
        }
    }
    return out;
}

// Laid out by the engine's own labels with the fonts the game ships, at the 320 x 480 design size:
// captions stay on one line inside their button and wrapped texts inside their box.
TEST(StringTables, TextsFitTheirLabelsWithTheShippedFonts) {
    // The asset root belongs to the shared FileUtils object, so the old value is kept and put back
    // after the block. The inner braces end the host's life before that happens.
    const std::string previousRoot = engine::FileUtils::shared().assetRoot();
    engine::FileUtils::shared().setAssetRoot(generatedAssetDir().string());
    {
        engine::HeadlessHost host(320, 480);
        ASSERT_TRUE(host.ok());
        // One kind of label and the keys shown in it. Sizes are in the units of the 320 x 480
        // design. A key may appear in several rows when it is shown on different buttons, as
        // "Score" is.
        struct Fit {
            std::vector<std::string> keys;
            const char* font;
            float size;
            float width;              // what the picture or the box leaves for the text
            float height;             // 0: a one-line caption
            const char* before = "";  // lines the label keeps free above the text
        };
        // The order of the rows matters: the loop after the list adds keys to rows 7 and 8 by
        // index, so a row inserted above them means those indexes have to change.
        std::vector<Fit> fits = {
            // Captions on the main button, the strip button, HINT / MENU and the lesson buttons.
            {{"Continue", "Play", "Score", "tutorial_text", "tutorial_swap_head", "tutorial_match_head",
              "tutorial_tuple_head", "tutorial_combo_head", "tutorial_itemUse_head", "tutorial_interface"},
             "ArialMT",
             18,
             136,
             0},
            {{"GamePlay", "Restart", "Main Menu", "Score", "NextLevel", "Retry", "NextStage", "ModeSelect",
              "NextEnd", "Leaderboards"},
             "ArialMT",
             18,
             146,
             0},
            {{"HINT", "MENU"}, "Arial Rounded MT Bold", 16, 68, 0},
            {{"tutorial_btn_Exit", "tutorial_btn_Ok", "tutorial_btn_Next"},
             "Arial Rounded MT Bold",
             14,
             84,
             0},
            // Mode names left of their gates, the texture choices beside their check boxes.
            {{"Easy", "Normal", "Hard"}, "Arial Rounded MT Bold", 24, 160, 0},
            {{"option textureLow", "option textureHigh"}, "Arial Rounded MT Bold", 12, 100, 0},
            {{"option textureOptions"}, "Arial Rounded MT Bold", 16, 230, 0},
            // The item-use popup's 200 x 30 box.
            {{}, "TimesNewRomanPS-BoldMT", 24, 200, 0},
            // Item descriptions (230 x 75), dialogs (260 x 65), lesson steps (270 x 100).
            {{"instantItemTxt_0", "instantItemTxt_1"}, "Arial Rounded MT Bold", 12, 230, 75},
            {{"saveChk", "%dG more gold is needed to buy items.", "Do you really quit ?",
              "Do you really want to restart ?", "option textureChange"},
             "ArialMT",
             14,
             260,
             65},
            {{"tutorial_try",
              "tutorial_wellDone",
              "tutorial_swap_desc",
              "tutorial_match_desc1",
              "tutorial_match_desc2",
              "tutorial_scoring_desc",
              "tutorial_matchSpirit_desc",
              "tutorial_tuple_desc",
              "tutorial_double_desc1",
              "tutorial_double_desc2",
              "tutorial_doubleSpirit_desc",
              "tutorial_doubleScoring_desc",
              "tutorial_triple_desc1",
              "tutorial_tripleSpirit_desc",
              "tutorial_tripleScoring_desc",
              "tutorial_combo_desc1",
              "tutorial_combo_desc2",
              "tutorial_itemUse_desc",
              "tutorial_interface_desc1",
              "tutorial_interface_spirit",
              "tutorial_interface_score",
              "tutorial_interface_turn",
              "tutorial_interface_life",
              "tutorial_interface_items",
              "tutorial_interface_hint",
              "tutorial_interface_menu"},
             "Arial Rounded MT Bold",
             12,
             270,
             100,
             "\n\n"},
        };
        // Row 7 is the item-use popup, which starts without keys, and row 8 holds the item
        // descriptions. Both get ten numbered keys.
        for (int i = 0; i < 10; ++i) {
            fits[7].keys.push_back("ItemShortScript_" + std::to_string(i));
            fits[8].keys.push_back("ItemString_" + std::to_string(i));
        }
        for (const Table& t : tables()) {
            for (const Fit& fit : fits) {
                for (const std::string& key : fit.keys) {
                    const auto it = t.texts.find(key);
                    if (it == t.texts.end())
                        continue;  // reported by the key tests
                    // Only the width limits the label; the height is passed as 0, and the laid out
                    // height is compared with the box afterwards.
                    const engine::RefPtr<engine::TextLabel> label(
                        engine::TextLabel::create(fit.before + shownText(it->second), fit.font, fit.size,
                                                  {fit.width, 0}, engine::TextAlignment::Left));
                    ASSERT_TRUE(label->hasFont()) << fit.font;
                    // A caption that wraps has more than one line, so the line count doubles as
                    // the width check. A line break written into the caption itself fails here
                    // too.
                    if (fit.height == 0) {
                        EXPECT_EQ(label->lineCount(), 1)
                            << t.file << ": " << key << " is wider than " << fit.width;
                    } else {
                        // The lines kept free by the before text are part of this height, so a
                        // lesson step has less than the full 100 for its own words.
                        EXPECT_LE(label->getContentSize().height, fit.height)
                            << t.file << ": " << key << " takes " << label->lineCount() << " lines";
                    }
                }
            }
        }
        // The fonts and the Director are released inside the block, while the host they were used
        // with still exists.
        engine::TrueTypeFonts::shared().purge();
        engine::Director::destroy();
    }
    engine::FileUtils::shared().setAssetRoot(previousRoot);
}

}  // namespace
