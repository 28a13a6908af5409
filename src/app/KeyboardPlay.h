#pragma once

#include "engine/host/AppDelegate.h"
#include "engine/scene/MenuFocus.h"
#include "screen/BoardCursor.h"

// The game with keyboard and gamepad play: once the director is up it hears the keys of play
// through the board cursor (on the game screen, HINT and MENU through the in-game bar's buttons)
// and, when the board does not take them, through the menus' focus.
class KeyboardPlay : public engine::AppDelegate {
public:
    explicit KeyboardPlay(engine::AppDelegate& app);

    engine::Size applicationViewSize(engine::Size proposed) override {
        return app_.applicationViewSize(proposed);
    }
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override { app_.applicationDidEnterBackground(); }
    void applicationWillEnterForeground() override { app_.applicationWillEnterForeground(); }
    void applicationWillQuit() override { app_.applicationWillQuit(); }

private:
    engine::AppDelegate& app_;
    BoardCursor cursor_;
    engine::MenuFocus menus_;
};
