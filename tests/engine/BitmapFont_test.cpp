// Bitmap-font text descriptions: what is read, and how broken files fail.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/formats/BitmapFontFile.h"

namespace engine {
namespace {

// Feeds font descriptions as plain strings to parseBitmapFont and checks three outcomes: a good
// file read field by field, bad entries dropped while the others load, and whole files refused
// with a message. The first two tests put kHeader before their own lines; the last one writes its
// own headers. kHeader declares two pages of 128 x 64, and those numbers decide which chars the
// second test may keep.
const std::string kHeader =
    "info face=\"Rune Numbers\" size=32 bold=0 padding=0,0,0,0 spacing=1,1\n"
    "common lineHeight=36 base=29 scaleW=128 scaleH=64 pages=2 packed=0\n"
    "page id=0 file=\"number y.png\"\n"
    "page id=1 file=second.png\n";

TEST(BitmapFontFile, ReadsHeaderCharsAndKerning) {
    // The lines mix \r\n with \n, pad one id with extra spaces and leave chnl out of the last
    // char, so the exact values below also show that the parser accepts all of this.
    const std::string text =
        kHeader +
        "chars count=3\r\n"
        "char id=48   x=0 y=0 width=20 height=30 xoffset=1 yoffset=3 xadvance=22 page=0 chnl=15\r\n"
        "char id=49 x=21 y=2 width=14 height=30 xoffset=-2 yoffset=3 xadvance=18 page=1 chnl=15\n"
        "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=10 page=0\n"
        "kernings count=1\n"
        "kerning first=48 second=49 amount=-3\n";
    BitmapFontData font;
    std::string error;
    ASSERT_TRUE(parseBitmapFont(text, font, &error)) << error;
    EXPECT_EQ(font.face, "Rune Numbers");
    EXPECT_EQ(font.size, 32);
    EXPECT_EQ(font.lineHeight, 36);
    EXPECT_EQ(font.base, 29);
    EXPECT_EQ(font.scaleW, 128);
    EXPECT_EQ(font.scaleH, 64);
    ASSERT_EQ(font.pages.size(), 2u);
    EXPECT_EQ(font.pages[0], "number y.png");
    EXPECT_EQ(font.pages[1], "second.png");
    ASSERT_EQ(font.glyphs.size(), 3u);
    const BitmapGlyph* one = font.glyph('1');
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->x, 21);
    EXPECT_EQ(one->y, 2);
    EXPECT_EQ(one->xOffset, -2);
    EXPECT_EQ(one->xAdvance, 18);
    EXPECT_EQ(one->page, 1);
    EXPECT_EQ(font.glyph('7'), nullptr);
    EXPECT_EQ(font.kerningAmount('0', '1'), -3);
    // Kerning belongs to an ordered pair: 48 then 49 is listed, the reverse is not and gives 0.
    EXPECT_EQ(font.kerningAmount('1', '0'), 0);
}

TEST(BitmapFontFile, CharsOutsideTheirPageAreSkipped) {
    // The page bounds apply to the far edge of a char: 120 + 10 = 130 is past 128, and 60 + 10 =
    // 70 is past 64.
    const std::string text = kHeader +
                             "char id=65 x=0 y=0 width=10 height=10 page=0\n"
                             "char id=66 x=120 y=0 width=10 height=10 page=0\n"  // past scaleW
                             "char id=67 x=0 y=60 width=10 height=10 page=0\n"   // past scaleH
                             "char id=68 x=0 y=0 width=10 height=10 page=2\n"    // no page 2
                             "char id=69 x=-1 y=0 width=10 height=10 page=0\n"   // negative
                             "char id=70 x=0 y=0 width=10 height=10 page=0 extra\n"
                             "char id=99999999 x=0 y=0 width=1 height=1\n"  // not a code point
                             "char id=71 x=0x10 y=0 width=1 height=1\n"     // not a decimal number
                             "kerning first=65 second=B amount=1\n";
    BitmapFontData font;
    ASSERT_TRUE(parseBitmapFont(text, font));
    EXPECT_NE(font.glyph('A'), nullptr);
    EXPECT_NE(font.glyph('F'), nullptr);  // unknown extra words are ignored
    EXPECT_EQ(font.glyphs.size(), 2u);
    // Six chars (66, 67, 68, 69, 99999999 and 71) plus the kerning line whose second is not a
    // number.
    EXPECT_EQ(font.skippedEntries, 7);
}

TEST(BitmapFontFile, BrokenFilesFailWithAReason) {
    // Where this is appended, the text does have a usable char, so the lack of one cannot be the
    // reason for the failure.
    const std::string ch = "char id=65 x=0 y=0 width=10 height=10 page=0\n";
    // The binary case passes its length, 8, because a string built from the bare literal would end
    // at the first zero byte.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"binary", std::string("BMF\3\1\0\0\0", 8)},
        {"no common", "page id=0 file=a.png\n" + ch},
        {"zero line height", "common lineHeight=0 scaleW=64 scaleH=64\npage id=0 file=a.png\n" + ch},
        {"no page size", "common lineHeight=10\npage id=0 file=a.png\n" + ch},
        {"too many pages", "common lineHeight=10 scaleW=64 scaleH=64 pages=100000\n"},
        {"page beyond count",
         "common lineHeight=10 scaleW=64 scaleH=64 pages=1\npage id=1 file=a.png\n" + ch},
        {"page without file", "common lineHeight=10 scaleW=64 scaleH=64\npage id=0\n" + ch},
        {"no chars", "common lineHeight=10 scaleW=64 scaleH=64\npage id=0 file=a.png\n"},
        {"unterminated quote", "common lineHeight=10 scaleW=64 scaleH=64\npage id=0 file=\"\n" + ch},
    };
    for (const auto& c : cases) {
        BitmapFontData font;
        std::string error;
        EXPECT_FALSE(parseBitmapFont(c.text, font, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

}  // namespace
}  // namespace engine
