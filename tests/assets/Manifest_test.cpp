// The generated asset tree against the hand-written manifest: every listed asset is produced, the
// two sprite sheets hold the same frames at the sizes of their scales, and the game code asks only
// for listed names.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The manifest's sections are the reference for the other sources of names read here: the plists
// of the sprite sheets, the PNG headers, the bitmap fonts, the string tables and the quoted names
// in the game's source. Small readers turn each of them into maps, sets or sizes, and the tests
// compare these with the manifest's lists. Readers do not report errors themselves: an unreadable
// file gives an empty result, which the tests have to catch before they rely on it. Produced files
// are looked up under kTree, the manifest and string tables under the source asset folder.
const fs::path kTree = SW_TEST_ASSET_DIR;

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Section name -> names, in file order.
std::map<std::string, std::vector<std::string>> readManifest() {
    std::map<std::string, std::vector<std::string>> sections;
    std::istringstream in(readFile(fs::path(SW_SOURCE_ASSET_DIR) / "manifest.txt"));
    std::string line, section;
    while (std::getline(in, line)) {
        // Empty lines have to go first, since front and back below need at least one character.
        if (line.empty() || line[0] == '#')
            continue;
        // For "[frames]", 8 characters long, substr(1, 6) leaves frames. Names that follow are
        // added to that section until the next header.
        if (line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
        } else {
            sections[section].push_back(line);
        }
    }
    return sections;
}

struct Rect {
    int x, y, w, h;
};

// The defaults are also what readSheet returns for a plist that cannot be loaded: no frames, size
// 0 x 0 and no texture name.
struct Sheet {
    std::map<std::string, Rect> frames;
    int width = 0, height = 0;
    std::string texture;
};

// "{{2,4},{30,40}}" gives x 2, y 4, w 30, h 40. Fewer than four numbers is a failure, though r may
// then be partly filled, so callers must drop it.
bool parseRect(const std::string& text, Rect& r) {
    return std::sscanf(text.c_str(), "{{%d,%d},{%d,%d}}", &r.x, &r.y, &r.w, &r.h) == 4;
}

// In a plist dict, keys and values are siblings in turn, so each loop steps from key to key and
// takes the value from the node after it. The outer loop finds the frames and metadata dicts, the
// inner ones read their entries.
Sheet readSheet(const std::string& stem) {
    Sheet sheet;
    pugi::xml_document doc;
    if (!doc.load_file((kTree / (stem + ".plist")).c_str()))
        return sheet;
    const pugi::xml_node root = doc.child("plist").child("dict");
    for (pugi::xml_node key = root.child("key"); key; key = key.next_sibling("key")) {
        const pugi::xml_node value = key.next_sibling();
        if (std::string(key.text().get()) == "frames") {
            for (pugi::xml_node name = value.child("key"); name; name = name.next_sibling("key")) {
                const pugi::xml_node entry = name.next_sibling("dict");
                for (pugi::xml_node k = entry.child("key"); k; k = k.next_sibling("key")) {
                    Rect r{};
                    // A frame whose rectangle does not parse is left out of the map, so the tests
                    // report it as missing rather than as one of size 0.
                    if (std::string(k.text().get()) == "frame" &&
                        parseRect(k.next_sibling().text().get(), r)) {
                        sheet.frames[name.text().get()] = r;
                    }
                }
            }
        } else if (std::string(key.text().get()) == "metadata") {
            for (pugi::xml_node k = value.child("key"); k; k = k.next_sibling("key")) {
                const std::string field = k.text().get();
                if (field == "size")
                    std::sscanf(k.next_sibling().text().get(), "{%d,%d}", &sheet.width, &sheet.height);
                if (field == "textureFileName")
                    sheet.texture = k.next_sibling().text().get();
            }
        }
    }
    return sheet;
}

// Width and height from a PNG's header; 0 x 0 when the file is not a PNG.
std::pair<int, int> pngSize(const fs::path& file) {
    const std::string bytes = readFile(file);
    // 24 bytes hold the 8-byte signature, the first chunk's length and type of 4 bytes each, and
    // then width and height of 4 bytes each.
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0)
        return {0, 0};
    // PNG numbers have their highest byte first: 00 00 02 00 is 512. Without the casts, a byte of
    // 0x80 or more could be sign-extended and spoil the other bits.
    const auto be32 = [&](size_t at) {
        return (static_cast<unsigned char>(bytes[at]) << 24) |
               (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
    };
    return {be32(16), be32(20)};
}

// The main sheets hold the frames, the word sheets the translated word frames.
class ManifestSheets : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

