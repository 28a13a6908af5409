// Sprites from sheets, pictures and texture rectangles; the texture and frame caches; frame
// animation.
#include "engine/scene/Sprite.h"

#include "RenderFixture.h"
#include "engine/render/Texture.h"
#include "engine/scene/Animate.h"

namespace engine::testing {
namespace {

constexpr Color4B kRed{255, 0, 0, 255}, kWhite{255, 255, 255, 255}, kBlue{0, 0, 255, 255},
    kGreen{0, 255, 0, 255};

// sheet.png, 32 × 16: "red" at (0, 0) 8 × 8; "turned", a 4 × 8 picture (white top, blue bottom)
// stored turned clockwise as 8 × 4 at (8, 0); "trimmed", the green 4 × 4 top-right quarter of an
// 8 × 8 picture, at (16, 0).
class SpriteTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        writePng("sheet.png", 32, 16, [](int x, int y) {
            if (x < 8 && y < 8)
                return kRed;
            if (x >= 8 && x < 16 && y < 4)
                return x < 12 ? kBlue : kWhite;
            if (x >= 16 && x < 20 && y < 4)
                return kGreen;
            return Color4B{0, 0, 0, 0};
        });
        writeText("sheet.plist", sheetPlist("sheet.png"));
    }

    static std::string frame(const char* name, const char* rect, bool rotated, const char* offset,
                             const char* size) {
        return std::string("<key>") + name + "</key><dict><key>frame</key><string>" + rect +
               "</string><key>offset</key><string>" + offset + "</string><key>rotated</key>" +
               (rotated ? "<true/>" : "<false/>") + "<key>sourceSize</key><string>" + size +
               "</string></dict>";
    }

    static std::string sheetPlist(const std::string& texture) {
        return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" +
               frame("red", "{{0,0},{8,8}}", false, "{0,0}", "{8,8}") +
               frame("turned", "{{8,0},{4,8}}", true, "{0,0}", "{4,8}") +
               frame("trimmed", "{{16,0},{4,4}}", false, "{2,2}", "{8,8}") +
               "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
               "<key>textureFileName</key><string>" +
               texture + "</string><key>size</key><string>{32,16}</string></dict></dict></plist>";
    }

    Sprite* place(Sprite* s, float scale = 4.f) {
        s->setPosition(32, 32);
        s->setScale(scale);
        scene_->addChild(s);
        return s;
    }
};

TEST_F(SpriteTest, SheetFramesDrawUprightAndInTheirTrimmedPlace) {
    ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("sheet.plist"));
    EXPECT_EQ(SpriteFrameCache::shared().frameCount(), 3u);

    Sprite* turned = Sprite::createWithSpriteFrameName("turned");
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(turned->getContentSize(), Size(4, 8));
    place(turned);  // 16 × 32 around the centre
    drawFrame();
    EXPECT_TRUE(near(pixel(32, 44), kWhite));  // the picture's top half is on top
    EXPECT_TRUE(near(pixel(32, 20), kBlue));
    EXPECT_TRUE(near(pixel(20, 32), kBlack));  // 16 wide, not 32

    turned->setFlipY(true);
    drawFrame();
    EXPECT_TRUE(near(pixel(32, 44), kBlue));

    scene_->removeAllChildren();
    Sprite* trimmed = place(Sprite::createWithSpriteFrameName("trimmed"));
    EXPECT_EQ(trimmed->getContentSize(), Size(8, 8));  // the untrimmed size
    drawFrame();
    EXPECT_TRUE(near(pixel(40, 40), kGreen));
    EXPECT_TRUE(near(pixel(24, 24), kBlack));
    trimmed->setFlipX(true);  // the trimmed part moves to the other side
    drawFrame();
    EXPECT_TRUE(near(pixel(24, 40), kGreen));
    EXPECT_TRUE(near(pixel(40, 40), kBlack));
}

