#pragma once

#include "engine/scene/Action.h"

namespace engine {

// Runs an interval action with its progress passed through an easing curve f(t), f(0) = 0 and
// f(1) = 1. The wrapper lasts as long as the action it wraps.
class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    virtual float ease(float t) const = 0;

protected:
    explicit ActionEase(ActionInterval* inner);
    ActionInterval* inner_;
};

// t^rate.
class EaseIn : public ActionEase {
public:
    static EaseIn* create(ActionInterval* a, float rate) { return a ? new EaseIn(a, rate) : nullptr; }
    float ease(float t) const override;

private:
    EaseIn(ActionInterval* a, float rate) : ActionEase(a), rate_(rate) {}
    float rate_;
};

// t^(1/rate).
class EaseOut : public ActionEase {
public:
    static EaseOut* create(ActionInterval* a, float rate) { return a ? new EaseOut(a, rate) : nullptr; }
    float ease(float t) const override;

private:
    EaseOut(ActionInterval* a, float rate) : ActionEase(a), rate_(rate) {}
    float rate_;
};

// (2t)^rate / 2 in the first half, 1 - (2 - 2t)^rate / 2 in the second.
class EaseInOut : public ActionEase {
public:
    static EaseInOut* create(ActionInterval* a, float rate) { return a ? new EaseInOut(a, rate) : nullptr; }
    float ease(float t) const override;

private:
    EaseInOut(ActionInterval* a, float rate) : ActionEase(a), rate_(rate) {}
    float rate_;
};

// 2^(10(t - 1)) - 0.001, with exact ends (0 at t = 0, 1 at t = 1).
class EaseExponentialIn : public ActionEase {
public:
    static EaseExponentialIn* create(ActionInterval* a) { return a ? new EaseExponentialIn(a) : nullptr; }
    float ease(float t) const override;

private:
    explicit EaseExponentialIn(ActionInterval* a) : ActionEase(a) {}
};

// 1 - 2^(-10t), exactly 1 at t = 1.
class EaseExponentialOut : public ActionEase {
public:
    static EaseExponentialOut* create(ActionInterval* a) { return a ? new EaseExponentialOut(a) : nullptr; }
    float ease(float t) const override;

private:
    explicit EaseExponentialOut(ActionInterval* a) : ActionEase(a) {}
};

// 2^(10(2t - 1)) / 2 in the first half, (2 - 2^(-10(2t - 1))) / 2 in the second.
class EaseExponentialInOut : public ActionEase {
public:
    static EaseExponentialInOut* create(ActionInterval* a) {
        return a ? new EaseExponentialInOut(a) : nullptr;
    }
    float ease(float t) const override;

private:
    explicit EaseExponentialInOut(ActionInterval* a) : ActionEase(a) {}
};

// With s = period / 4: -2^(10(t - 1)) sin((t - 1 - s) 2pi / period); overshoots below 0 early on.
class EaseElasticIn : public ActionEase {
public:
    static EaseElasticIn* create(ActionInterval* a, float period = 0.3f) {
        return a ? new EaseElasticIn(a, period) : nullptr;
    }
    float ease(float t) const override;

private:
    EaseElasticIn(ActionInterval* a, float period) : ActionEase(a), period_(period) {}
    float period_;
};

// With s = period / 4: 2^(-10t) sin((t - s) 2pi / period) + 1; overshoots above 1, then settles.
class EaseElasticOut : public ActionEase {
public:
    static EaseElasticOut* create(ActionInterval* a, float period = 0.3f) {
        return a ? new EaseElasticOut(a, period) : nullptr;
    }
    float ease(float t) const override;

private:
    EaseElasticOut(ActionInterval* a, float period) : ActionEase(a), period_(period) {}
    float period_;
};

}  // namespace engine
