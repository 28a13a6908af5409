#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"

namespace engine {

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::shared().getWinSize());
}

void Layer::registerWithTouchDispatcher() { Director::shared().getTouchDispatcher().addStandardDelegate(this, 0); }

void Layer::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) {
        return;
    }
    touchEnabled_ = enabled;
    if (isRunning()) {
        if (enabled) {
            registerWithTouchDispatcher();
        } else {
            Director::shared().getTouchDispatcher().removeDelegate(this);
        }
    }
}

void Layer::setKeypadEnabled(bool enabled) {
    if (keypadEnabled_ == enabled) {
        return;
    }
    keypadEnabled_ = enabled;
    KeyDispatcher& keys = Director::shared().getKeyDispatcher();
    if (enabled) {
        keys.addDelegate(this);
    } else {
        keys.removeDelegate(this);
    }
}

void Layer::onEnter() {
    if (touchEnabled_) {
        registerWithTouchDispatcher();
    }
    Node::onEnter();
}

void Layer::onExit() {
    if (touchEnabled_) {
        Director::shared().getTouchDispatcher().removeDelegate(this);
    }
    Node::onExit();
}

}  // namespace engine
