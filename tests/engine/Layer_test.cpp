/*
 * Draws colour layers to a canvas and reads pixels back, then switches between the layers of a
 * multiplexer and looks at what became of the one left behind. Both tests add their nodes to the
 * fixture's scene, which is on the stage, so added layers run at once.
 */
#include "engine/scene/Layer.h"

#include "SceneFixture.h"
#include "engine/scene/ActionTransform.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/LayerMultiplex.h"

namespace {

using namespace engine;
using scenetest::SceneFixture;

class LayerTest : public SceneFixture {};

TEST_F(LayerTest, LayerColorFillsItsRectangleBlendedByItsOpacity) {
    director().setWinSize({64.f, 64.f});
    scenetest::Canvas canvas(64, 64);
    scene_->addChild(LayerColor::create({0, 0, 255, 255}));  // whole window
    // Covers x 30 to 50 and y 40 to 50. At opacity 128 of 255 red gives 128 and the blue beneath
    // keeps 255 - 128 = 127.
    auto* box = LayerColor::create({255, 0, 0, 128}, 20.f, 10.f);
    box->setPosition(30.f, 40.f);
    scene_->addChild(box);
    canvas.drawScene();
    const SDL_Color inside = canvas.at(35, 45);
    EXPECT_NEAR(inside.r, 128, 2);
    EXPECT_NEAR(inside.b, 127, 2);
    const SDL_Color outside = canvas.at(29, 45);
    EXPECT_EQ(outside.r, 0);
    EXPECT_EQ(outside.b, 255);
    // The far edge is exclusive: pixel 49 is the last one covered, 50 the first outside.
    EXPECT_EQ(canvas.at(49, 49).r, inside.r);
    EXPECT_EQ(canvas.at(50, 50).r, 0);

    box->setOpacity(0);
    canvas.drawScene();
    EXPECT_EQ(canvas.at(35, 45).r, 0);
}

TEST_F(LayerTest, LayerMultiplexShowsOneLayerAndCleansUpTheOneBefore) {
    auto* a = new Layer();
    auto* b = new Layer();
    auto* mux = LayerMultiplex::create(a, b);
    scene_->addChild(mux);
    EXPECT_EQ(mux->getEnabledLayer(), 0);
    EXPECT_TRUE(a->isRunning());
    // Only the enabled layer is a child of the multiplexer.
    EXPECT_EQ(b->getParent(), nullptr);
    Node* strip = Node::create();
    a->addChild(strip);
    strip->runAction(MoveBy::create(1.f, {5.f, 0.f}));
    a->schedule("t", [](float) {});

    mux->switchTo(1);
    EXPECT_EQ(mux->getChildrenCount(), 1u);
    EXPECT_TRUE(b->isRunning());
    EXPECT_FALSE(a->isRunning());
    EXPECT_EQ(strip->getNumberOfRunningActions(), 0);
    EXPECT_FALSE(a->isScheduled("t"));
    // The parent's reference is gone, so this one is what keeps the layer alive.
    EXPECT_EQ(a->referenceCount(), 1);  // the multiplexer keeps it for later

    mux->switchTo(7);  // out of range: nothing changes
    mux->switchTo(-1);
    EXPECT_EQ(mux->getEnabledLayer(), 1);
    mux->switchTo(0);
    EXPECT_TRUE(a->isRunning());
    EXPECT_EQ(strip->getParent(), a);
}
}  // namespace
