/*
 * Follows a cross-fade through the director, frame by frame: which scene is running, which stage
 * hooks fire in what order, and what is drawn. Scenes that log their hooks give the order, and a
 * small canvas gives the colours. A replaced scene changes only on a tick, so the tests step one
 * frame to start a fade, then its duration in frames, then one more for the final switch. Each
 * test starts and ends with the shared director destroyed, so no scene or clock carries over.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "SceneFixture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ActionComposite.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/TransitionScene.h"

namespace {

using engine::Director;
using engine::RefPtr;
using engine::Scene;
using engine::TransitionCrossFade;
using scenetest::kFrame;
using scenetest::Log;

// A scene that writes its stage hooks into a log.
class LoggingScene : public Scene {
public:
    // Keeps a reference to the log, which must outlive the scene, since leaving the stage still
    // writes to it.
    LoggingScene(Log& log, std::string name) : log_(log), name_(std::move(name)) {}
    void onEnter() override {
        Scene::onEnter();
        log_.add(name_ + " enter");
    }
    // Logs before the base class takes the scene off the stage, whereas entering is logged after
    // the base class has put it on.
    void onExit() override {
        log_.add(name_ + " exit");
        Scene::onExit();
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        log_.add(name_ + " enter finished");
    }
    void onExitTransitionDidStart() override {
        Scene::onExitTransitionDidStart();
        log_.add(name_ + " exit starts");
    }

private:
    Log& log_;
    std::string name_;
};

// Uses the shared director directly, with a 64 x 64 view that matches the canvas of the drawing
// test.
class TransitionTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::destroy();
        director().setWinSize({64.f, 64.f});
    }
    void TearDown() override { Director::destroy(); }
    static Director& director() { return Director::shared(); }
    Log log;  // outlives the scenes, which still log while the director lets them go
};

TEST_F(TransitionTest, NewSceneEntersAtTheStartOldOneLeavesAtTheEnd) {
    auto* a = new LoggingScene(log, "A");
    auto* b = new LoggingScene(log, "B");
    // Keeps the old scene alive after the director drops it, so its state can still be checked at
    // the end.
    RefPtr<Scene> keepA = a;
    director().runWithScene(a);
    director().stepFrames(1, kFrame);
    // Far longer than the fade, so a count of 0 at the end means the action was removed and did
    // not just run out.
    a->runAction(engine::DelayTime::create(100.f));
    log.entries.clear();

    TransitionCrossFade* fade = TransitionCrossFade::create(1.f, b);
    ASSERT_NE(fade, nullptr);
    director().replaceScene(fade);
    director().stepFrames(1, kFrame);
    EXPECT_EQ(director().getRunningScene(), fade);
    EXPECT_EQ((std::vector<std::string>{"A exit starts", "B enter"}), log.entries);
    // Touches are switched off for the length of the fade and must come back with the final
    // switch.
    EXPECT_FALSE(director().getTouchDispatcher().isDispatchEvents());
    EXPECT_TRUE(a->isRunning());  // the old scene keeps going while it fades

    // 1.0 s: the transition's clock reaches its duration on the 60th of its ticks; the switch it
    // asks for then happens at the start of the next tick.
    director().stepFrames(59, kFrame);
    EXPECT_EQ(director().getRunningScene(), fade);
    EXPECT_EQ(log.entries.size(), 2u);
    director().stepFrames(1, kFrame);
    EXPECT_EQ(director().getRunningScene(), b);
    // The old scene leaves before the new one is told that its entrance is finished.
    EXPECT_EQ((std::vector<std::string>{"A exit starts", "B enter", "A exit", "B enter finished"}),
              log.entries);
    EXPECT_TRUE(director().getTouchDispatcher().isDispatchEvents());
    EXPECT_FALSE(a->isRunning());
    EXPECT_EQ(a->getNumberOfRunningActions(), 0);  // dropped as by a plain replace
    EXPECT_TRUE(b->isRunning());
}

TEST_F(TransitionTest, FadingASceneIntoItselfNeitherEntersNorLeavesItAgain) {
    auto* a = new LoggingScene(log, "A");
    director().runWithScene(a);
    director().stepFrames(1, kFrame);
    director().replaceScene(TransitionCrossFade::create(0.5f, a));
    // The fade takes 30 ticks and the switch one more, so 32 leaves a frame to spare. The first
    // two log lines come from the plain start; the fade adds only the second finish, with no exit
    // and no new enter.
    director().stepFrames(32, kFrame);
    EXPECT_EQ(director().getRunningScene(), a);
    EXPECT_TRUE(a->isRunning());
    EXPECT_EQ((std::vector<std::string>{"A enter", "A enter finished", "A enter finished"}), log.entries);
}

TEST_F(TransitionTest, WithoutASceneToLeaveTheNewOneStillEnters) {
    auto* b = new LoggingScene(log, "B");
    director().runWithScene(TransitionCrossFade::create(0.5f, b));
    // Half a second is 30 ticks, and the 31st makes the switch.
    director().stepFrames(31, kFrame);
    EXPECT_EQ(director().getRunningScene(), b);
    EXPECT_EQ((std::vector<std::string>{"B enter", "B enter finished"}), log.entries);
    EXPECT_EQ(TransitionCrossFade::create(1.f, nullptr), nullptr);
}

TEST_F(TransitionTest, CrossFadeShowsBothScenesMixed) {
    scenetest::Canvas canvas(64, 64);
    engine::TextureCache::shared().attach(canvas.sdl());
    // Draws the current frame anew and reads a pixel near the middle, so each call shows the state
    // after the latest step.
    auto pixel = [&] {
        canvas.drawScene();
        return canvas.at(32, 31);
    };
    {
        Scene* red = Scene::create();
        red->addChild(engine::LayerColor::create({255, 0, 0, 255}));
        Scene* blue = Scene::create();
        blue->addChild(engine::LayerColor::create({0, 0, 255, 255}));
        director().runWithScene(red);
        director().stepFrames(1, kFrame);
        director().replaceScene(TransitionCrossFade::create(1.f, blue));
        director().stepFrames(1, kFrame);
        // One tick of 60 has passed: red is about 255 x 59/60 = 251 and blue about 4, inside both
        // limits.
        const SDL_Color start = pixel();
        EXPECT_GT(start.r, 240);
        EXPECT_LT(start.b, 15);
        // Makes 30 ticks in all, so each colour is at about half of 255.
        director().stepFrames(29, kFrame);  // half way
        const SDL_Color mid = pixel();
        EXPECT_NEAR(mid.r, 128, 10);
        EXPECT_NEAR(mid.b, 128, 10);
        // The graphics context is lost and made again half way: the leaving scene still fades.
        engine::TextureCache::shared().detach();
        // No frame is stepped between the two readings, so the mix must come out the same as
        // before the loss.
        engine::TextureCache::shared().attach(canvas.sdl());
        const SDL_Color again = pixel();
        EXPECT_NEAR(again.r, 128, 10);
        EXPECT_NEAR(again.b, 128, 10);
        // Brings the count to 61, one past the duration, so blue alone is on the stage and the
        // colours are exact.
        director().stepFrames(31, kFrame);
        const SDL_Color end = pixel();
        EXPECT_EQ(end.r, 0);
        EXPECT_EQ(end.b, 255);
        // The scenes go while the canvas is still attached; the cache is detached only after that.
        Director::destroy();
    }
    engine::TextureCache::shared().detach();
}

}  // namespace
