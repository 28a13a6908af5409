// The batching renderer on the headless host: where and how sprites land on pixels, blending, z
// order, and how quads join into submissions.
#include "RenderFixture.h"
#include "engine/render/Texture.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"

namespace engine::testing {
namespace {

class RendererTest : public RenderTest {
protected:
    Sprite* solid(const std::string& name, Color4B c, int side = 8) {
        writeSolidPng(name, side, side, c);
        Sprite* s = Sprite::create(name);
        EXPECT_NE(s, nullptr);
        return s;
    }
};

TEST_F(RendererTest, TintedRotatedScaledHalfTransparentSpriteLandsOnTheExpectedPixels) {
    // Left half white, right half green, 8 × 8.
    writePng("halves.png", 8, 8, [](int x, int) {
        return x < 4 ? Color4B{255, 255, 255, 255} : Color4B{0, 255, 0, 255};
    });
    Sprite* s = Sprite::create("halves.png");
    ASSERT_NE(s, nullptr);
    s->setPosition(32, 32);
    s->setScale(4.f);      // 32 × 32 around the centre
    s->setRotation(90.f);  // clockwise: the left half ends up on top
    s->setColor({255, 128, 255});
    s->setOpacity(128);
    scene_->addChild(s);
    drawFrame();

    EXPECT_TRUE(near(pixel(32, 40), {128, 64, 128, 255}));  // white part, tinted, half covering black
    EXPECT_TRUE(near(pixel(32, 24), {0, 64, 0, 255}));      // green part
    EXPECT_TRUE(near(pixel(32, 52), kBlack));               // beyond the scaled size
    EXPECT_TRUE(near(pixel(10, 32), kBlack));
    EXPECT_TRUE(near(pixel(20, 45), {128, 64, 128, 255}));  // inside the turned square near its corner
}

TEST_F(RendererTest, TheViewOriginIsBottomLeft) {
    Sprite* s = solid("red.png", {255, 0, 0, 255}, 4);
    s->setAnchorPoint({0, 0});
    s->setPosition(0, 0);
    scene_->addChild(s);
    drawFrame();
    EXPECT_TRUE(near(pixel(1, 1), {255, 0, 0, 255}));
    EXPECT_TRUE(near(pixel(1, 62), kBlack));
}

TEST_F(RendererTest, BlendFunctionsMapToSdlModes) {
    const struct {
        BlendFunc blend;
        SDL_BlendMode mode;
    } cases[] = {
        {kBlendPremultiplied, SDL_BLENDMODE_BLEND},
        {kBlendAlpha, SDL_BLENDMODE_BLEND},
        {kBlendAdditive, SDL_BLENDMODE_ADD},
        {kBlendAdd, SDL_BLENDMODE_ADD},
        {{BlendFactor::DstColor, BlendFactor::Zero}, SDL_BLENDMODE_MOD},
        {{BlendFactor::DstColor, BlendFactor::OneMinusSrcAlpha}, SDL_BLENDMODE_MUL},
        {{BlendFactor::One, BlendFactor::Zero}, SDL_BLENDMODE_NONE},
        {{BlendFactor::OneMinusDstColor, BlendFactor::Zero}, SDL_BLENDMODE_BLEND},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Renderer::sdlBlendMode(c.blend), c.mode)
            << int(c.blend.source) << "/" << int(c.blend.destination);
    }
}

TEST_F(RendererTest, AdditiveBlendingAddsToWhatIsBelow) {
    scene_->addChild(LayerColor::create({100, 0, 0, 255}));
    Sprite* glow = solid("green.png", {0, 100, 0, 255});
    glow->setScale(3.f);  // 24 × 24
    glow->setPosition(16, 32);
    glow->setBlendFunc(kBlendAdd);
    scene_->addChild(glow);
    Sprite* half = solid("blue.png", {0, 0, 200, 255});
    half->setScale(3.f);
    half->setPosition(48, 32);
    half->setOpacity(128);
    half->setBlendFunc(kBlendAdditive);  // weighted by its opacity
    scene_->addChild(half);
    drawFrame();
    EXPECT_TRUE(near(pixel(16, 32), {100, 100, 0, 255}));
    EXPECT_TRUE(near(pixel(48, 32), {100, 0, 100, 255}));
}

TEST_F(RendererTest, HigherZDrawsOnTopWhateverTheOrderOfAdding) {
    Sprite* red = solid("red.png", {255, 0, 0, 255});
    Sprite* blue = solid("blue.png", {0, 0, 255, 255});
    red->setPosition(32, 32);
    blue->setPosition(32, 32);
    scene_->addChild(red, 1);
    scene_->addChild(blue, 0);
    drawFrame();
    EXPECT_TRUE(near(pixel(32, 32), {255, 0, 0, 255}));
    scene_->reorderChild(blue, 2);
    drawFrame();
    EXPECT_TRUE(near(pixel(32, 32), {0, 0, 255, 255}));
}

TEST_F(RendererTest, ConsecutiveQuadsOfOneTextureAndBlendShareASubmission) {
    writeSolidPng("a.png", 4, 4, {255, 0, 0, 255});
    writeSolidPng("b.png", 4, 4, {0, 255, 0, 255});
    auto add = [&](const char* file, BlendFunc blend = kBlendPremultiplied) {
        Sprite* s = Sprite::create(file);
        s->setBlendFunc(blend);
        s->setPosition(10, 10);
        scene_->addChild(s);
        return s;
    };
    add("a.png");
    add("a.png");
    add("a.png");
    drawFrame();
    EXPECT_EQ(drawCalls(), 1);

    add("b.png");
    add("a.png");
    drawFrame();
    EXPECT_EQ(drawCalls(), 3);  // a a a | b | a: order is kept, so the last a cannot join the first

    add("a.png", kBlendAdd);
    drawFrame();
    EXPECT_EQ(drawCalls(), 4);

    // A batch node's sprites, and their additive children, still keep to one call per run.
    scene_->removeAllChildren();
    SpriteBatchNode* batch = SpriteBatchNode::create("a.png");
    ASSERT_NE(batch, nullptr);
    scene_->addChild(batch);
    for (int i = 0; i < 50; ++i) {
        Sprite* s = Sprite::createWithTexture(batch->getTexture());
        s->setPosition(float(i), float(i));
        batch->addChild(s);
    }
    drawFrame();
    EXPECT_EQ(drawCalls(), 1);
}

TEST_F(RendererTest, QuadsJoinAnEarlierBatchOnlyPastDrawsTheyDoNotTouch) {
    const Color4B red{255, 0, 0, 255}, green{0, 255, 0, 255};
    auto add = [&](const char* file, Color4B c, float x, float y, BlendFunc blend = kBlendPremultiplied) {
        Sprite* s = solid(file, c);
        s->setBlendFunc(blend);
        s->setPosition(x, y);
        scene_->addChild(s);
        return s;
    };
    // a b a with the second a clear of b: one submission per texture, the picture unchanged.
    add("a.png", red, 10, 10);
    add("b.png", green, 40, 40);
    add("a.png", red, 10, 40);
    drawFrame();
    EXPECT_EQ(drawCalls(), 2);
    EXPECT_TRUE(near(pixel(10, 10), red));
    EXPECT_TRUE(near(pixel(40, 40), green));
    EXPECT_TRUE(near(pixel(10, 40), red));

    // An a over the b keeps its place above it.
    add("a.png", red, 44, 44);
    drawFrame();
    EXPECT_EQ(drawCalls(), 3);
    EXPECT_TRUE(near(pixel(38, 38), green));
    EXPECT_TRUE(near(pixel(42, 42), red));

    // Additive draws pass each other even where they overlap: sums do not depend on the order.
    scene_->removeAllChildren();
    add("dim-red.png", {100, 0, 0, 255}, 32, 32, kBlendAdd);
    add("dim-green.png", {0, 100, 0, 255}, 32, 32, kBlendAdd);
    add("dim-red.png", {100, 0, 0, 255}, 34, 34, kBlendAdd);
    drawFrame();
    EXPECT_EQ(drawCalls(), 2);
    EXPECT_TRUE(near(pixel(29, 29), {100, 100, 0, 255}));
    EXPECT_TRUE(near(pixel(34, 34), {200, 100, 0, 255}));

    // A quad wholly outside the view is not submitted at all.
    scene_->removeAllChildren();
    add("a.png", red, 200, 32);
    add("b.png", green, 32, -100);
    drawFrame();
    EXPECT_EQ(drawCalls(), 0);
}

TEST_F(RendererTest, InvisibleAndTransparentNodesSubmitNothing) {
    Sprite* s = solid("red.png", {255, 0, 0, 255});
    scene_->addChild(s);
    s->setVisible(false);
    drawFrame();
    EXPECT_EQ(drawCalls(), 0);
    s->setVisible(true);
    s->setOpacity(0);
    drawFrame();
    EXPECT_EQ(drawCalls(), 0);
}

TEST_F(RendererTest, TrianglesWithBrokenIndicesAreDroppedNotDrawn) {
    Renderer& r = host_->renderer();
    r.beginFrame(kBlack);
    const Vertex v[3] = {
        {{0, 0}, {255, 255, 255, 255}}, {{63, 0}, {255, 255, 255, 255}}, {{0, 63}, {255, 255, 255, 255}}};
    const int bad[] = {0, 1, 7, -1, 0, 1, 0, 1};  // out of range, negative, and an incomplete triangle
    r.drawTriangles(nullptr, kBlendAlpha, v, 3, bad, 8);
    r.endFrame();
    EXPECT_EQ(r.drawCallsLastFrame(), 0);
    const int good[] = {0, 1, 2};
    r.beginFrame(kBlack);
    r.drawTriangles(nullptr, kBlendAlpha, v, 3, good, 3);
    r.endFrame();
    EXPECT_EQ(r.drawCallsLastFrame(), 1);
    EXPECT_TRUE(near(pixel(5, 5), {255, 255, 255, 255}));
    EXPECT_TRUE(near(pixel(60, 60), kBlack));
}

}  // namespace
}  // namespace engine::testing
