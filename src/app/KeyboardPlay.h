#pragma once

#include "engine/host/AppDelegate.h"
#include "frontend/DesktopKeys.h"

// The game with keyboard and gamepad play: once the director is up it hears the desktop's keys
// (the board cursor, the menus' focus and the escape key).
class KeyboardPlay : public engine::AppDelegateDecorator {
public:
    using AppDelegateDecorator::AppDelegateDecorator;
    bool applicationDidFinishLaunching() override;

private:
    DesktopKeys keys_;
};
