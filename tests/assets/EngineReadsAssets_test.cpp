// The engine's own readers accept every generated sheet and bitmap font without skipping anything.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/render/formats/BitmapFontFile.h"
#include "engine/render/formats/SpriteSheetPlist.h"

namespace {

namespace fs = std::filesystem;

// Generated files are read whole and handed to the engine's own parsers, and the parsed data is
// then checked for completeness. A parser may succeed and still count entries it skipped, so
// success alone is not enough: the skip counts have to be zero as well. The sheets are then
// compared with each other, and the fonts are looked up character by character.
std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(EngineReadsAssets, BothSheetsParseWithEveryFrame) {
    engine::SpriteSheetData sheets[2];
    const char* stems[2] = {"imgAll", "imgMin"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(stems[i]);
        std::string error;
        ASSERT_TRUE(engine::parseSpriteSheetPlist(
            readFile(fs::path(SW_TEST_ASSET_DIR) / (std::string(stems[i]) + ".plist")), sheets[i], &error))
            << error;
        EXPECT_EQ(sheets[i].format, 2);
        EXPECT_EQ(sheets[i].skippedFrames, 0);
        EXPECT_EQ(sheets[i].textureFileName, std::string(stems[i]) + ".png");
        EXPECT_GT(sheets[i].textureSize.width, 0);
        for (const engine::SheetFrame& f : sheets[i].frames) {
            EXPECT_FALSE(f.rotated) << f.name;
            // Equal widths mean the frame was not trimmed at its sides when it was packed.
            EXPECT_EQ(f.sourceSize.width, f.frame.size.width) << f.name;
        }
    }
    // Only the number of frames is compared here, not their names.
    EXPECT_EQ(sheets[0].frames.size(), sheets[1].frames.size());
}

TEST(EngineReadsAssets, BitmapFontsParseWithEveryCharacter) {
    for (const char* name : {"number_y.fnt", "runeMatch_str.fnt", "o_number_item_12.fnt"}) {
        SCOPED_TRACE(name);
        engine::BitmapFontData font;
        std::string error;
        ASSERT_TRUE(engine::parseBitmapFont(readFile(fs::path(SW_TEST_ASSET_DIR) / name), font, &error))
            << error;
        EXPECT_EQ(font.skippedEntries, 0);
        ASSERT_EQ(font.pages.size(), 1u);
        // The page name found in the font is resolved against the asset folder, so a font pointing
        // to a picture that was not generated fails here.
        EXPECT_TRUE(fs::is_regular_file(fs::path(SW_TEST_ASSET_DIR) / font.pages[0]));
        for (char c : std::string("0123456789")) {
            // The cast keeps a char with its high bit set from turning into a negative character
            // code.
            const engine::BitmapGlyph* g = font.glyph(static_cast<unsigned char>(c));
            ASSERT_NE(g, nullptr) << c;
            EXPECT_GT(g->width, 0);
            EXPECT_GT(g->xAdvance, 0);
            // yOffset is measured from the top of the line, so offset plus height is the digit's
            // lower edge: 4 + 20 fits a line height of 24, 5 + 20 does not.
            EXPECT_LE(g->yOffset + g->height, font.lineHeight) << c;
        }
    }
    // The praise, tuple and combo words use letters, digits and the space.
    engine::BitmapFontData words;
    ASSERT_TRUE(engine::parseBitmapFont(readFile(fs::path(SW_TEST_ASSET_DIR) / "runeMatch_str.fnt"), words));
    for (char c :
         std::string("amazing excellent good Double Triple Quadruple Quintuple Great 10 ultra combo")) {
        EXPECT_NE(words.glyph(static_cast<unsigned char>(c)), nullptr) << c;
    }
}

}  // namespace
