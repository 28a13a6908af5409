#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "engine/scene/ActionInstants.h"
#include "engine/scene/ActionTransform.h"
#include "engine/scene/Node.h"

namespace {

using namespace engine;

using SchedulerTest = scenetest::TickingNodeFixture;

TEST_F(SchedulerTest, IntervalTimersFireOneIntervalLaterAndCarryTheRest) {
    std::vector<int> at;
    std::vector<float> passed;
    node_->schedule(
        "loop",
        [&](float dt) {
            at.push_back(tick_);
            passed.push_back(dt);
        },
        0.1f);
    run(13, 0.04f);
    // The surplus is kept: 0.12 s fires the 0.1 s timer at tick 3 and leaves 0.02 s, so two more
    // ticks are enough and it fires again at tick 5.
    EXPECT_EQ(at, (std::vector<int>{3, 5, 8, 10, 13}));
    ASSERT_EQ(passed.size(), 5u);
    EXPECT_NEAR(passed[0], 0.12f, 1e-5f);  // the time since it was scheduled
    EXPECT_NEAR(passed[1], 0.08f, 1e-5f);

    at.clear();
    tick_ = 0;
    node_->schedule(
        "loop", [&](float) { at.push_back(tick_); }, 1.f);  // replaces and restarts
    run(120, scenetest::kFrame);
    EXPECT_EQ(at, (std::vector<int>{60, 120}));
    run(1, 5.f);  // a stall fires it once, not five times
    EXPECT_EQ(at.size(), 3u);
}

TEST_F(SchedulerTest, UpdatesRunByPriorityBeforeTimers) {
    std::vector<std::string> order;
    Scheduler& s = director().getScheduler();
    int a, b, c;
    s.schedule(
        &a, "timer", [&](float) { order.push_back("timer"); }, 0.f, false);
    s.scheduleUpdate(
        &a, 5, [&](float) { order.push_back("5"); }, false);
    s.scheduleUpdate(
        &b, -1, [&](float) { order.push_back("-1"); }, false);
    s.scheduleUpdate(
        &c, 5, [&](float) { order.push_back("5 later"); }, false);
    // Lower numbers go first and equal ones in the order registered; the timer was registered
    // before them all and still comes last.
    step();
    EXPECT_EQ(order, (std::vector<std::string>{"-1", "5", "5 later", "timer"}));
}

TEST_F(SchedulerTest, ChangesDuringATickAreSafe) {
    std::vector<std::string> order;
    Scheduler& s = director().getScheduler();
    int a, b, c;
    s.schedule(
        &a, "first",
        [&](float) {
            order.push_back("first");
            s.unschedule(&a, "first");   // itself
            s.unschedule(&b, "second");  // a later one in this same tick
            s.schedule(
                &c, "new", [&](float) { order.push_back("new"); }, 0.f, false);
            s.scheduleUpdate(
                &c, 0, [&](float) { order.push_back("update"); }, false);
        },
        0.f, false);
    s.schedule(
        &b, "second", [&](float) { order.push_back("second"); }, 0.f, false);
    step();
    EXPECT_EQ(order, (std::vector<std::string>{"first"}));
    // Both timers from the first tick are gone, so only the two callbacks added during it run, the
    // update ahead of the timer.
    step();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "update", "new"}));
}

TEST_F(SchedulerTest, TimersScheduledByAnActionCallbackWaitForTheNextTick) {
    int calls = 0;
    node_->runAction(CallFuncN::create([&](Node* n) { n->schedule("later", [&](float) { ++calls; }); }));
    step();
    EXPECT_EQ(calls, 0);
    step();
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, TimersPauseOffTheStageAndDieWithTheirNode) {
    int calls = 0;
    node_->scheduleUpdate();
    node_->schedule("t", [&](float) { ++calls; });
    step(2);
    EXPECT_EQ(calls, 2);
    // The parent's reference goes with the removal, so the test holds its own while the node is
    // off the stage.
    RefPtr<Node> keep(node_);
    // Passing false keeps the timer registered, so it carries on once the node is added again.
    node_->removeFromParent(false);
    step(3);
    EXPECT_EQ(calls, 2);
    scene_->addChild(node_);
    step();
    EXPECT_EQ(calls, 3);
    node_->pauseSchedulerAndActions();
    step();
    EXPECT_EQ(calls, 3);
    node_->resumeSchedulerAndActions();
    node_->removeFromParent(false);
    keep.reset();  // freed while its timer is still registered: it must never fire again
    step(3);
    EXPECT_EQ(calls, 3);
}

