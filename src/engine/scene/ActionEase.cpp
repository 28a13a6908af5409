/*
 * Bends a wrapped interval action's progress: update() passes t through ease() and on to inner_.
 * Only the wrapper's clock runs; inner_ is started, updated and stopped but never stepped.
 */
#include "engine/scene/ActionEase.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;
}

ActionEase::ActionEase(ActionInterval* inner) : ActionInterval(inner->getDuration()), inner_(inner) {
    inner_->retain();
}

ActionEase::~ActionEase() {
    inner_->release();
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    inner_->update(ease(t));
}

float EaseIn::ease(float t) const {
    return std::pow(t, rate_);
}

float EaseOut::ease(float t) const {
    return std::pow(t, 1.f / rate_);
}

float EaseInOut::ease(float t) const {
    const float u = t * 2.f;
    if (u < 1.f) {
        return 0.5f * std::pow(u, rate_);
    }
    // With rate 2, t = 0.75 gives u = 1.5 and 1 - 0.5 * 0.25 = 0.875, mirroring 0.125 at t = 0.25.
    return 1.f - 0.5f * std::pow(2.f - u, rate_);
}

float EaseExponentialIn::ease(float t) const {
    if (t <= 0.f) {
        return 0.f;
    }
    // Without this the end would be 0.999, leaving the action just short of its final state.
    if (t >= 1.f) {
        return 1.f;
    }
    return std::pow(2.f, 10.f * (t - 1.f)) - 0.001f;
}

float EaseExponentialOut::ease(float t) const {
    if (t >= 1.f) {
        return 1.f;
    }
    return 1.f - std::pow(2.f, -10.f * t);
}

float EaseExponentialInOut::ease(float t) const {
    if (t <= 0.f || t >= 1.f) {
        return t <= 0.f ? 0.f : 1.f;
    }
    const float u = t * 2.f;
    if (u < 1.f) {
        return 0.5f * std::pow(2.f, 10.f * (u - 1.f));
    }
    return 0.5f * (2.f - std::pow(2.f, -10.f * (u - 1.f)));
}

float EaseElasticIn::ease(float t) const {
    if (t == 0.f || t == 1.f) {
        return t;
    }
    // Shifting by a quarter period makes the sine -1 at u = 0, so the curve meets 1 at the end.
    const float s = period_ / 4.f;
    const float u = t - 1.f;
    return -std::pow(2.f, 10.f * u) * std::sin((u - s) * kTwoPi / period_);
}

float EaseElasticOut::ease(float t) const {
    if (t == 0.f || t == 1.f) {
        return t;
    }
    const float s = period_ / 4.f;
    // Near t = 0 this is 1 * -1 + 1 = 0, so the start joins without a jump.
    return std::pow(2.f, -10.f * t) * std::sin((t - s) * kTwoPi / period_) + 1.f;
}

}  // namespace engine
