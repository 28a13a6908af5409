#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Action.h"

namespace engine {

class Animation;
class Sprite;
class SpriteFrame;

// Plays a frame animation on a sprite: frame k of n is shown from k/n to (k+1)/n of the duration.
// With restoreOriginalFrame the sprite gets back the frame it showed before once the animation has
// run to its end. On a target that is not a sprite it does nothing but take its time.
class Animate : public ActionInterval {
public:
    // Lasts the animation's own duration (frames × delay). Null without an animation.
    static Animate* create(Animation* animation, bool restoreOriginalFrame = false);
    // Spreads the frames evenly over the given duration.
    static Animate* create(float duration, Animation* animation, bool restoreOriginalFrame = false);
    ~Animate() override;

    Animation* getAnimation() const { return animation_; }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    Animate(float duration, Animation* animation, bool restore);

    RefPtr<Animation> animation_;
    RefPtr<SpriteFrame> originalFrame_;
    Sprite* sprite_ = nullptr;
    bool restore_ = false;
    int shown_ = -1;
};

}  // namespace engine