// Runs once per pair below: "frames" with "img" compares imgAll and imgMin, "word-frames" with
// "words" compares wordsAll and wordsMin.
TEST_P(ManifestSheets, EveryFrameIsInBothSheetsAtTheSizeOfItsScale) {
    const auto [section, stem] = GetParam();
    const auto manifest = readManifest();
    ASSERT_FALSE(manifest.at(section).empty());
    const std::string stemAll = std::string(stem) + "All", stemMin = std::string(stem) + "Min";
    const Sheet all = readSheet(stemAll), min = readSheet(stemMin);
    // This also stops the test when the plist could not be loaded, because the texture name is
    // then empty.
    ASSERT_EQ(all.texture, stemAll + ".png");
    ASSERT_EQ(min.texture, stemMin + ".png");
    EXPECT_EQ(pngSize(kTree / all.texture), std::make_pair(all.width, all.height));
    EXPECT_EQ(pngSize(kTree / min.texture), std::make_pair(min.width, min.height));
    // The page and its grey stone copies are scaled by the game itself, so both sheets hold them
    // at their design size.
    const std::regex designSize(R"(ig_page_0\d\.png|black_\w+\.png)");
    for (const std::string& name : manifest.at(section)) {
        SCOPED_TRACE(name);
        const auto a = all.frames.find(name), m = min.frames.find(name);
        ASSERT_NE(a, all.frames.end()) << "missing in " << stemAll;
        ASSERT_NE(m, min.frames.end()) << "missing in " << stemMin;
        // The All sheet is 1.5 times the Min sheet, and lround takes halves away from zero: a
        // width of 33 gives 49.5 and so 50.
        const double factor = std::regex_match(name, designSize) ? 1.0 : 1.5;
        EXPECT_EQ(a->second.w, std::lround(m->second.w * factor));
        EXPECT_EQ(a->second.h, std::lround(m->second.h * factor));
        for (const auto& [sheet, r] : {std::pair{&all, a->second}, std::pair{&min, m->second}}) {
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= sheet->width && r.y + r.h <= sheet->height);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sheets, ManifestSheets,
                         ::testing::Values(std::pair{"frames", "img"}, std::pair{"word-frames", "words"}));

TEST(Manifest, FramesOfASheetDoNotOverlap) {
    for (const char* stem : {"imgAll", "imgMin", "wordsAll", "wordsMin"}) {
        const Sheet sheet = readSheet(stem);
        // Without this, a sheet that failed to load would pass, having no pairs to compare.
        ASSERT_FALSE(sheet.frames.empty()) << stem;
        std::vector<std::pair<std::string, Rect>> frames(sheet.frames.begin(), sheet.frames.end());
        for (size_t i = 0; i < frames.size(); ++i) {
            for (size_t j = i + 1; j < frames.size(); ++j) {
                const Rect& a = frames[i].second;
                const Rect& b = frames[j].second;
                // Touching edges count as apart: a frame at x 0 with width 10 and one at x 10
                // share no pixel. One separating direction is enough.
                const bool apart =
                    a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
                EXPECT_TRUE(apart) << stem << ": " << frames[i].first << " and " << frames[j].first;
            }
        }
    }
}

TEST(Manifest, EveryFileIsProduced) {
    const auto manifest = readManifest();
    // Maps a manifest section to the folder its files are produced in, so a name under sounds is
    // looked for in sound. Frames are not listed here, since they exist only inside the sheets.
    const std::map<std::string, fs::path> folders = {
        {"files", ""}, {"bitmap-fonts", ""}, {"fonts", "fonts"}, {"sounds", "sound"}, {"strings", ""}};
    for (const auto& [section, folder] : folders) {
        ASSERT_TRUE(manifest.count(section)) << section;
        for (const std::string& name : manifest.at(section)) {
            const fs::path file = kTree / folder / name;
            // The order matters: file_size throws for a missing file, so is_regular_file has to
            // guard it.
            EXPECT_TRUE(fs::is_regular_file(file) && fs::file_size(file) > 0) << file;
            if (file.extension() == ".png") {
                EXPECT_NE(pngSize(file).first, 0) << file;
            }
        }
    }
    // The help pages fill the screen from a 512 x 512 picture.
    for (const char* help : {"game_in_help_1.png", "game_in_help_2.png"}) {
        EXPECT_EQ(pngSize(kTree / help), std::make_pair(512, 512));
    }
}

TEST(Manifest, BitmapFontsNameTheirPageAndCharacters) {
    const auto manifest = readManifest();
    for (const std::string& name : manifest.at("bitmap-fonts")) {
        SCOPED_TRACE(name);
        const std::string text = readFile(kTree / name);
        std::smatch page, count, common;
        ASSERT_TRUE(std::regex_search(text, page, std::regex("page id=0 file=\"([^\"]+)\"")));
        ASSERT_TRUE(std::regex_search(text, count, std::regex("chars count=(\\d+)")));
        ASSERT_TRUE(std::regex_search(text, common, std::regex("scaleW=(\\d+) scaleH=(\\d+)")));
        // The size the font declares for its page has to be the real size of the picture, since
        // glyph positions are given in that page's pixels.
        EXPECT_EQ(pngSize(kTree / page[1].str()), std::make_pair(std::stoi(common[1]), std::stoi(common[2])));
        // The leading newline ties the match to the start of a line, so the number of matches is
        // the number of character lines, to be compared with the declared count.
        const std::regex charLine("\nchar id=\\d+ ");
        const auto chars = std::distance(std::sregex_iterator(text.begin(), text.end(), charLine), {});
        EXPECT_EQ(chars, std::stoi(count[1]));
        EXPECT_NE(text.find("char id=48 "), std::string::npos) << "every font has the digits";
    }
}

TEST(Manifest, PicturesNamedByTheStringTablesAreListed) {
    const auto manifest = readManifest();
    std::set<std::string> files(manifest.at("files").begin(), manifest.at("files").end());
    for (const char* section : {"frames", "word-frames"})
        files.insert(manifest.at(section).begin(), manifest.at(section).end());
    // Matches lines such as a.png||b.png, with the picture to use in group 2. That group stops
    // before the newline, which leaves it for the next line's match to begin with.
    const std::regex entry(R"((?:^|\n)([\w]+\.png)\|\|([^\n]*))");
    for (const std::string& table : manifest.at("strings")) {
        const std::string text = readFile(fs::path(SW_SOURCE_ASSET_DIR) / "strings" / table);
        for (auto it = std::sregex_iterator(text.begin(), text.end(), entry); it != std::sregex_iterator();
             ++it) {
            EXPECT_TRUE(files.count((*it)[2].str())) << table << " names " << (*it)[2].str();
        }
    }
}

// A quoted asset name of the game code as a pattern: printf conversions stand for numbers or names.
std::regex namePattern(const std::string& quoted) {
    // Built piece by piece: daguz_e_%03d.png becomes daguz_e_\d+\.png, which matches
    // daguz_e_011.png.
    std::string pattern;
    for (size_t i = 0; i < quoted.size(); ++i) {
        const char c = quoted[i];
        // A percent sign at the very end starts no conversion and is taken as a plain character.
        if (c == '%' && i + 1 < quoted.size()) {
            size_t j = i + 1;
            // Skips flags and width, such as the 03 of %03d, to reach the conversion letter.
            while (j < quoted.size() &&
                   (std::isdigit(static_cast<unsigned char>(quoted[j])) || quoted[j] == '-'))
                ++j;
            if (j < quoted.size() && (quoted[j] == 'd' || quoted[j] == 'i')) {
                pattern += "\\d+";
            } else {
                pattern += ".+";
            }
            // i now stands on the conversion letter, and the loop's own step moves past it.
            i = j;
        } else if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) {
            // Escaping keeps the dot before the extension literal, so life.png does not match
            // lifeXpng.
            pattern += std::string("\\") + c;
        } else {
            pattern += c;
        }
    }
    return std::regex(pattern);
}

