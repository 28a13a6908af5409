#pragma once

namespace engine {

// The game's side of the application life cycle. Every host (the desktop window, the headless
// runner, the Android entry points) calls these, so the game never knows which one runs it.
class AppDelegate {
public:
    virtual ~AppDelegate() = default;

    // The host has a view and a director; the game builds its first scene. False ends the run.
    virtual bool applicationDidFinishLaunching() = 0;
    // Minimised, or the mobile "will enter background": the game pauses the director and its
    // sound and saves. The host stops stepping frames until the foreground returns.
    virtual void applicationDidEnterBackground() = 0;
    // Restored: the game resumes the director and its sound. Nothing is rebuilt.
    virtual void applicationWillEnterForeground() = 0;
    // The window is closing: the game saves as a confirmed quit does. The host exits after it.
    virtual void applicationWillQuit() {}
};

}  // namespace engine
