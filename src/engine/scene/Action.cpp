/*
 * Keeps the clock of interval actions and turns it into progress for update().
 */
#include "engine/scene/Action.h"

namespace engine {

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0.0;
}

bool ActionInterval::isDone() const {
    return elapsed_ >= getDuration() - timeTolerance(getDuration());
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    // A zero duration is already done here, which avoids dividing by zero.
    update(isDone() ? 1.f : static_cast<float>(elapsed_ / getDuration()));
}

void ActionInstant::step(float) {
    update(1.f);
}

}  // namespace engine
