/*
 * Drives node actions in fixed time steps and compares the node's properties, or the ticks in
 * which callbacks ran, with values worked out by hand. A test hands an action to runAction, steps
 * it with run(count, dt) and then reads the node or a recording vector. Probe records the progress
 * an ease passes on, while mark() records tick numbers. Scenarios that share one test body reset
 * tick_ and the vector between them, so the expected ticks count from 1 again.
 */
#include <cmath>
#include <numbers>
#include <vector>

#include "SceneFixture.h"
#include "engine/scene/ActionComposite.h"
#include "engine/scene/ActionEase.h"
#include "engine/scene/ActionFade.h"
#include "engine/scene/ActionInstants.h"
#include "engine/scene/ActionTransform.h"
#include "engine/scene/Node.h"

namespace {

using namespace engine;

// Records every progress value it is given.
class Probe : public ActionInterval {
public:
    static Probe* create(float duration, std::vector<float>* out) { return new Probe(duration, out); }
    void update(float t) override { out_->push_back(t); }

private:
    Probe(float duration, std::vector<float>* out) : ActionInterval(duration), out_(out) {}
    // Written through a raw pointer on each update, so the vector must outlive the action.
    std::vector<float>* out_;
};

// Callbacks made with mark() record the tick they ran in.
class ActionTest : public scenetest::TickingNodeFixture {
protected:
    // The tick is read when the callback runs, not when it is created, so setting tick_ to 0 also
    // renumbers calls still to come. Two calls in one tick record the same number twice. The
    // vector must outlive the action.
    CallFunc* mark(std::vector<int>* at) {
        return CallFunc::create([this, at] { at->push_back(tick_); });
    }
};

TEST_F(ActionTest, IntervalActionsFollowTheirFormulasAndEndExactly) {
    node_->setPosition(10.f, 20.f);
    node_->setScale(2.f);
    node_->setRotation(350.f);
    node_->setOpacity(100);
    node_->runAction(MoveBy::create(1.f, {40.f, -20.f}));
    node_->runAction(ScaleTo::create(1.f, 1.f, 3.f));
    node_->runAction(RotateTo::create(1.f, 10.f));  // the short way: +20 degrees
    node_->runAction(FadeTo::create(1.f, 200));
    // A quarter of the way: x = 10 + 40/4 = 20, y = 20 - 20/4 = 15, scale x = 2 - 1/4, scale y = 2
    // + 1/4, rotation = 350 + 20/4, opacity = 100 + 100/4. The four actions run side by side
    // because each drives a different property.
    run(1, 0.25f);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 20.f);
    EXPECT_FLOAT_EQ(node_->getPositionY(), 15.f);
    EXPECT_FLOAT_EQ(node_->getScaleX(), 1.75f);
    EXPECT_FLOAT_EQ(node_->getScaleY(), 2.25f);
    EXPECT_FLOAT_EQ(node_->getRotation(), 355.f);
    EXPECT_EQ(node_->getOpacity(), 125);
    run(3, 0.25f);
    EXPECT_EQ(node_->getPosition(), (Point{50.f, 0.f}));
    EXPECT_FLOAT_EQ(node_->getScaleX(), 1.f);
    EXPECT_FLOAT_EQ(node_->getScaleY(), 3.f);
    // The angle is not wrapped at 360: 350 + 20 stays 370, although the target was given as 10.
    EXPECT_FLOAT_EQ(node_->getRotation(), 370.f);
    EXPECT_EQ(node_->getOpacity(), 200);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0);
}

TEST_F(ActionTest, FadeInAndOutStartFromTheirEndsAndTruncate) {
    // Starting from 90 tells the two possible behaviours apart: a fade from the current value
    // would reach about 131 after a quarter, not 63.
    node_->setOpacity(90);
    node_->runAction(FadeIn::create(0.4f));
    run(1, 0.1f);
    EXPECT_EQ(node_->getOpacity(), 63);  // 255 / 4, truncated, from 0 whatever it was before
    node_->stopAllActions();
    node_->runAction(FadeOut::create(0.4f));
    run(1, 0.1f);
    // Three quarters of 255 is 191.25, cut to 191. The fade-out began at 255 even though the node
    // stood at 63.
    EXPECT_EQ(node_->getOpacity(), 191);
    node_->runAction(TintTo::create(0.5f, 0, 100, 255));
    run(1, 0.25f);
    // Halfway from white: 127.5 and 177.5 are cut down, and blue has no distance to cover.
    EXPECT_EQ(node_->getColor(), (Color3B{127, 177, 255}));
}

