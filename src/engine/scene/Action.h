#pragma once

#include <cstdint>

#include "engine/core/Ref.h"

namespace engine {

class Node;

// Something that changes a node over time, stepped once per tick by the action manager.
//
// Timing: an action started with runAction gets its first step on the next tick, and each step
// adds that tick's time to its clock. An interval action of duration d therefore finishes on the
// first tick at which the summed steps reach d (within kTimeTolerance, so that steps such as
// 1/60 s that do not add up exactly in binary still land on the frame they are due). Actions
// started during a tick (from a callback) get their first step on the next tick.
class Action : public Ref {
public:
    static constexpr int kTagInvalid = -1;

    // Binds the action to its target and resets its clock; composites call it on every restart.
    virtual void startWithTarget(Node* target) { target_ = target; }
    // Called once when the action finishes by itself. Stopping it early does not call stop():
    // the target stays as the action last left it.
    virtual void stop() { target_ = nullptr; }
    virtual bool isDone() const { return true; }
    // Advances the action's clock by dt seconds.
    virtual void step(float dt) = 0;
    // Applies progress t (0 at the start, 1 at the end; easing may overshoot either end).
    virtual void update(float t) = 0;

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    // True once the action being stepped has been stopped from inside its own step (a callback
    // stopped it): composites then leave the rest of that step undone.
    static bool stepCancelled();

    Node* target_ = nullptr;

private:
    friend class ActionManager;
    int tag_ = kTagInvalid;
    uint64_t addedTick_ = 0;  // the tick during which it was added; not stepped in that tick
};

// Two times closer than this (relative to the longer of 1 s and the duration at hand) are equal.
inline constexpr double kTimeTolerance = 1e-6;
inline double timeTolerance(double duration) {
    return kTimeTolerance * (duration > 1.0 ? duration : 1.0);
}

// An action of a known duration (zero for instant ones).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }

protected:
    explicit FiniteTimeAction(float duration) : duration_(duration > 0.f ? duration : 0.f) {}

private:
    float duration_;
};

// An action spread over its duration: each step calls update() with the elapsed fraction.
// Subclasses implement update(t) and, if they read the target's start state, startWithTarget()
// (calling the base first).
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;
    double getElapsed() const { return elapsed_; }

protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}

private:
    double elapsed_ = 0.0;
};

// An action that happens at once: its update(1) runs on its first step.
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return true; }
    void step(float dt) override;

protected:
    ActionInstant() : FiniteTimeAction(0.f) {}
};

}  // namespace engine
