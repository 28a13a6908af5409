// TrueType labels: font names, drawing, boxes with wrapping and alignment, the CJK fallback and
// text that no font can show.
#include "engine/scene/TextLabel.h"

#include <SDL_ttf.h>

#include "RenderFixture.h"
#include "engine/systemfonts/SystemFonts.h"

namespace engine::testing {
namespace {

class TextLabelTest : public RenderTest {
protected:
    static constexpr int kWide = 240;

    void SetUp() override {
        RenderTest::SetUp();
        installFonts();
        // Labels need room: a wider view than the sprite tests.
        host_.reset();
        host_ = std::make_unique<HeadlessHost>(kWide, kView);
        ASSERT_TRUE(host_->ok());
    }

    TextLabel* add(TextLabel* label) {
        label->setAnchorPoint({0, 0});
        label->setPosition(0, 0);
        scene_->addChild(label);
        return label;
    }

    // Leftmost and rightmost columns with any lit pixel (-1 when none).
    std::pair<int, int> inkColumns() {
        int first = -1, last = -1;
        for (int x = 0; x < kWide; ++x) {
            for (int y = 0; y < kView; ++y) {
                const Color4B c = pixel(x, y);
                if (c.r + c.g + c.b > 200) {
                    if (first < 0)
                        first = x;
                    last = x;
                    break;
                }
            }
        }
        return {first, last};
    }
};

TEST_F(TextLabelTest, FontNamesMapToTheShippedFiles) {
    const struct {
        const char* name;
        const char* file;
    } cases[] = {
        {"ArialMT", "LiberationSans-Regular.ttf"},
        {"Arial", "LiberationSans-Regular.ttf"},
        {"Arial-BoldMT", "LiberationSans-Bold.ttf"},
        {"Helvetica-Bold", "LiberationSans-Bold.ttf"},
        {"Arial Rounded MT Bold", "Comfortaa-Bold.ttf"},
        {"TimesNewRomanPS-BoldMT", "LiberationSerif-Bold.ttf"},
        {"AppleGothic", "wqy-microhei.ttc"},
        {"Some Unknown Face", "LiberationSans-Regular.ttf"},
        {"LiberationSerif-Bold.ttf", "LiberationSerif-Bold.ttf"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TrueTypeFonts::fileForFontName(c.name), c.file) << c.name;
        EXPECT_GE(TrueTypeFonts::shared().face(c.name, 14), 0) << c.name;
    }
}

TEST_F(TextLabelTest, DrawsItsTextInItsColourAndLaysOutOnlyOnChange) {
    TextLabel* label = add(TextLabel::create("Hi", "Arial-BoldMT", 40));
    ASSERT_TRUE(label->hasFont());
    label->setColor({255, 0, 0});
    EXPECT_EQ(label->quadCount(), 2u);
    const Size small = label->getContentSize();
    EXPECT_GT(small.width, 20.f);
    EXPECT_GT(small.height, 40.f);
    drawFrame();
    const auto [first, last] = inkColumns();
    EXPECT_GE(first, 0);
    EXPECT_LE(last, static_cast<int>(small.width));
    bool red = false;
    for (int x = first; x <= last && !red; ++x) {
        for (int y = 0; y < kView && !red; ++y) {
            const Color4B c = pixel(x, y);
            red = c.r > 200 && c.g < 40 && c.b < 40;
        }
    }
    EXPECT_TRUE(red);

    label->setString("Hi there");
    EXPECT_GT(label->getContentSize().width, small.width);
    EXPECT_EQ(label->quadCount(), 7u);  // the space draws nothing
    label->setString("");
    EXPECT_EQ(label->quadCount(), 0u);
    EXPECT_EQ(label->getContentSize().width, 0.f);
    EXPECT_EQ(label->lineCount(), 1);
}

TEST_F(TextLabelTest, AllLabelsShareTheGlyphAtlasAndBatch) {
    for (int i = 0; i < 10; ++i) {
        TextLabel* l = add(
            TextLabel::create("Score " + std::to_string(i), i % 2 ? "ArialMT" : "Arial Rounded MT Bold", 12));
        l->setPosition(float(i * 20), float(i * 5));
    }
    drawFrame();
    EXPECT_EQ(TrueTypeFonts::shared().atlasPageCount(), 1);
    EXPECT_EQ(drawCalls(), 1);
}

TEST_F(TextLabelTest, ABoxWrapsTheTextAndAlignsEachLine) {
    const std::string text = "one two three four five six";
    TextLabel* free = TextLabel::create(text, "ArialMT", 14);
    EXPECT_EQ(free->lineCount(), 1);
    const float oneLine = free->getContentSize().height;
    free->release();

    const Size box(100, 60);
    TextLabel* left = add(TextLabel::create(text, "ArialMT", 14, box, TextAlignment::Left));
    EXPECT_GE(left->lineCount(), 2);
    EXPECT_EQ(left->getContentSize(), box);
    drawFrame();
    const auto leftInk = inkColumns();
    EXPECT_LE(leftInk.first, 3);
    EXPECT_LE(leftInk.second, 100);
    left->removeFromParent();

    TextLabel* right = add(TextLabel::create(text, "ArialMT", 14, box, TextAlignment::Right));
    drawFrame();
    const auto rightInk = inkColumns();
    EXPECT_GE(rightInk.second, 95);
    EXPECT_LE(rightInk.second, 100);
    EXPECT_GT(rightInk.first, leftInk.first);
    right->removeFromParent();

    TextLabel* centre = add(TextLabel::create(text, "ArialMT", 14, box, TextAlignment::Center));
    drawFrame();
    const auto centreInk = inkColumns();
    EXPECT_NEAR((centreInk.first + centreInk.second) / 2.0, 50.0, 4.0);
    centre->removeFromParent();

    // A word wider than the box is split rather than overflowing it; a zero box height takes the text's.
    TextLabel* split = TextLabel::create("Wwwwwwwwwwwwwwwwwwww", "ArialMT", 14, {60, 0}, TextAlignment::Left);
    EXPECT_GE(split->lineCount(), 3);
    EXPECT_FLOAT_EQ(split->getContentSize().height, oneLine * static_cast<float>(split->lineCount()));
    split->release();

    // Lines without spaces (CJK) break between characters; '\n' always breaks.
    TextLabel* cjk = TextLabel::create("精神力で始めます精神力で始めます", "AppleGothic", 14, {60, 0},
                                       TextAlignment::Left);
    EXPECT_GE(cjk->lineCount(), 3);
    cjk->release();
    TextLabel* lines = TextLabel::create("a\nb\n\nc", "ArialMT", 14);
    EXPECT_EQ(lines->lineCount(), 4);
    lines->release();
}

TEST_F(TextLabelTest, MissingGlyphsFallBackToTheCjkFaceOrShowNothingHarmful) {
    // Korean is not in the sans face: it comes from the CJK face and is drawn.
    TextLabel* korean = add(TextLabel::create("정신력", "ArialMT", 20));
    EXPECT_EQ(korean->quadCount(), 3u);
    EXPECT_GT(korean->getContentSize().width, 30.f);
    drawFrame();
    EXPECT_GE(inkColumns().first, 0);
    korean->removeFromParent();

    // Characters no face has, private-use and unassigned code points, broken UTF-8: no crash.
    TextLabel* odd =
        add(TextLabel::create("\xF4\x8F\xBF\xBD \xEE\x80\x80 \xFF\xFE \xC3 \xED\xA0\x80 end", "ArialMT", 20));
    drawFrame();
    EXPECT_GT(odd->getContentSize().width, 0.f);
    odd->setString(std::string("\0\x01\x7F", 3));
    drawFrame();
}

// An installed game has no fonts/ of its own: it lays the text out in the system's copy of the file.
TEST_F(TextLabelTest, WithoutTheAssetFontsTheSystemsCopyOfTheFileIsUsed) {
    const size_t quads = add(TextLabel::create("Fallback", "Arial-BoldMT", 16))->quadCount();
    std::filesystem::remove_all(assetPath("fonts"));
    TrueTypeFonts::shared().purge();
    useSystemFonts();
    TextLabel* label = add(TextLabel::create("Fallback", "Arial-BoldMT", 16));
    EXPECT_TRUE(label->hasFont());
    EXPECT_EQ(label->quadCount(), quads);
    TrueTypeFonts::shared().setFontFinder(nullptr);
}

TEST_F(TextLabelTest, AMissingFontGivesAnEmptyLabelOfTheBoxSize) {
    std::filesystem::remove_all(assetPath("fonts"));
    TrueTypeFonts::shared().purge();
    TextLabel* label = add(TextLabel::create("text", "ArialMT", 12, {50, 20}, TextAlignment::Center));
    EXPECT_FALSE(label->hasFont());
    EXPECT_EQ(label->getContentSize(), Size(50, 20));
    EXPECT_EQ(label->quadCount(), 0u);
    drawFrame();
    EXPECT_EQ(drawCalls(), 0);
}

TEST_F(TextLabelTest, LabelsLayOutAgainAfterTheFontsArePurged) {
    TextLabel* label = add(TextLabel::create("Again", "ArialMT", 16));
    const size_t quads = label->quadCount();
    TrueTypeFonts::shared().purge();
    drawFrame();
    EXPECT_EQ(label->quadCount(), quads);
    EXPECT_GE(inkColumns().first, 0);
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

// The glyphs of a label sit where SDL_ttf itself puts them when it draws the whole string.
TEST_F(TextLabelTest, GlyphsLandWhereTheFontEngineWouldDrawTheString) {
    const char* text = "Ty jig AVA";
    TextLabel* label = add(TextLabel::create(text, "TimesNewRomanPS-BoldMT", 28));
    label->setPosition(4, 4);
    drawFrame();

    TTF_Font* font = TTF_OpenFont(assetPath("fonts/LiberationSerif-Bold.ttf").c_str(), 28);
    ASSERT_NE(font, nullptr);
    SDL_Surface* whole = TTF_RenderUTF8_Blended(font, text, {255, 255, 255, 255});
    ASSERT_NE(whole, nullptr);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(whole, SDL_PIXELFORMAT_ARGB8888, 0);
    // Columns and rows with ink in SDL_ttf's picture, mapped to the view (label at (4, 4), its top
    // at 4 + content height).
    const int top = 4 + static_cast<int>(label->getContentSize().height);
    int mismatches = 0, inked = 0;
    for (int y = 0; y < argb->h; ++y) {
        for (int x = 0; x < argb->w; ++x) {
            const Uint32 p = static_cast<Uint32*>(argb->pixels)[y * (argb->pitch / 4) + x];
            const bool ink = (p >> 24) > 160;
            const Color4B c = pixel(4 + x, top - 1 - y);
            const bool drawn = c.r > 160;
            if (ink) {
                ++inked;
            }
            if ((p >> 24) > 200 && !drawn) {
                ++mismatches;
            }
        }
    }
    EXPECT_GT(inked, 100);
    // SDL_ttf keeps fractional pen positions across a string, the label rounds per glyph: edges
    // may differ by a pixel, a wrong baseline or bearing would miss most of the ink.
    EXPECT_LT(mismatches, inked / 5) << "of " << inked << " inked pixels";
    SDL_FreeSurface(argb);
    SDL_FreeSurface(whole);
    TTF_CloseFont(font);
}

}  // namespace
}  // namespace engine::testing
