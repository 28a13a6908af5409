// Sprite-sheet property lists: the geometry strings, the frame formats, and what happens to broken
// lists and broken frames.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/formats/SpriteSheetPlist.h"

namespace engine {
namespace {

// Both arguments are pasted in as ready XML, without escaping, so a test can pass broken or
// unusual content as easily as a normal frame.
std::string plist(const std::string& frames, const std::string& metadata) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist "
           "version=\"1.0\"><dict><key>frames</key><dict>" +
           frames + "</dict><key>metadata</key><dict>" + metadata + "</dict></dict></plist>";
}

// Builds one entry in the key names of format 2. An empty source leaves the sourceSize key out
// altogether instead of writing an empty string, which is how the fallback to the frame's own size
// gets tested.
std::string frame2(const std::string& name, const std::string& rect, bool rotated = false,
                   const std::string& offset = "{0,0}", const std::string& source = "") {
    return "<key>" + name + "</key><dict><key>frame</key><string>" + rect +
           "</string><key>offset</key><string>" + offset + "</string><key>rotated</key>" +
           (rotated ? "<true/>" : "<false/>") +
           (source.empty() ? "" : "<key>sourceSize</key><string>" + source + "</string>") + "</dict>";
}

// The sheet size of 256 by 128 is the limit the out-of-range frames below are measured against.
const std::string kMeta2 =
    "<key>format</key><integer>2</integer><key>textureFileName</key><string>sheet.png</string>"
    "<key>size</key><string>{256,128}</string>";

TEST(PlistGeometry, ReadsPointsAndRectsAndRejectsEverythingElse) {
    Rect r;
    ASSERT_TRUE(parsePlistRect("{{1,2},{30,40}}", r));
    EXPECT_EQ(r, Rect(1, 2, 30, 40));
    // Spaces, signs, fractions and exponents are all accepted: 3e1 is read as 30.
    ASSERT_TRUE(parsePlistRect("{ {1.5, -2}, {3e1, 4} }", r));
    EXPECT_EQ(r, Rect(1.5f, -2, 30, 4));
    Point p;
    ASSERT_TRUE(parsePlistPoint("{-3,4.25}", p));
    EXPECT_EQ(p, Point(-3, 4.25f));

    // Covers too few and too many numbers, a point in place of a rect, letters, and text after the
    // closing brace. The nan and inf entries matter because common number parsers accept those
    // words, and such a value would slip through later range checks.
    for (const char* bad : {"", "{}", "{1,2}", "{{1,2},{3}}", "{{1,2},{3,4,5}}", "{{a,2},{3,4}}",
                            "{{nan,2},{3,4}}", "{{inf,2},{3,4}}", "{{1,2},{3,4}}x"}) {
        EXPECT_FALSE(parsePlistRect(bad, r)) << bad;
    }
    EXPECT_FALSE(parsePlistPoint("{1,2,3}", p));
}

TEST(SpriteSheetPlist, ReadsFormatTwoFramesAndMetadata) {
    const std::string text = plist(frame2("stone.png", "{{2,4},{50,60}}", false, "{1,-2}", "{54,66}") +
                                       frame2("bar.png", "{{100,0},{90,20}}", true),
                                   kMeta2 + "<key>realTextureFileName</key><string>real.png</string>");
    SpriteSheetData sheet;
    std::string error;
    ASSERT_TRUE(parseSpriteSheetPlist(text, sheet, &error)) << error;
    EXPECT_EQ(sheet.format, 2);
    EXPECT_EQ(sheet.textureFileName, "real.png");  // the real name wins over the plain one
    EXPECT_EQ(sheet.textureSize, Size(256, 128));
    ASSERT_EQ(sheet.frames.size(), 2u);
    // Frames keep the order they have in the list.
    EXPECT_EQ(sheet.frames[0].name, "stone.png");
    EXPECT_EQ(sheet.frames[0].frame, Rect(2, 4, 50, 60));
    EXPECT_EQ(sheet.frames[0].offset, Point(1, -2));
    EXPECT_EQ(sheet.frames[0].sourceSize, Size(54, 66));
    EXPECT_FALSE(sheet.frames[0].rotated);
    EXPECT_TRUE(sheet.frames[1].rotated);
    // The fallback is the size as written, 90 by 20, with width and height not swapped for a
    // rotated frame.
    EXPECT_EQ(sheet.frames[1].sourceSize, Size(90, 20));  // no sourceSize: the frame's own size
    EXPECT_EQ(sheet.skippedFrames, 0);
}

TEST(SpriteSheetPlist, ReadsFormatsZeroAndThree) {
    SpriteSheetData sheet;
    // Format 0 spreads the geometry over single number keys. The offsetY key is left out on
    // purpose and has to read as 0. The metadata gives no sheet size, and the frame is still
    // accepted.
    ASSERT_TRUE(parseSpriteSheetPlist(
        plist("<key>a</key><dict><key>x</key><integer>4</integer><key>y</key><integer>5</integer>"
              "<key>width</key><integer>16</integer><key>height</key><integer>8</integer>"
              "<key>offsetX</key><real>0.5</real><key>originalWidth</key><integer>18</integer>"
              "<key>originalHeight</key><integer>9</integer></dict>",
              "<key>format</key><integer>0</integer>"),
        sheet));
    ASSERT_EQ(sheet.frames.size(), 1u);
    EXPECT_EQ(sheet.frames[0].frame, Rect(4, 5, 16, 8));
    EXPECT_EQ(sheet.frames[0].offset, Point(0.5f, 0));
    EXPECT_EQ(sheet.frames[0].sourceSize, Size(18, 9));

    ASSERT_TRUE(
        parseSpriteSheetPlist(plist("<key>b</key><dict><key>textureRect</key><string>{{1,2},{10,12}}</string>"
                                    "<key>spriteOffset</key><string>{1,-1}</string><key>spriteSourceSize</"
                                    "key><string>{12,14}</string>"
                                    "<key>textureRotated</key><true/></dict>",
                                    "<key>format</key><integer>3</integer>"),
                              sheet));
    // The same sheet object was filled by the parse before, so a count of one shows that a new
    // parse replaces the old frames instead of adding to them.
    ASSERT_EQ(sheet.frames.size(), 1u);
    EXPECT_EQ(sheet.frames[0].frame, Rect(1, 2, 10, 12));
    EXPECT_TRUE(sheet.frames[0].rotated);
    EXPECT_EQ(sheet.frames[0].sourceSize, Size(12, 14));
}

TEST(SpriteSheetPlist, BrokenListsFailWithAReason) {
    // The truncated text stops inside the first frame's entry, leaving its elements open. The "no
    // plist" text is well-formed XML and fails only for its root element. The unknown format comes
    // with an empty frame list, so nothing but the number 7 can be the reason.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"not xml", "frames: {}"},
        {"truncated", plist(frame2("a", "{{0,0},{1,1}}"), kMeta2).substr(0, 120)},
        {"no plist", "<dict><key>frames</key><dict/></dict>"},
        {"no frames", "<plist><dict><key>metadata</key><dict/></dict></plist>"},
        {"frames not a dict", "<plist><dict><key>frames</key><array/></dict></plist>"},
        {"unknown format", plist("", "<key>format</key><integer>7</integer>")},
    };
    for (const auto& c : cases) {
        SpriteSheetData sheet;
        std::string error;
        EXPECT_FALSE(parseSpriteSheetPlist(c.text, sheet, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        // A failed parse must leave no frames behind, including any it had read before the fault.
        EXPECT_TRUE(sheet.frames.empty()) << c.name;
    }
}

TEST(SpriteSheetPlist, UnusableFramesAreSkippedAndTheRestKept) {
    // With a 256 by 128 sheet, outside.png reaches 250 + 10 = 260. A rotated frame takes up its
    // height across and its width down, so turned-out.png reaches 100 + 40 = 140, though unturned
    // it would end at 110. The last entry has usable geometry and is refused for its empty name
    // alone.
    const std::string frames = frame2("good.png", "{{0,0},{10,10}}") +
                               frame2("outside.png", "{{250,0},{10,10}}") +           // past the right edge
                               frame2("turned-out.png", "{{0,100},{40,10}}", true) +  // fits only unturned
                               frame2("negative.png", "{{0,0},{-5,10}}") +
                               frame2("garbage.png", "{{0,0},{ten,10}}") +
                               "<key>no-dict.png</key><string>x</string>" + frame2("", "{{0,0},{1,1}}");
    SpriteSheetData sheet;
    ASSERT_TRUE(parseSpriteSheetPlist(plist(frames, kMeta2), sheet));
    ASSERT_EQ(sheet.frames.size(), 1u);
    EXPECT_EQ(sheet.frames[0].name, "good.png");
    // One for each entry except good.png; a bad frame is counted but does not make the whole list
    // fail.
    EXPECT_EQ(sheet.skippedFrames, 6);
}

}  // namespace
}  // namespace engine