TEST_F(ActionTest, OvershootingEaseKeepsOpacityAndColourInRange) {
    node_->setOpacity(250);
    node_->setColor({5, 5, 5});
    // With only 5 steps of room, an eased progress of 1.25 would ask for 250 + 5 * 1.25 = 256.25,
    // which wraps to 0 in a byte. The lower bound of 250 in the loop catches such a wrap.
    node_->runAction(EaseElasticOut::create(FadeTo::create(1.f, 255)));
    node_->runAction(EaseElasticIn::create(TintTo::create(1.f, 0, 0, 0)));
    int maxOpacity = 0;
    for (int i = 0; i < 60; ++i) {
        run(1, scenetest::kFrame);
        maxOpacity = std::max<int>(maxOpacity, node_->getOpacity());
        EXPECT_GE(node_->getOpacity(), 250);
        // Negative progress moves away from the target, so 5 - 5t rises a little above 5; hence
        // the limit of 10 rather than 5.
        EXPECT_LE(node_->getColor().r, 10);  // an elastic-in dips below the start: no wrap to 255
    }
    EXPECT_EQ(maxOpacity, 255);
    EXPECT_EQ(node_->getOpacity(), 255);
}

// Pairs an ease with its reference curve in double precision. Both members are plain function
// pointers, so the lambdas cannot capture, and a parameter such as the rate or period is written
// out in both and must be changed in both.
struct EaseCase {
    const char* name;
    ActionInterval* (*make)(ActionInterval*);
    double (*formula)(double);
};

constexpr double kPi = std::numbers::pi;

// The rate is an exponent: in2 gives t^2 and out3 gives t^(1/3). For inout5 the first half, 16t^5,
// is (2t)^5 / 2 and the second half is its mirror image, so both meet at 0.5.
const EaseCase kEases[] = {
    {"in2", [](ActionInterval* a) -> ActionInterval* { return EaseIn::create(a, 2.f); },
     [](double t) { return t * t; }},
    {"out3", [](ActionInterval* a) -> ActionInterval* { return EaseOut::create(a, 3.f); },
     [](double t) { return std::cbrt(t); }},
    {"inout5", [](ActionInterval* a) -> ActionInterval* { return EaseInOut::create(a, 5.f); },
     [](double t) { return t < 0.5 ? 16 * std::pow(t, 5) : 1 - std::pow(2 - 2 * t, 5) / 2; }},
    {"expIn", [](ActionInterval* a) -> ActionInterval* { return EaseExponentialIn::create(a); },
     [](double t) { return t == 0   ? 0
                           : t == 1 ? 1
                                    : std::pow(2, 10 * (t - 1)) - 0.001; }},
    {"expOut", [](ActionInterval* a) -> ActionInterval* { return EaseExponentialOut::create(a); },
     [](double t) { return t == 1 ? 1 : 1 - std::pow(2, -10 * t); }},
    {"expInOut", [](ActionInterval* a) -> ActionInterval* { return EaseExponentialInOut::create(a); },
     [](double t) {
         // The ends are pinned because the raw curve misses them: it gives 2^-10 / 2, about
         // 0.0005, at 0 and about 0.9995 at 1. Both halves give 0.5 in the middle.
         return t == 0    ? 0
                : t == 1  ? 1
                : t < 0.5 ? std::pow(2, 20 * t - 10) / 2
                          : (2 - std::pow(2, 10 - 20 * t)) / 2;
     }},
    {"elasticIn", [](ActionInterval* a) -> ActionInterval* { return EaseElasticIn::create(a, 0.3f); },
     [](double t) {
         // 0.075 is a quarter of the period 0.3. It shifts the sine so that the curve reaches 1 at
         // t = 1.
         return t == 0 || t == 1 ? t : -std::pow(2, 10 * (t - 1)) * std::sin((t - 1 - 0.075) * 2 * kPi / 0.3);
     }},
    {"elasticOut04", [](ActionInterval* a) -> ActionInterval* { return EaseElasticOut::create(a, 0.4f); },
     [](double t) {
         // Here the quarter period is 0.1. Without the pinned end the curve would stop at 1 +
         // 2^-10, just past the target.
         return t == 0 || t == 1 ? t : std::pow(2, -10 * t) * std::sin((t - 0.1) * 2 * kPi / 0.4) + 1;
     }},
};

