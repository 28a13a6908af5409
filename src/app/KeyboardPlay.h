#pragma once

#include "engine/host/AppDelegate.h"
#include "frontend/DesktopKeys.h"

// The game with keyboard and gamepad play: once the director is up it hears the desktop's keys
// (the board cursor, the menus' focus and the escape key).
class KeyboardPlay : public engine::AppDelegate {
public:
    explicit KeyboardPlay(engine::AppDelegate& app) : app_(app) {}

    engine::Size applicationViewSize(engine::Size proposed) override {
        return app_.applicationViewSize(proposed);
    }
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override { app_.applicationDidEnterBackground(); }
    void applicationWillEnterForeground() override { app_.applicationWillEnterForeground(); }
    void applicationWillQuit() override { app_.applicationWillQuit(); }

private:
    engine::AppDelegate& app_;
    DesktopKeys keys_;
};
