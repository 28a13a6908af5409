/*
 * Drives the director through replacing, pushing, popping and ending scenes, and checks when each
 * change becomes visible. A request is only noted at first; the switch happens at the start of the
 * next step(), so the tests look at the state both before and after that tick. LoggingScene writes
 * its enter and exit hooks into the log owned by DirectorTest, which shows their order and that
 * none runs twice.
 */
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "engine/scene/ActionComposite.h"
#include "engine/scene/ActionInstants.h"
#include "engine/scene/ActionTransform.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;
using scenetest::SceneFixture;

// Logs before calling the base hook, so an entry stands ahead of anything the base call sets off.
class LoggingScene : public Scene {
public:
    LoggingScene(std::string name, std::vector<std::string>* log, bool transition = false)
        : name_(std::move(name)), log_(log), transition_(transition) {}
    void onEnter() override {
        log_->push_back("enter " + name_);
        Scene::onEnter();
    }
    void onExit() override {
        log_->push_back("exit " + name_);
        Scene::onExit();
    }
    bool isTransition() const override { return transition_; }

private:
    std::string name_;
    // Borrowed from the test and written on every enter and exit, so it must outlive the scene.
    std::vector<std::string>* log_;
    bool transition_;
};

class DirectorTest : public SceneFixture {
protected:
    std::vector<std::string> log;
};

TEST_F(DirectorTest, ReplaceTakesEffectOnTheNextTickAndCleansUpTheOldScene) {
    Node* n = Node::create();
    scene_->addChild(n);
    n->runAction(MoveBy::create(10.f, {1.f, 0.f}));
    // Holds the old scene, and with it n, past the switch so that both can still be questioned
    // below.
    RefPtr<Scene> old(scene_);
    auto* next = new LoggingScene("b", &log);
    director().replaceScene(next);
    EXPECT_EQ(director().getRunningScene(), scene_);
    EXPECT_TRUE(log.empty());
    step();
    EXPECT_EQ(director().getRunningScene(), next);
    EXPECT_EQ(log, (std::vector<std::string>{"enter b"}));
    EXPECT_FALSE(old->isRunning());
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);  // cleaned up with its scene
}

TEST_F(DirectorTest, ACallbackMayReplaceTheSceneItRunsIn) {
    auto* next = new LoggingScene("b", &log);
    // A tick is 1/60 s, so the 0.1 s delay is over by the sixth tick. The request made there waits
    // for the seventh, and the scene is not replaced while its own action is still running.
    scene_->runAction(
        Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { director().replaceScene(next); })));
    step(6);
    EXPECT_NE(director().getRunningScene(), next);
    step();
    EXPECT_EQ(director().getRunningScene(), next);
}

TEST_F(DirectorTest, PushKeepsTheSuspendedSceneAndPopReturnsToIt) {
    Node* n = Node::create();
    scene_->addChild(n);
    n->runAction(MoveBy::create(1.f, {60.f, 0.f}));
    director().pushScene(new LoggingScene("b", &log));
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"enter b"}));
    step(10);
    EXPECT_FLOAT_EQ(n->getPositionX(), 0.f);  // paused, not dropped
    director().popScene();
    step(2);
    EXPECT_EQ(director().getRunningScene(), scene_);
    EXPECT_EQ(log, (std::vector<std::string>{"enter b", "exit b"}));
    // The speed is 60 pixels a second, or 1 per tick. Both ticks after the pop count, including
    // the one that switches.
    EXPECT_FLOAT_EQ(n->getPositionX(), 2.f);  // the switch comes first, then the tick's time
    // Popping the last scene ends the director at once, but the scene stays until the next tick.
    director().popScene();
    EXPECT_TRUE(director().isEnded());
    step();
    EXPECT_EQ(director().getRunningScene(), nullptr);
}

TEST_F(DirectorTest, TransitionScenesRunTheHooksOfTheScenesTheyJoin) {
    auto* transition = new LoggingScene("fade", &log, true);
    auto* incoming = new LoggingScene("in", &log);
    RefPtr<Scene> old(scene_);
    director().replaceScene(transition);
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"enter fade"}));
    EXPECT_TRUE(old->isRunning());  // the transition decides when the old scene leaves
    incoming->onEnter();            // as a transition does when it starts
    director().replaceScene(incoming);
    step();
    // "enter in" appears once, from the direct call above: when a transition hands over, the
    // director does not enter the incoming scene again.
    EXPECT_EQ(log, (std::vector<std::string>{"enter fade", "enter in", "exit fade"}));
    EXPECT_EQ(director().getRunningScene(), incoming);
    old->onExit();  // the transition's job; done here to leave the old scene as it would
}

TEST_F(DirectorTest, ConvertToGLFlipsTheViewAxis) {
    director().setWinSize({480.f, 720.f});
    // Only y changes: 720 - 20 = 700, and the same subtraction leads back.
    EXPECT_EQ(director().convertToGL({10.f, 20.f}), (Point{10.f, 700.f}));
    EXPECT_EQ(director().convertToUI({10.f, 700.f}), (Point{10.f, 20.f}));
}

TEST_F(DirectorTest, EndTakesEffectOnTheNextTick) {
    auto* layer = new Layer();
    scene_->addChild(layer);
    layer->setKeypadEnabled(true);
    director().end();
    EXPECT_TRUE(director().isEnded());
    EXPECT_TRUE(scene_->isRunning());
    step();
    EXPECT_EQ(director().getRunningScene(), nullptr);
    // The layer had its keypad enabled, so false here shows that it no longer takes keys after the
    // end.
    EXPECT_FALSE(director().getKeyDispatcher().dispatchKey(Key::Back));
}

}  // namespace
