/*
 * Keeps a layer's entries with the touch and key dispatchers in step with its settings. Touch
 * registration also depends on the stage: a setter acts at once only while the layer is running,
 * and otherwise just stores its value for the next onEnter. Key registration follows its own flag
 * alone.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"

namespace engine {

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::shared().getWinSize());
}

void Layer::registerWithTouchDispatcher() {
    TouchDispatcher& touches = Director::shared().getTouchDispatcher();
    // The swallow setting is passed on only in single-touch mode; a standard receiver is
    // registered without it.
    if (touchMode_ == TouchMode::OneByOne) {
        touches.addTargetedDelegate(this, touchPriority_, swallowsTouches_);
    } else {
        touches.addStandardDelegate(this, touchPriority_);
    }
}

// Takes the layer out before adding it again, because the mode decides which kind of receiver it
// becomes and the priority is handed over only at registration.
void Layer::reregister() {
    if (touchEnabled_ && isRunning()) {
        Director::shared().getTouchDispatcher().removeDelegate(this);
        registerWithTouchDispatcher();
    }
}

void Layer::setTouchMode(TouchMode mode) {
    if (touchMode_ != mode) {
        touchMode_ = mode;
        reregister();
    }
}

void Layer::setTouchPriority(int priority) {
    if (touchPriority_ != priority) {
        touchPriority_ = priority;
        reregister();
    }
}

void Layer::setSwallowsTouches(bool swallows) {
    if (swallowsTouches_ != swallows) {
        swallowsTouches_ = swallows;
        reregister();
    }
}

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
    // With touches off there is nothing to take out, since setTouchEnabled(false) unregisters a
    // running layer at once.
    if (touchEnabled_) {
        Director::shared().getTouchDispatcher().removeDelegate(this);
    }
    Node::onExit();
}

}  // namespace engine