// The quoted asset names in the game's source folders (those that exist yet).
std::set<std::string> namesInGameCode() {
    std::set<std::string> names;
    // The raw string needs its own delimiter because the pattern contains a bracket followed by a
    // quote, which would end a plain one. Group 1 is the name without its quotes; names with
    // spaces are not matched.
    const std::regex quoted(R"re("([^"\s]+\.(png|fnt|plist|ogg|lng))")re");
    for (const char* folder : {"app", "state", "screen", "frontend", "overlays", "tutorial", "sound"}) {
        const fs::path dir = fs::path(SW_SOURCE_DIR) / "src" / folder;
        if (!fs::is_directory(dir))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h"))
                continue;
            const std::string text = readFile(entry.path());
            for (auto it = std::sregex_iterator(text.begin(), text.end(), quoted);
                 it != std::sregex_iterator(); ++it) {
                names.insert((*it)[1].str());
            }
        }
    }
    return names;
}

TEST(Manifest, GameCodeAsksOnlyForListedAssets) {
    std::vector<std::string> listed;
    // Sections are merged here, so a name counts as listed whichever section it stands in.
    for (const auto& [section, names] : readManifest())
        listed.insert(listed.end(), names.begin(), names.end());
    for (const std::string& name : namesInGameCode()) {
        const std::regex pattern = namePattern(name);
        bool found = false;
        // regex_match has to cover the whole entry. For a name with conversions, one fitting entry
        // is enough; the test does not prove that each number the game may insert is listed.
        for (const std::string& entry : listed)
            found = found || std::regex_match(entry, pattern);
        EXPECT_TRUE(found) << "the game code asks for " << name << ", which the manifest does not list";
    }
}

// Checks namePattern itself, including names that must not match: %i takes digits only, so
// stage_easy.png is refused.
TEST(Manifest, NamePatternsOfTheGameCodeMatchWhatTheyStandFor) {
    const struct {
        const char* quoted;
        const char* name;
        bool matches;
    } cases[] = {
        {"citem%d_on.png", "citem10_on.png", true},
        {"daguz_e_%03d.png", "daguz_e_011.png", true},
        {"%s_off.png", "shop_item_03_off.png", true},
        {"stage_%i.png", "stage_easy.png", false},
        {"life.png", "lifeXpng", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::regex_match(c.name, namePattern(c.quoted)), c.matches) << c.quoted;
}

}  // namespace