TEST_F(ActionTest, EasingCurvesMatchTheirFormulas) {
    for (const EaseCase& c : kEases) {
        SCOPED_TRACE(c.name);
        std::vector<float> seen;
        node_->runAction(c.make(Probe::create(1.f, &seen)));
        run(8, 0.125f);
        ASSERT_EQ(seen.size(), 8u);
        for (std::size_t i = 0; i < seen.size(); ++i) {
            // The first recorded value belongs to the end of the first tick, so index 0 is t =
            // 0.125. Eighths are exact in binary, which leaves the tolerance to cover only the
            // float arithmetic of the ease.
            const double t = (i + 1) * 0.125;
            EXPECT_NEAR(seen[i], c.formula(t), 2e-5) << "t=" << t;
        }
        // The tolerance is not enough for the last value: an action has to finish on exactly 1.
        EXPECT_EQ(seen.back(), 1.f);
    }
}

TEST_F(ActionTest, ExponentialEaseInLandsOnTheTarget) {
    node_->setScale(2.5f);
    node_->runAction(EaseExponentialIn::create(ScaleTo::create(0.3f, 1.f)));
    run(18, scenetest::kFrame);
    // The raw curve ends at 2^0 - 0.001 = 0.999, which would leave the scale at 2.5 - 1.5 * 0.999
    // = 1.0015. The exact comparison needs the pinned end.
    EXPECT_EQ(node_->getScale(), 1.f);
}

TEST_F(ActionTest, EasedSequencesSplitTheEasedTime) {
    // The poison pulse: an exponential ease-in over a grow-and-shrink, repeated.
    node_->runAction(RepeatForever::create(EaseExponentialIn::create(
        Sequence::create(ScaleTo::create(0.5f, 1.15f), ScaleTo::create(0.5f, 1.f)))));
    run(1, 0.5f);
    // The ease bends the time of the whole sequence, not of each part. Half the time gives
    // 0.03025, which is 0.0605 of the first part, so the scale is about 1.009 and not the 1.15
    // that plain time would give.
    const double eased = std::pow(2.0, -5.0) - 0.001;  // at t = 0.5, into the first half of time
    EXPECT_NEAR(node_->getScale(), 1.0 + 0.15 * (eased / 0.5), 1e-5);
    run(1, 0.5f);
    EXPECT_EQ(node_->getScale(), 1.f);

    // An elastic-out over a sequence overshoots the end of its last part, then settles on it.
    node_->stopAllActions();
    node_->setPosition(0.f, 0.f);
    node_->runAction(EaseElasticOut::create(
        Sequence::create(MoveTo::create(0.5f, {10.f, 0.f}), MoveTo::create(0.5f, {20.f, 0.f}))));
    float furthest = 0.f;
    for (int i = 0; i < 60; ++i) {
        run(1, scenetest::kFrame);
        furthest = std::max(furthest, node_->getPositionX());
    }
    // For eased progress v the second move gives x = 10 + 10 * (2v - 1) = 20v, so passing 21 needs
    // v above 1.05. Holding progress at 1 inside the sequence would fail here.
    EXPECT_GT(furthest, 21.f);
    EXPECT_EQ(node_->getPositionX(), 20.f);
}

// Every callback of a chain runs on the tick at which the time before it has run out.
struct TimingCase {
    float dt;
    std::vector<int> expected;  // ticks of the calls after 0.3 s, 0.5 s and 0.66 s
};

TEST_F(ActionTest, SequenceCallbacksRunOnTheFrameTheyAreDue) {
    // A call belongs to the first tick whose total reaches its due time: with 0.25 s ticks, 0.3 s
    // and 0.5 s both fall in tick 2 and 0.66 s in tick 3. Steps such as 0.1 are not exact in
    // binary, so a sum that is short only by rounding must still count, or 3 would become 4.
    const TimingCase cases[] = {{0.1f, {3, 5, 7}},
                                {1.f / 60.f, {18, 30, 40}},
                                {0.25f, {2, 2, 3}},
                                {0.02f, {15, 25, 33}},
                                {1.f, {1, 1, 1}}};
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.dt);
        std::vector<int> at;
        tick_ = 0;
        node_->runAction(Sequence::create(DelayTime::create(0.3f), mark(&at), DelayTime::create(0.2f),
                                          mark(&at), MoveBy::create(0.16f, {5.f, 0.f}), mark(&at)));
        // Even the 1/60 s case gets 0.75 s this way, enough for the last call at 0.66 s.
        run(45, c.dt);
        EXPECT_EQ(at, c.expected);
        node_->stopAllActions();
    }
}

