/*
 * Turns the progress t into a frame index and hands the sprite a new frame only when that index
 * changes. startWithTarget looks up the sprite and saves its frame; stop can put that frame back
 * and then lets go of both.
 */
#include "engine/scene/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Animation.h"
#include "engine/scene/Sprite.h"

namespace engine {

Animate* Animate::create(Animation* animation, bool restoreOriginalFrame) {
    return animation ? new Animate(animation->getDuration(), animation, restoreOriginalFrame) : nullptr;
}

Animate* Animate::create(float duration, Animation* animation, bool restoreOriginalFrame) {
    return animation ? new Animate(duration, animation, restoreOriginalFrame) : nullptr;
}

Animate::Animate(float duration, Animation* animation, bool restore)
    : ActionInterval(duration), animation_(animation), restore_(restore) {}

Animate::~Animate() = default;

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    originalFrame_ = sprite_ ? sprite_->displayFrame() : nullptr;
    // No index equals -1, so the first update after a start sets a frame.
    shown_ = -1;
}

void Animate::update(float t) {
    const auto& frames = animation_->getFrames();
    if (!sprite_ || frames.empty()) {
        return;
    }
    const int n = static_cast<int>(frames.size());
    // With 4 frames, t = 0.6 gives 2; t = 1 gives 4 and is clamped to 3, the last frame.
    const int index = std::clamp(static_cast<int>(std::floor(t * static_cast<float>(n))), 0, n - 1);
    if (index != shown_) {
        shown_ = index;
        sprite_->setDisplayFrame(frames[static_cast<size_t>(index)].get());
    }
}

void Animate::stop() {
    // ActionManager does not call stop on an action it removes early, so the frame then showing
    // stays.
    if (restore_ && sprite_ && originalFrame_) {
        sprite_->setDisplayFrame(originalFrame_.get());
    }
    sprite_ = nullptr;
    originalFrame_ = nullptr;
    ActionInterval::stop();
}

}  // namespace engine