TEST_F(SchedulerTest, PausedDirectorStopsTime) {
    int calls = 0;
    node_->schedule(
        "t", [&](float) { ++calls; }, 0.5f);
    director().pause();
    step(100);
    EXPECT_EQ(calls, 0);
    director().resume();
    // 30 steps of 1/60 s make up the whole 0.5 s interval; the 100 paused steps, about 1.7 s,
    // added nothing.
    step(30);
    EXPECT_EQ(calls, 1);
}

// What a sleeping host asks: how long the ticks would only add time.
TEST_F(SchedulerTest, TimeUntilDueIsTheSoonestTimerOrActionAndEveryTickForAnUpdateThatCannotTell) {
    EXPECT_EQ(director().timeUntilDue(), Scheduler::kNever);  // a still scene

    bool idle = true;
    node_->schedule(
        "loop", [](float) {}, 0.f, [&] { return idle ? Scheduler::kNever : 0.0; });
    node_->schedule(
        "timer", [](float) {}, 2.f);
    step(30);
    EXPECT_NEAR(director().timeUntilDue(), 1.5, 1e-5);
    idle = false;
    EXPECT_EQ(director().timeUntilDue(), 0.0);
    idle = true;

    node_->pauseSchedulerAndActions();  // off the clock: not due
    EXPECT_EQ(director().timeUntilDue(), Scheduler::kNever);
    node_->resumeSchedulerAndActions();

    struct Case {
        const char* what;
        std::function<void()> make, undo;
    };
    Node* other = Node::create();
    scene_->addChild(other);
    const Case busy[] = {
        {"a per-frame update that cannot tell", [&] { other->scheduleUpdate(); },
         [&] { other->unscheduleUpdate(); }},
        {"a running action", [&] { other->runAction(MoveBy::create(1.f, Point(5.f, 0.f))); },
         [&] { other->stopAllActions(); }},
        {"a before-tick hook", [&] { director().setBeforeTick([](float) {}); },
         [&] { director().setBeforeTick(nullptr); }},
        {"a scene switch", [&] { director().pushScene(Scene::create()); }, [&] { director().popScene(); }},
    };
    for (const Case& c : busy) {
        c.make();
        EXPECT_EQ(director().timeUntilDue(), 0.0) << c.what;
        c.undo();
        step();  // frees what was stopped, takes the switch back
        EXPECT_NEAR(director().timeUntilDue(), 1.5 - scenetest::kFrame * (&c - busy + 1), 1e-4) << c.what;
    }
    director().pause();
    EXPECT_EQ(director().timeUntilDue(), Scheduler::kNever);
}

// A host that sleeps until the time due (or is woken earlier by input) and then ticks once must
// leave the game where frames over that time would: the timer fires on the tick that reaches its
// time, with the same time passed, and no earlier.
TEST_F(SchedulerTest, TicksOfTheTimeUntilDueFireWhatFramesWouldHaveFired) {
    constexpr double kEnd = 2.9;
    // `sleep` is the share of the time due that each sleep lasts; 0 runs frames only.
    const auto timeline = [&](double sleep) {
        Director::destroy();
        SetUp();
        std::vector<float> fired;
        node_->schedule(
            "t", [&](float dt) { fired.push_back(dt); }, 0.75f);
        for (double t = 0.0; t < kEnd - 1e-9;) {
            const double due = director().timeUntilDue() * sleep;
            const double dt = due > scenetest::kFrame ? std::min(due, kEnd - t) : scenetest::kFrame;
            step(1, static_cast<float>(dt));
            t += dt;
        }
        return fired;
    };
    const std::vector<float> frames = timeline(0.0);
    ASSERT_EQ(frames.size(), 3u);
    for (const double sleep : {1.0, 0.5}) {
        const std::vector<float> sleeps = timeline(sleep);
        ASSERT_EQ(sleeps.size(), frames.size()) << sleep;
        for (size_t i = 0; i < frames.size(); ++i) {
            EXPECT_NEAR(sleeps[i], frames[i], scenetest::kFrame) << sleep << " " << i;
            EXPECT_NEAR(sleeps[i], 0.75f, sleep == 1.0 ? 1e-4f : scenetest::kFrame) << sleep << " " << i;
        }
    }
}

}  // namespace
