// Bitmap-font labels: layout from the font's metrics, kerning, lines and alignment, tint, and fonts
// that cannot be loaded.
#include "engine/scene/BitmapLabel.h"

#include "RenderFixture.h"

namespace engine::testing {
namespace {

// digits.png, 32 × 16: '1' is a white 8 × 10 block at (0, 0), '2' a white 8 × 10 block at (10, 0).
class BitmapLabelTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        writePng("digits.png", 32, 16, [](int x, int y) {
            const bool ink = y < 10 && (x < 8 || (x >= 10 && x < 18));
            return ink ? Color4B{255, 255, 255, 255} : Color4B{0, 0, 0, 0};
        });
        writeText("digits.fnt",
                  "info face=\"Digits\" size=10\n"
                  "common lineHeight=12 base=10 scaleW=32 scaleH=16 pages=1\n"
                  "page id=0 file=\"digits.png\"\n"
                  "chars count=3\n"
                  "char id=49 x=0 y=0 width=8 height=10 xoffset=1 yoffset=1 xadvance=10 page=0\n"
                  "char id=50 x=10 y=0 width=8 height=10 xoffset=1 yoffset=1 xadvance=10 page=0\n"
                  "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5 page=0\n"
                  "kerning first=49 second=50 amount=-2\n");
    }

    BitmapLabel* add(BitmapLabel* label) {
        EXPECT_NE(label, nullptr);
        label->setAnchorPoint({0, 0});
        scene_->addChild(label);
        return label;
    }
};

TEST_F(BitmapLabelTest, LaysOutByAdvanceKerningAndLineHeight) {
    BitmapLabel* label = add(BitmapLabel::create("12", "digits.fnt"));
    EXPECT_EQ(label->getContentSize(), Size(18, 12));  // 10 - 2 + 10
    EXPECT_EQ(label->quadCount(), 2u);
    label->setString("1 2x");  // the space advances, the unknown 'x' is left out
    EXPECT_EQ(label->quadCount(), 2u);
    EXPECT_EQ(label->getContentSize(), Size(25, 12));
    label->setString("1\n22");
    EXPECT_EQ(label->getContentSize(), Size(20, 24));
    EXPECT_EQ(label->getAnchorPoint(), Point(0, 0));
    RefPtr<BitmapLabel> empty(BitmapLabel::create("", "digits.fnt"));
    EXPECT_EQ(empty->getContentSize(), Size(0, 12));
}

TEST_F(BitmapLabelTest, DrawsTintedGlyphsWhereTheFontPutsThem) {
    BitmapLabel* label = add(BitmapLabel::create("1\n22", "digits.fnt", TextAlignment::Right));
    label->setScale(2.f);
    label->setColor({255, 0, 0});
    drawFrame();
    EXPECT_EQ(drawCalls(), 1);  // one page, one submission
    // The top line's '1' is pushed right by the 10 pixels the lower line is wider: it spans
    // x 11..19, y 13..23 in label space, so 22..38, 26..46 on screen.
    EXPECT_TRUE(near(pixel(30, 40), {255, 0, 0, 255}));
    EXPECT_TRUE(near(pixel(10, 40), kBlack));
    // The lower line starts at the left: its first '2' covers x 1..9, y 1..11 (2..18, 2..22 on screen).
    EXPECT_TRUE(near(pixel(5, 10), {255, 0, 0, 255}));
    label->setOpacity(0);
    drawFrame();
    EXPECT_EQ(drawCalls(), 0);
}

TEST_F(BitmapLabelTest, FontsThatCannotBeLoadedGiveNoLabel) {
    EXPECT_EQ(BitmapLabel::create("1", "missing.fnt"), nullptr);
    writeText("broken.fnt", "common lineHeight=0\n");
    EXPECT_EQ(BitmapLabel::create("1", "broken.fnt"), nullptr);
    writeText("nopage.fnt",
              "common lineHeight=12 scaleW=32 scaleH=16\npage id=0 file=\"absent.png\"\n"
              "char id=49 x=0 y=0 width=8 height=10 xadvance=10\n");
    EXPECT_EQ(BitmapLabel::create("1", "nopage.fnt"), nullptr);
    EXPECT_EQ(BitmapFont::load("digits.fnt"), BitmapFont::load(assetPath("digits.fnt")));  // loaded once
}

// With a relative asset root (--assets assets) a font's page is found beside it, not under the root
// twice.
TEST_F(BitmapLabelTest, ARelativeAssetRootFindsTheFontsPage) {
    const std::filesystem::path cwd = std::filesystem::current_path();
    const std::filesystem::path root = std::filesystem::path(assetPath("digits.fnt")).parent_path();
    std::filesystem::current_path(root.parent_path());
    FileUtils::shared().setAssetRoot(root.filename().string());
    const BitmapFont* font = BitmapFont::load("digits.fnt");
    ASSERT_NE(font, nullptr);
    EXPECT_NE(font->page(0), nullptr);
    std::filesystem::current_path(cwd);
    FileUtils::shared().setAssetRoot(root.string());
}

}  // namespace
}  // namespace engine::testing