TEST_F(ActionTest, LeadingAndNestedInstantsRunOnce) {
    std::vector<int> at;
    node_->runAction(Sequence::create(mark(&at), Sequence::create(mark(&at), mark(&at)),
                                      DelayTime::create(0.1f), Sequence::create(mark(&at), Hide::create())));
    // The delay is only half over, so just the three leading calls have run, all in the first tick
    // and none twice.
    run(1, 0.05f);
    EXPECT_EQ(at, (std::vector<int>{1, 1, 1}));
    EXPECT_TRUE(node_->isVisible());
    // The delay ends in tick 2 and releases the nested sequence without duration; ticks 3 and 4
    // must add nothing.
    run(3, 0.05f);
    EXPECT_EQ(at, (std::vector<int>{1, 1, 1, 2}));
    EXPECT_FALSE(node_->isVisible());
}

TEST_F(ActionTest, SpawnRunsPartsTogetherForTheLongestDuration) {
    std::vector<int> at;
    node_->runAction(
        Sequence::create(Spawn::create(MoveTo::create(0.2f, {100.f, 0.f}),
                                       Sequence::create(DelayTime::create(0.1f), mark(&at)), Show::create()),
                         mark(&at)));
    // Hidden after runAction, so the node can be visible again only if Show runs in the tick and
    // not when the action is started.
    node_->setVisible(false);
    run(1, 0.05f);
    EXPECT_TRUE(node_->isVisible());
    EXPECT_FLOAT_EQ(node_->getPositionX(), 25.f);
    run(4, 0.05f);
    // The inner call is due at 0.1 s, tick 2. The outer one waits for the longest part, the 0.2 s
    // move, and so comes in tick 4.
    EXPECT_EQ(at, (std::vector<int>{2, 4}));
    EXPECT_EQ(node_->getPositionX(), 100.f);
}

TEST_F(ActionTest, RepeatRunsEveryPassEvenWhenATickCoversSeveral) {
    std::vector<int> at;
    node_->runAction(Repeat::create(Sequence::create(DelayTime::create(0.1f), mark(&at)), 3));
    run(4, 0.05f);
    EXPECT_EQ(at, (std::vector<int>{2, 4}));
    // Ticks 5 to 8 would have room for a fourth pass ending in tick 8; the list must stop at the
    // third.
    run(4, 0.05f);
    EXPECT_EQ(at, (std::vector<int>{2, 4, 6}));

    at.clear();
    tick_ = 0;
    node_->setPosition(0.f, 0.f);
    // Two 0.034 s shakes per pass, three passes: the node ends where it started.
    node_->runAction(Repeat::create(
        Sequence::create(MoveBy::create(0.034f, {0.f, -5.f}), MoveBy::create(0.034f, {0.f, 5.f}), mark(&at)),
        3));
    // Three passes of 0.068 s take 0.204 s, so this one tick has to finish them all, calling back
    // once per pass.
    run(1, 0.25f);
    EXPECT_EQ(at, (std::vector<int>{1, 1, 1}));
    EXPECT_FLOAT_EQ(node_->getPositionY(), 0.f);
}

TEST_F(ActionTest, RepeatForeverCarriesLeftoverTime) {
    std::vector<int> at;
    node_->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.1f), mark(&at))));
    run(13, 0.04f);
    // The passes end at 0.1, 0.2, 0.3, 0.4 and 0.5 s, first covered by ticks 3, 5, 8, 10 and 13.
    // Dropping the 0.02 s left over in tick 3 would give 3, 6, 9, 12 instead.
    EXPECT_EQ(at, (std::vector<int>{3, 5, 8, 10, 13}));
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1);

    // Passes without duration: all at once for a counted repeat, one per tick for ever.
    node_->stopAllActions();
    at.clear();
    tick_ = 0;
    node_->runAction(Repeat::create(Sequence::create(mark(&at)), 3));
    node_->runAction(RepeatForever::create(Sequence::create(mark(&at))));
    run(2, 0.04f);
    // Tick 1 holds three calls from the counted repeat and one from the endless one; tick 2 holds
    // one more. Without the limit of one pass per tick, an endless repeat of no duration would
    // never return.
    EXPECT_EQ(at, (std::vector<int>{1, 1, 1, 1, 2}));

    // A repeated fade-in blinks: it starts again from 0 each pass.
    node_->stopAllActions();
    node_->runAction(RepeatForever::create(FadeIn::create(0.2f)));
    run(5, 0.05f);
    // 0.25 s is one pass of 0.2 s plus 0.05 s of the next, a quarter of 255 again.
    EXPECT_EQ(node_->getOpacity(), 63);
}

TEST_F(ActionTest, ActionsStartedDuringATickBeginOnTheNext) {
    std::vector<float> seen;
    node_->runAction(Sequence::create(DelayTime::create(0.1f), CallFuncN::create([&seen](Node* n) {
                                          n->runAction(Probe::create(0.3f, &seen));
                                      })));
    run(1, 0.1f);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1);  // the new one already counts
    run(1, 0.1f);
    ASSERT_EQ(seen.size(), 1u);
    // The probe has received one full tick, 0.1 of its 0.3 s, and nothing from the tick that
    // created it.
    EXPECT_NEAR(seen[0], 1.f / 3.f, 1e-6);
}

