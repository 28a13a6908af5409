#pragma once

#include "engine/core/Geometry.h"

namespace engine {

// The game's side of the application life cycle. Every host (the desktop window, the headless
// runner, the Android entry points) calls these, so the game never knows which one runs it.
class AppDelegate {
public:
    virtual ~AppDelegate() = default;

    // Asked once, before the host makes the view: the view size in pixels the game wants, given
    // the one the host would make. The game may read its stored settings first (the graphics
    // quality decides the design size). Sizes below 1 × 1 or above kMaxViewSide keep the proposal.
    static constexpr int kMaxViewSide = 8192;
    virtual Size applicationViewSize(Size proposed) { return proposed; }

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

// An application delegate that adds a step to another's launch and passes every other call on to it.
class AppDelegateDecorator : public AppDelegate {
public:
    explicit AppDelegateDecorator(AppDelegate& app) : app_(app) {}

    Size applicationViewSize(Size proposed) override { return app_.applicationViewSize(proposed); }
    bool applicationDidFinishLaunching() override { return app_.applicationDidFinishLaunching(); }
    void applicationDidEnterBackground() override { app_.applicationDidEnterBackground(); }
    void applicationWillEnterForeground() override { app_.applicationWillEnterForeground(); }
    void applicationWillQuit() override { app_.applicationWillQuit(); }

private:
    AppDelegate& app_;
};

// The view size a host makes for the game: its answer to applicationViewSize, cut to whole pixels,
// or the proposal when the answer is unusable.
Size chooseViewSize(AppDelegate& app, int proposedWidth, int proposedHeight);

}  // namespace engine
