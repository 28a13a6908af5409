// The embedded host, as the activity's entry points drive it: the launch at the first usable
// surface and only there, touches in surface pixels fitted onto the view, the step of a frame,
// cancelled touches and the life cycle.
#include "engine/host/EmbeddedHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/host/AppDelegate.h"
#include "engine/host/HeadlessHost.h"
#include "engine/scene/ActionTransform.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"
#include "engine/scene/TouchDispatcher.h"

namespace engine::testing {
namespace {

// A game with a 48 x 72 view: a node sliding right by 60 pixels a second, and every touch and
// life-cycle call recorded.
class EmbeddedApp : public AppDelegate, public TouchDelegate {
public:
    Size applicationViewSize(Size) override { return {48.f, 72.f}; }
    bool applicationDidFinishLaunching() override {
        events.push_back("launch");
        if (!launches) {
            return false;
        }
        Scene* scene = Scene::create();
        slider = Node::create();
        slider->runAction(MoveBy::create(10.f, {600, 0}));
        scene->addChild(slider);
        Director::shared().runWithScene(scene);
        Director::shared().getTouchDispatcher().addTargetedDelegate(this, 0, true);
        return true;
    }
    void applicationDidEnterBackground() override { events.push_back("background"); }
    void applicationWillEnterForeground() override { events.push_back("foreground"); }
    bool onTouchBegan(Touch* touch) override {
        events.push_back("down");
        downAt = touch->getLocation();
        return true;
    }
    void onTouchEnded(Touch*) override { events.push_back("up"); }
    void onTouchCancelled(Touch*) override { events.push_back("cancel"); }