TEST_F(ActionTest, CallbacksPassTheNodeAndTheDataWord) {
    Node* seenNode = nullptr;
    void* seenData = nullptr;
    int word = 7;
    node_->runAction(CallFuncND::create(
        [&](Node* n, void* d) {
            seenNode = n;
            seenData = d;
        },
        &word));
    run(1, scenetest::kFrame);
    EXPECT_EQ(seenNode, node_);
    EXPECT_EQ(seenData, &word);
}

TEST_F(ActionTest, TagsFindAndStopActions) {
    Action* pulse = node_->runAction(RepeatForever::create(FadeIn::create(0.2f)));
    pulse->setTag(2);
    Action* move = node_->runAction(MoveBy::create(0.1f, {1.f, 0.f}));
    move->setTag(5);
    EXPECT_EQ(node_->getActionByTag(2), pulse);
    EXPECT_EQ(node_->getActionByTag(9), nullptr);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 2);
    // Long enough for the 0.1 s move to finish, while the endless pulse goes on.
    run(6, scenetest::kFrame);
    EXPECT_EQ(node_->getActionByTag(5), nullptr);  // finished
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1);
    node_->stopActionByTag(2);
    EXPECT_EQ(node_->getActionByTag(2), nullptr);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0);
}

TEST_F(ActionTest, StoppingFromInsideACallbackEndsTheStepSafely) {
    std::vector<int> at;
    Node* other = Node::create();
    scene_->addChild(other);
    // Stops the very sequence that is running this callback, and another node's actions in the
    // middle of the same tick.
    node_->runAction(Sequence::create(DelayTime::create(0.1f), CallFuncN::create([&](Node* n) {
                                          n->stopAllActions();
                                          other->stopAllActions();
                                      }),
                                      mark(&at)));
    // The expectation rests on node_ being stepped before other; the other way round, this mark
    // would already be recorded.
    other->runAction(Sequence::create(DelayTime::create(0.1f), mark(&at)));  // due in the same tick
    run(3, 0.1f);
    EXPECT_TRUE(at.empty());  // neither the rest of the chain nor the other node's call ran
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0);
}

TEST_F(ActionTest, ACallbackMayRemoveAndFreeItsOwnNode) {
    std::vector<int> at;
    Node* effect = Node::create();
    effect->addChild(Node::create());
    scene_->addChild(effect);
    // The child has an endless action of its own, which must go together with the removed parent.
    effect->getChildren()[0]->runAction(RepeatForever::create(RotateBy::create(1.f, 360.f)));
    effect->runAction(Sequence::create(
        Spawn::create(FadeOut::create(0.1f),
                      Sequence::create(DelayTime::create(0.1f),
                                       CallFuncN::create([](Node* n) { n->removeFromParent(true); }))),
        mark(&at)));
    // The removal happens in the first tick, deep inside two sequences and a spawn; the later
    // ticks would show up anything still stepping the freed nodes.
    run(3, 0.1f);
    EXPECT_TRUE(at.empty());
    EXPECT_EQ(scene_->getChildrenCount(), 1u);  // only node_; the effect is freed (ASan checks)
}

TEST_F(ActionTest, ActionsWaitWhileTheNodeIsOffTheStage) {
    Node* loose = Node::create();
    // Holds the node through both removals below, so that it can be read while it has no parent.
    RefPtr<Node> keep(loose);
    loose->runAction(MoveBy::create(1.f, {10.f, 0.f}));
    run(10, 0.05f);
    EXPECT_EQ(loose->getPositionX(), 0.f);
    scene_->addChild(loose);
    run(2, 0.05f);
    EXPECT_FLOAT_EQ(loose->getPositionX(), 1.f);
    scene_->removeChild(loose, false);  // without clean-up: paused, kept
    run(4, 0.05f);
    EXPECT_FLOAT_EQ(loose->getPositionX(), 1.f);
    scene_->addChild(loose);
    run(1, 0.05f);
    // Continues from 1 with a single tick of 0.5. Catching up on the time spent off the stage
    // would give 3.5.
    EXPECT_FLOAT_EQ(loose->getPositionX(), 1.5f);
    scene_->removeChild(loose, true);  // with clean-up: gone for good
    EXPECT_EQ(loose->getNumberOfRunningActions(), 0);
}

}  // namespace