TEST_F(SpriteTest, TextureRectangleShowsPartOfThePictureAtItsSize) {
    // A HUD bar: left half red, right half blue; show only the left 3 pixels.
    writePng("bar.png", 8, 2, [](int x, int) { return x < 4 ? kRed : kBlue; });
    Sprite* bar = Sprite::create("bar.png");
    ASSERT_NE(bar, nullptr);
    bar->setAnchorPoint({0, 0});
    bar->setScale(4.f);
    scene_->addChild(bar);
    bar->setTextureRect(Rect(0, 0, 3, 2));
    EXPECT_EQ(bar->getContentSize(), Size(3, 2));
    drawFrame();
    EXPECT_TRUE(near(pixel(5, 4), kRed));
    EXPECT_TRUE(near(pixel(14, 4), kBlack));  // 12 pixels wide now
    bar->setTextureRect(Rect(4, 0, 4, 2));
    drawFrame();
    EXPECT_TRUE(near(pixel(5, 4), kBlue));

    // Without a texture a rectangle draws in the sprite's colour; an empty sprite draws nothing.
    Sprite* plain = Sprite::create();
    scene_->addChild(plain);
    drawFrame();
    const int withEmpty = drawCalls();
    plain->setTextureRect(Rect(0, 0, 4, 4));
    plain->setColor({0, 255, 0});
    plain->setPosition(40, 40);
    drawFrame();
    EXPECT_EQ(drawCalls(), withEmpty + 1);
    EXPECT_TRUE(near(pixel(40, 40), kGreen));
}

TEST_F(SpriteTest, SheetInASubfolderOfARelativeAssetRootFindsItsPicture) {
    // The game is often started from its build folder with a relative root such as "assets".
    std::filesystem::create_directories(assetPath("ui"));
    std::filesystem::copy_file(assetPath("sheet.png"), assetPath("ui/sheet.png"));
    writeText("ui/sheet.plist", sheetPlist("sheet.png"));
    const std::filesystem::path previous = std::filesystem::current_path();
    const std::filesystem::path root(assets_);
    std::filesystem::current_path(root.parent_path());
    FileUtils::shared().setAssetRoot(root.filename().string());
    const bool loaded = SpriteFrameCache::shared().addSpriteFramesWithFile("ui/sheet.plist");
    std::filesystem::current_path(previous);
    FileUtils::shared().setAssetRoot(assets_);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(SpriteFrameCache::shared().frameCount(), 3u);
    place(Sprite::createWithSpriteFrameName("red"));
    drawFrame();
    EXPECT_TRUE(near(pixel(32, 32), kRed));
}

TEST_F(SpriteTest, MissingPicturesFramesAndBrokenListsGiveNothing) {
    EXPECT_EQ(Sprite::create("missing.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("missing"), nullptr);
    writeText("garbage.plist", "<plist><dict><key>frames</key>");
    EXPECT_FALSE(SpriteFrameCache::shared().addSpriteFramesWithFile("garbage.plist"));
    writeText("nopicture.plist", sheetPlist("absent.png"));
    EXPECT_FALSE(SpriteFrameCache::shared().addSpriteFramesWithFile("nopicture.plist"));
    writeText("notapng.png", "not a picture");
    writeText("badpicture.plist", sheetPlist("notapng.png"));
    EXPECT_FALSE(SpriteFrameCache::shared().addSpriteFramesWithFile("badpicture.plist"));
    EXPECT_FALSE(SpriteFrameCache::shared().addSpriteFramesWithFile("missing.plist"));
    EXPECT_EQ(SpriteFrameCache::shared().frameCount(), 0u);

    Sprite* s = Sprite::create("sheet.png");
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->setDisplayFrameName("missing"));
    s->setDisplayFrame(nullptr);
    EXPECT_EQ(s->getContentSize(), Size(32, 16));
    s->release();
}

TEST_F(SpriteTest, FramesOutsideTheLoadedPictureAreLeftOut) {
    // The list claims a larger picture than the file has.
    writeSolidPng("small.png", 12, 8, kRed);
    writeText("small.plist", sheetPlist("small.png"));
    ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("small.plist"));
    EXPECT_NE(SpriteFrameCache::shared().spriteFrameByName("red"), nullptr);
    EXPECT_EQ(SpriteFrameCache::shared().spriteFrameByName("turned"), nullptr);  // needs x up to 16
    EXPECT_EQ(SpriteFrameCache::shared().spriteFrameByName("trimmed"), nullptr);
}

