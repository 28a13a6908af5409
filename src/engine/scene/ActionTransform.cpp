/*
 * Each action records the target's state when it starts and then writes start plus change times t,
 * so rounding does not build up from step to step. MoveBy and ScaleBy only set up the values that
 * their base class's update reads.
 */
#include "engine/scene/ActionTransform.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
    delta_ = end_ - start_;
}

void MoveTo::update(float t) {
    target_->setPosition(start_ + delta_ * t);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
    delta_ = by_;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // The constructor left the raw factors in endX_ and endY_; they become end scales here, so 2
    // scaled by 1.5 ends at 3.
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = std::fmod(target->getRotation(), 360.f);
    // From 350 to 10 the difference is -340, which becomes +20, so the turn ends at 370 rather
    // than 10.
    delta_ = std::fmod(end_ - start_, 360.f);
    if (delta_ > 180.f) {
        delta_ -= 360.f;
    } else if (delta_ < -180.f) {
        delta_ += 360.f;
    }
}

void RotateTo::update(float t) {
    target_->setRotation(start_ + delta_ * t);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Not wrapped, and neither is by_, so a turn by 720 makes two full rounds.
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    target_->setRotation(start_ + by_ * t);
}

}  // namespace engine
