/*
 * Sets the target's opacity or colour from progress t, blending each channel in lerpChannel().
 */
#include "engine/scene/ActionFade.h"

#include "engine/scene/Node.h"

namespace engine {

uint8_t lerpChannel(uint8_t from, uint8_t to, float t) {
    const float v = static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t;
    // Negated because NaN fails every ordered comparison; casting NaN to uint8_t would be
    // undefined.
    if (!(v > 0.f)) {
        return 0;  // also NaN
    }
    if (v >= 255.f) {
        return 255;
    }
    // Halfway from 0 to 255 is 127.5, which becomes 127.
    return static_cast<uint8_t>(v);
}

void FadeIn::update(float t) {
    target_->setOpacity(lerpChannel(0, 255, t));
}

void FadeOut::update(float t) {
    target_->setOpacity(lerpChannel(255, 0, t));
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    target_->setOpacity(lerpChannel(from_, to_, t));
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at each start, so a repeat blends from the colour the target has by then.
    from_ = target->getColor();
}

void TintTo::update(float t) {
    target_->setColor(
        {lerpChannel(from_.r, to_.r, t), lerpChannel(from_.g, to_.g, t), lerpChannel(from_.b, to_.b, t)});
}

}  // namespace engine
