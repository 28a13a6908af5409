#pragma once

#include <cstdint>

#include "engine/core/Color.h"
#include "engine/scene/Action.h"

namespace engine {

// Opacity 0 to 255 over the duration, whatever the opacity was before (so a repeated fade-in
// blinks). Values are truncated to whole steps.
class FadeIn : public ActionInterval {
public:
    static FadeIn* create(float duration) { return new FadeIn(duration); }
    void update(float t) override;

private:
    explicit FadeIn(float duration) : ActionInterval(duration) {}
};

// Opacity 255 to 0 over the duration, whatever the opacity was before.
class FadeOut : public ActionInterval {
public:
    static FadeOut* create(float duration) { return new FadeOut(duration); }
    void update(float t) override;

private:
    explicit FadeOut(float duration) : ActionInterval(duration) {}
};

// From the opacity at the start to the given one.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity) { return new FadeTo(duration, opacity); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), to_(opacity) {}
    uint8_t from_ = 255;
    uint8_t to_;
};

// From the colour at the start to the given one.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, Color3B color) { return new TintTo(duration, color); }
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b) {
        return create(duration, {r, g, b});
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    TintTo(float duration, Color3B color) : ActionInterval(duration), to_(color) {}
    Color3B from_;
    Color3B to_;
};

// A channel value between two ends at progress t, truncated and kept within 0..255 (an easing
// that overshoots must not wrap the byte around).
uint8_t lerpChannel(uint8_t from, uint8_t to, float t);

}  // namespace engine
