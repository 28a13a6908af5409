#include "engine/scene/ActionInstants.h"

#include "engine/scene/Node.h"

namespace engine {

void Show::update(float) {
    target_->setVisible(true);
}

void Hide::update(float) {
    target_->setVisible(false);
}

void Place::update(float) {
    target_->setPosition(point_);
}

// The action manager keeps the running action and its target alive until the tick ends, so the
// callback may remove either.
void CallFunc::update(float) {
    if (fn_) {
        fn_();
    }
}

void CallFuncN::update(float) {
    if (fn_) {
        fn_(target_);
    }
}

void CallFuncND::update(float) {
    if (fn_) {
        fn_(target_, data_);
    }
}

}  // namespace engine
