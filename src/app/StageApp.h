#pragma once

#include "StageStart.h"
#include "engine/host/AppDelegate.h"

// The game as both hosts run it until the menus take over the launch: loads what the game keeps
// (progress, strings, records, the saved game) and the sprite sheet of the screen scale, and starts
// the stage the command line asks for in the game scene. Exits towards the menus start the same
// level again.
class StageApp : public engine::AppDelegate {
public:
    StageApp(StageStart start, bool lowTextures) : start_(std::move(start)), lowTextures_(lowTextures) {}
    ~StageApp() override;

    engine::Size applicationViewSize(engine::Size proposed) override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationWillQuit() override;

private:
    StageStart start_;
    bool lowTextures_;
};

// Saves the progress, the saved game, the score record and the sound options, and writes the
// message trace, as going to the background and quitting do.
void saveEverything();
