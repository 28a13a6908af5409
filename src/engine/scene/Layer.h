#pragma once

#include "engine/scene/KeyDispatcher.h"
#include "engine/scene/Node.h"
#include "engine/scene/TouchDispatcher.h"

namespace engine {

// A node as large as the window, placed by its bottom-left corner, that can take touches and
// keys.
//
// Touches: with touch handling on, the layer registers with the touch dispatcher while it is on
// the stage (from onEnter to onExit); switching it on or off on the stage registers or
// unregisters at once. By default it registers as a standard (multi-touch) receiver with priority
// 0; a layer in single-touch mode registers as a targeted receiver with its priority and swallow
// setting. Changing the mode, priority or swallowing on the stage registers it again.
// registerWithTouchDispatcher() may be overridden for anything else.
//
// Keys: with keys on, the layer hears the back and menu keys from that moment until keys are
// switched off or the layer is freed, whether or not it is on the stage.
class Layer : public Node, public TouchDelegate, public KeyDelegate {
public:
    static Layer* create() { return new Layer(); }
    Layer();  // a freed layer leaves both dispatchers (see TouchDelegate, KeyDelegate)

    enum class TouchMode { AllAtOnce, OneByOne };

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return touchMode_; }
    void setTouchPriority(int priority);  // lower is asked first
    int getTouchPriority() const { return touchPriority_; }
    void setSwallowsTouches(bool swallows);  // single-touch mode: claimed touches go no further
    bool isSwallowsTouches() const { return swallowsTouches_; }
    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }

    virtual void registerWithTouchDispatcher();

    void onEnter() override;
    void onExit() override;

private:
    void reregister();

    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
    bool swallowsTouches_ = true;
    TouchMode touchMode_ = TouchMode::AllAtOnce;
    int touchPriority_ = 0;
};

}  // namespace engine
