/*
 * Checks the order in which touches and keys reach their delegates, against the real dispatchers
 * of the fixture's director. Recorders and small layers append a line to one shared log for each
 * call they receive; a test feeds in host touches or keys, then takes the log and compares it
 * whole, so a missing, extra or misplaced call fails. Because taking the log empties it, each
 * comparison covers only what happened since the last one. Several tests change registrations in
 * the middle of a delivery through a hook that runs inside the delegate's own callback.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "engine/scene/KeyDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/TouchDispatcher.h"

namespace {

using namespace engine;
using scenetest::SceneFixture;
using Strings = std::vector<std::string>;

// Answers each touch-down with a fixed claim and logs under its name. The log is borrowed, so it
// must outlive the recorder; the fixture's member does.
class Recorder : public TouchDelegate {
public:
    Recorder(std::string name, Strings* log, bool claim = true)
        : name_(std::move(name)), log_(log), claim_(claim) {}
    bool onTouchBegan(Touch*) override {
        log_->push_back(name_ + " began");
        // Runs before the claim is returned, so whatever the hook changes happens while the
        // dispatcher is still going through its delegates.
        if (hook) {
            hook();
        }
        return claim_;
    }
    void onTouchMoved(Touch*) override { log_->push_back(name_ + " moved"); }
    void onTouchEnded(Touch*) override { log_->push_back(name_ + " ended"); }
    void onTouchCancelled(Touch*) override { log_->push_back(name_ + " cancelled"); }
    void onTouchesBegan(const std::vector<Touch*>& t) override {
        log_->push_back(name_ + " touches began " + std::to_string(t.size()));
    }
    void onTouchesEnded(const std::vector<Touch*>& t) override {
        log_->push_back(name_ + " touches ended " + std::to_string(t.size()));
    }

    std::function<void()> hook;

private:
    std::string name_;
    Strings* log_;
    bool claim_;
};

class TouchDispatchTest : public SceneFixture {
protected:
    TouchDispatcher& touches() { return director().getTouchDispatcher(); }
    void down(int id, Point p = {10.f, 10.f}) { touches().touchesBegan({{id, p}}); }
    void move(int id, Point p = {12.f, 12.f}) { touches().touchesMoved({{id, p}}); }
    void up(int id, Point p = {12.f, 12.f}) { touches().touchesEnded({{id, p}}); }
    // Hands over the lines so far and leaves the log empty for the next step.
    Strings take() { return std::exchange(log, {}); }

    Strings log;
};

// A lower priority number is asked earlier: B (-10), A (0), C (5), D (10). B is registered as
// swallowing but refuses the touch, so it stops nothing; C claims and swallows, so neither D nor
// the standard delegate S hears of it. Moves and ends then go only to the claimants, A and C.
TEST_F(TouchDispatchTest, TargetedByPriorityThenStandardWithSwallowing) {
    Recorder a("A", &log), b("B", &log, false), c("C", &log), d("D", &log), s("S", &log);
    touches().addTargetedDelegate(&a, 0, false);
    touches().addTargetedDelegate(&b, -10, true);
    touches().addTargetedDelegate(&c, 5, true);
    touches().addTargetedDelegate(&d, 10, false);
    touches().addStandardDelegate(&s, 0);
    down(1);
    EXPECT_EQ(take(), (Strings{"B began", "A began", "C began"}));  // C swallows it
    move(1);
    up(1);
    EXPECT_EQ(take(), (Strings{"A moved", "C moved", "A ended", "C ended"}));

    touches().removeDelegate(&c);
    // With C gone nothing swallows. Each touch goes through the targeted delegates on its own,
    // while S gets both in a single call afterwards, hence the count of 2.
    touches().touchesBegan({{2, {1.f, 1.f}}, {3, {2.f, 2.f}}});
    EXPECT_EQ(take(), (Strings{"B began", "A began", "D began", "B began", "A began", "D began",
                               "S touches began 2"}));
    up(3);
    EXPECT_EQ(take(), (Strings{"A ended", "D ended", "S touches ended 1"}));
}

// The newer recorder claims and swallows, so the older one stays silent; a single line also shows
// that the repeated registration added no second entry.
TEST_F(TouchDispatchTest, AmongEqualPrioritiesTheNewestIsAskedFirst) {
    Recorder older("old", &log), newer("new", &log);
    touches().addTargetedDelegate(&older, -128, true);
    touches().addTargetedDelegate(&newer, -128, true);
    touches().addTargetedDelegate(&newer, -500, true);  // already registered: ignored
    down(1);
    EXPECT_EQ(take(), (Strings{"new began"}));
}

TEST_F(TouchDispatchTest, RegistrationsDuringADispatchApplyAfterIt) {
    Recorder first("first", &log, false), late("late", &log), added("added", &log, false);
    auto gone = std::make_unique<Recorder>("gone", &log);
    touches().addTargetedDelegate(&first, 0, true);
    touches().addTargetedDelegate(gone.get(), 10, true);
    touches().addTargetedDelegate(&late, 20, true);
    // By priority the added recorder (-5) belongs before the one now running (0), and the freed
    // one (10) is still to come. The current touch must skip both, yet still reach the last one at
    // 20.
    first.hook = [&] {
        touches().addTargetedDelegate(&added, -5, true);
        gone.reset();  // freed while registered: its destructor unregisters it
        first.hook = nullptr;
    };
    down(1);
    EXPECT_EQ(take(), (Strings{"first began", "late began"}));
    up(1);
    // A new touch-down is the first to see the added recorder. It refuses, as does the next, so
    // the touch travels on to the last.
    down(2);
    EXPECT_EQ(take(), (Strings{"late ended", "added began", "first began", "late began"}));
}

TEST_F(TouchDispatchTest, HostMistakesAreAbsorbed) {
    Recorder a("A", &log);
    touches().addTargetedDelegate(&a, 0, true);
    // No touch 9 was ever put down, so its move, end and cancel must all vanish without a call.
    move(9);
    up(9);
    touches().touchesCancelled({{9, {}}});
    EXPECT_TRUE(take().empty());
    down(1);
    down(1);  // a second touch-down of a live finger: the first is cancelled
    EXPECT_EQ(take(), (Strings{"A began", "A cancelled", "A began"}));
    EXPECT_EQ(touches().liveTouchCount(), 1u);
    // With delivery off the end is not reported, but the touch is still forgotten: the live count
    // drops to 0, and the later move finds nothing to follow.
    touches().setDispatchEvents(false);
    up(1);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(touches().liveTouchCount(), 0u);
    touches().setDispatchEvents(true);
    move(1);
    EXPECT_TRUE(take().empty());
}

// A layer that takes single touches at a chosen priority, as a slider does.
class SliderLayer : public Layer {
public:
    // Enabling touches here registers nothing yet, since the layer is not on a running scene; that
    // follows in onEnter's wake once it is added.
    SliderLayer(Strings* log) : log_(log) {
        setTouchMode(TouchMode::OneByOne);
        setTouchPriority(-130);
        setTouchEnabled(true);
    }
    bool onTouchBegan(Touch* t) override {
        log_->push_back("slider at " + std::to_string(int(t->getLocation().x)) + "," +
                        std::to_string(int(t->getLocation().y)));
        return true;
    }

private:
    Strings* log_;
};

TEST_F(TouchDispatchTest, LayersRegisterWhileOnTheStageWithTouchesOn) {
    Recorder dialog("dialog", &log);
    touches().addTargetedDelegate(&dialog, -138, true);
    auto* layer = new SliderLayer(&log);
    // Holds the layer past removeFromParent, so the last checks on it still have a live object to
    // ask about.
    RefPtr<Layer> keep(layer);
    EXPECT_FALSE(touches().hasDelegate(layer));
    scene_->addChild(layer);
    EXPECT_TRUE(touches().hasDelegate(layer));
    // At -138 the dialog would be asked before the slider's -130 and swallow the touch. The view
    // is 480 high, so y = 80 from the top becomes 480 - 80 = 400.
    touches().removeDelegate(&dialog);
    down(1, {30.f, 80.f});
    up(1);
    EXPECT_EQ(take(), (Strings{"slider at 30,400"}));  // view origin top left, scene bottom left

    touches().addTargetedDelegate(&dialog, -138, true);
    layer->setTouchPriority(-200);  // registers again, now ahead of the dialog
    down(1);
    up(1);
    EXPECT_EQ(take(), (Strings{"slider at 10,470"}));
    // Takes effect on the existing registration: the slider still claims first, but the dialog
    // behind it now gets the touch too.
    layer->setSwallowsTouches(false);
    down(1);
    EXPECT_EQ(take(), (Strings{"slider at 10,470", "dialog began"}));
    up(1);

    layer->setTouchEnabled(false);
    EXPECT_FALSE(touches().hasDelegate(layer));
    layer->setTouchEnabled(true);
    EXPECT_TRUE(touches().hasDelegate(layer));
    layer->removeFromParent();
    EXPECT_FALSE(touches().hasDelegate(layer));

    auto* standard = new Layer();
    standard->setTouchEnabled(true);
    scene_->addChild(standard);
    EXPECT_TRUE(touches().hasDelegate(standard));
}

class KeyLayer : public Layer {
public:
    KeyLayer(std::string name, Strings* log) : name_(std::move(name)), log_(log) {}
    void keyBackClicked() override {
        log_->push_back(name_ + " back");
        if (hook) {
            hook();
        }
    }
    void keyMenuClicked() override { log_->push_back(name_ + " menu"); }
    std::function<void()> hook;

private:
    std::string name_;
    Strings* log_;
};

// Key registration does not depend on the stage: one of these layers sits in a scene that never
// runs and another has no parent at all.
TEST_F(TouchDispatchTest, KeysReachEveryRegisteredLayerOnTheRunningSceneOrNot) {
    RefPtr<Scene> idle(Scene::create());
    auto* onStage = new KeyLayer("stage", &log);
    auto* offStage = new KeyLayer("idle", &log);
    auto* late = new KeyLayer("late", &log);
    RefPtr<Layer> keepLate(late);
    scene_->addChild(onStage);
    idle->addChild(offStage);
    onStage->setKeypadEnabled(true);
    offStage->setKeypadEnabled(true);
    KeyDispatcher& keys = director().getKeyDispatcher();
    // Fires once, during the Back key, while the idle layer is still waiting for its turn; it must
    // be skipped, and the late one must wait for the next key.
    onStage->hook = [&] {
        offStage->setKeypadEnabled(false);
        late->setKeypadEnabled(true);
        onStage->hook = nullptr;
    };
    EXPECT_TRUE(keys.dispatchKey(Key::Back));
    EXPECT_EQ(take(), (Strings{"stage back"}));  // idle removed, late added during the delivery
    keys.dispatchKey(Key::Menu);
    EXPECT_EQ(take(), (Strings{"stage menu", "late menu"}));
    keepLate.reset();  // freed while registered
    onStage->setKeypadEnabled(false);
    // With the late layer freed and the other two switched off no delegate is left, which
    // dispatchKey reports as false.
    EXPECT_FALSE(keys.dispatchKey(Key::Back));
}

}  // namespace