    bool launches = true;
    Node* slider = nullptr;
    Point downAt;
    std::vector<std::string> events;
};

TEST(EmbeddedHost, TheFirstUsableSurfaceLaunchesTheGameAndALaterOneKeepsItRunning) {
    EmbeddedApp app;
    EmbeddedHost host(app);
    // Nothing runs before the surface: frames, touches and the life cycle pass by.
    host.frame(1.f);
    host.touchDown(0, 10.f, 10.f);
    host.enterBackground();
    EXPECT_EQ(host.surfaceReady(0, 1920), EmbeddedHost::Surface::Refused);
    EXPECT_EQ(host.surfaceReady(1080, -1), EmbeddedHost::Surface::Refused);
    EXPECT_FALSE(host.running());
    EXPECT_TRUE(app.events.empty());

    EXPECT_EQ(host.surfaceReady(108, 192), EmbeddedHost::Surface::Launched);
    EXPECT_TRUE(host.running());
    ASSERT_NE(host.view(), nullptr);
    EXPECT_EQ(host.view()->viewWidth(), 48);
    EXPECT_EQ(host.view()->viewHeight(), 72);
    EXPECT_EQ(Director::shared().getWinSize(), Size(48.f, 72.f));
    // A new graphics context: the same view, the same scene, no second launch; touches follow the
    // new surface's size.
    EXPECT_EQ(host.surfaceReady(192, 108), EmbeddedHost::Surface::ContextRecreated);
    EXPECT_EQ(host.view()->viewWidth(), 48);
    EXPECT_EQ(app.events, std::vector<std::string>{"launch"});
    EXPECT_NEAR(host.toView(96.f, 54.f).x, 24.f, 1e-4);
}

TEST(EmbeddedHost, AFailedLaunchLeavesNothingRunning) {
    EmbeddedApp app;
    app.launches = false;
    EmbeddedHost host(app);
    EXPECT_EQ(host.surfaceReady(108, 192), EmbeddedHost::Surface::Refused);
    EXPECT_FALSE(host.running());
    EXPECT_EQ(host.view(), nullptr);
    host.frame(0.1);
    host.touchDown(0, 1.f, 1.f);
    EXPECT_EQ(app.events, std::vector<std::string>{"launch"});
}

TEST(EmbeddedHost, SurfacePixelsLandOnTheViewFittedAndCentredInTheSurface) {
    const struct {
        int surfaceWidth, surfaceHeight;
        Point surface;  // origin top left
        Point view;     // origin bottom left
    } cases[] = {
        // Taller than the view: 2.25 surface pixels per view pixel, bars of 15 above and below.
        {108, 192, {54.f, 96.f}, {24.f, 36.f}},
        {108, 192, {0.f, 15.f}, {0.f, 72.f}},
        {108, 192, {108.f, 177.f}, {48.f, 0.f}},
        {108, 192, {54.f, 5.f}, {24.f, 72.f + 10.f / 2.25f}},  // in the bar: above the view
        // Wider: 1 pixel per pixel, bars of 72 left and right.
        {192, 72, {72.f, 72.f}, {0.f, 0.f}},
        {192, 72, {96.f, 18.f}, {24.f, 54.f}},
        // The view's own size.
        {48, 72, {12.f, 12.f}, {12.f, 60.f}},
    };
    for (const auto& c : cases) {
        EmbeddedApp app;
        EmbeddedHost host(app);
        ASSERT_EQ(host.surfaceReady(c.surfaceWidth, c.surfaceHeight), EmbeddedHost::Surface::Launched);
        const Point view = host.toView(c.surface.x, c.surface.y);
        EXPECT_NEAR(view.x, c.view.x, 1e-4) << c.surfaceWidth << " x " << c.surfaceHeight;
        EXPECT_NEAR(view.y, c.view.y, 1e-4) << c.surfaceWidth << " x " << c.surfaceHeight;
    }
    // And a touch arrives there, in the scene's space.
    EmbeddedApp app;
    EmbeddedHost host(app);
    host.surfaceReady(108, 192);
    host.touchDown(0, 54.f, 96.f);
    ASSERT_EQ(app.events.back(), "down");
    EXPECT_NEAR(app.downAt.x, 24.f, 1e-3);
    EXPECT_NEAR(app.downAt.y, 36.f, 1e-3);
    // A position that is not a number never reaches the game.
    host.touchUp(0, std::nanf(""), 96.f);
    host.touchMove(0, 54.f, INFINITY);
    EXPECT_EQ(app.events.back(), "down");
}

TEST(EmbeddedHost, AFrameStepsTheTimeItIsGivenUpToTheLongestStep) {
    EmbeddedApp app;
    EmbeddedHost host(app);
    host.surfaceReady(48, 72);
    const struct {
        double seconds;
        float moved;  // pixels at 60 a second
    } cases[] = {
        {1.0 / 60.0, 1.f}, {0.0, 0.f}, {-1.0, 0.f}, {std::nan(""), 0.f}, {INFINITY, 2.f}, {5.0, 2.f},
    };
    for (const auto& c : cases) {
        const float before = app.slider->getPosition().x;
        host.frame(c.seconds);
        EXPECT_NEAR(app.slider->getPosition().x - before, c.moved, 1e-3) << c.seconds;
    }
}

TEST(EmbeddedHost, CancelledTouchesAndTheLifeCycleReachTheGameOnce) {
    EmbeddedApp app;
    EmbeddedHost host(app);
    host.surfaceReady(48, 72);
    host.touchDown(3, 10.f, 10.f);
    host.touchCancel(3);
    host.touchCancel(3);  // no longer down
    host.touchDown(1, 10.f, 10.f);
    host.enterBackground();  // takes the held finger along
    host.enterBackground();
    EXPECT_TRUE(host.inBackground());
    const float x = app.slider->getPosition().x;
    host.frame(0.5);
    host.touchDown(2, 10.f, 10.f);
    host.key(Key::Back);
    EXPECT_EQ(app.slider->getPosition().x, x);
    host.enterForeground();
    host.enterForeground();
    host.touchDown(2, 10.f, 10.f);
    host.touchUp(2, 10.f, 10.f);
    EXPECT_EQ((std::vector<std::string>{"launch", "down", "cancel", "down", "cancel", "background",
                                        "foreground", "down", "up"}),
              app.events);
    // A game that ended its director takes no more frames or input.
    Director::shared().end();
    EXPECT_FALSE(host.running());
    host.frame(0.1);
    host.touchDown(2, 10.f, 10.f);
    EXPECT_EQ(app.events.back(), "up");
    EXPECT_EQ(host.surfaceReady(48, 72), EmbeddedHost::Surface::Refused);
}

}  // namespace
}  // namespace engine::testing