TEST_F(SpriteTest, TextureCacheLoadsOnceDropsUnusedAndSurvivesALostContext) {
    TextureCache& cache = TextureCache::shared();
    Texture* a = cache.addImage("sheet.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(cache.addImage("sheet.png"), a);
    EXPECT_EQ(cache.addImage(assetPath("sheet.png")), a);  // the same file by its full path
    EXPECT_EQ(a->pixelsWide(), 32);

    Sprite* s = place(Sprite::createWithTexture(a, Rect(0, 0, 8, 8)));
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.textureForKey("sheet.png"), a);  // the sprite still uses it

    // The graphics context goes away and comes back: the sprite draws as before.
    SDL_Renderer* device = cache.device();
    cache.detach();
    EXPECT_EQ(a->sdl(), nullptr);
    cache.attach(device);
    ASSERT_NE(s->getTexture()->sdl(), nullptr);
    drawFrame();
    EXPECT_TRUE(near(pixel(32, 32), kRed));

    s->removeFromParent();
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.textureForKey("sheet.png"), nullptr);
}

TEST_F(SpriteTest, AnimateShowsEachFrameInTurnAndRestoresTheOriginal) {
    ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("sheet.plist"));
    Animation* walk = Animation::createWithFrameNames({"red", "missing", "trimmed"}, 0.1f);
    EXPECT_EQ(walk->frameCount(), 2u);  // the unknown name is left out
    AnimationCache::shared().addAnimation(walk, "walk");
    ASSERT_EQ(AnimationCache::shared().animationByName("walk"), walk);

    SpriteFrame* turned = SpriteFrameCache::shared().spriteFrameByName("turned");
    SpriteFrame* red = SpriteFrameCache::shared().spriteFrameByName("red");
    SpriteFrame* trimmed = SpriteFrameCache::shared().spriteFrameByName("trimmed");
    Sprite* s = place(Sprite::createWithSpriteFrame(turned));
    Animate* animate = Animate::create(walk, true);
    ASSERT_NE(animate, nullptr);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.2f);
    s->runAction(animate);

    const float dt = 0.05f;
    host_->stepFrame(dt);  // 0.05 s of 0.2 s
    EXPECT_TRUE(s->isFrameDisplayed(red));
    host_->stepFrame(dt);
    host_->stepFrame(dt);  // 0.15 s
    EXPECT_TRUE(s->isFrameDisplayed(trimmed));
    host_->stepFrame(dt);
    EXPECT_TRUE(s->isFrameDisplayed(turned));  // done: back to the frame it had
    EXPECT_EQ(s->getNumberOfRunningActions(), 0);

    // A frame of a registered animation by its index.
    EXPECT_TRUE(s->setDisplayFrameWithAnimationName("walk", 1));
    EXPECT_TRUE(s->isFrameDisplayed(trimmed));
    EXPECT_FALSE(s->setDisplayFrameWithAnimationName("walk", 2));
    EXPECT_FALSE(s->setDisplayFrameWithAnimationName("missing", 0));
    EXPECT_TRUE(s->isFrameDisplayed(trimmed));

    // Spread over a given duration, without restoring.
    s->runAction(Animate::create(1.0f, walk));
    host_->stepFrames(12, 0.1f);
    EXPECT_TRUE(s->isFrameDisplayed(trimmed));
    EXPECT_EQ(Animate::create(nullptr), nullptr);
}

}  // namespace
}  // namespace engine::testing
