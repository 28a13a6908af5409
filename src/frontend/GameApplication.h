#pragma once

#include <functional>

#include "engine/host/AppDelegate.h"

// The application: starts the engine with the design size of the graphics quality and the start-up
// scene, saves everything when it goes to the background or is quit, and resumes when it returns.
class GameApplication : public engine::AppDelegate {
public:
    struct Options {
        // The 320 x 480 view and the low-resolution sheet whatever the stored choice says.
        bool lowTextures = false;
        // Starts a run in the game scene instead of showing the main menu when the start-up is done:
        // it chooses the run (MainScene::startGame) and returns true, or false for the main menu.
        std::function<bool()> directStart;
    };

    GameApplication() = default;
    explicit GameApplication(Options options) : options_(std::move(options)) {}
    ~GameApplication() override;

    engine::Size applicationViewSize(engine::Size proposed) override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationWillQuit() override;

    // The host made a new graphics context while the process lived on: the textures are made again
    // and the stored progress is read again, but the view keeps running at its scale (a texture
    // quality chosen since takes effect at the next start).
    static void graphicsContextRecreated();

    // The progress, the saved game, the score records and the sound options, as going to the
    // background and quitting store them.
    static void saveAll();

    // What the start-up scene does one second after it entered: loads the sheet and every long-lived
    // object, then shows the main menu (or the direct start). False when a scene cannot be made.
    static bool finishStartUp();

private:
    Options options_;
};
