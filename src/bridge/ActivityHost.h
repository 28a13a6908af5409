#pragma once

#include <memory>

// What the activity's native entry points drive: the game on its host. The library that joins the
// entry points to a game installs a maker for it when it is loaded; the host is made at the first
// renderer initialisation and lives as long as the process (the activity ends the process, and the
// game has saved when it went to the background). Without a maker every entry point does nothing.
class ActivityHost {
public:
    virtual ~ActivityHost() = default;

    // The renderer's initialisation with the surface size: the first launches the game, a later
    // one follows a new graphics context.
    virtual void surfaceReady(int width, int height) = 0;
    // One frame, `seconds` after the one before.
    virtual void frame(double seconds) = 0;
    // Touches by pointer id, in surface pixels with the origin at the top left.
    virtual void touchDown(int id, float x, float y) = 0;
    virtual void touchMove(int id, float x, float y) = 0;
    virtual void touchUp(int id, float x, float y) = 0;
    virtual void touchCancel(int id) = 0;
    virtual void backKey() = 0;
    virtual void menuKey() = 0;
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;

    using Maker = std::unique_ptr<ActivityHost> (*)();
    // Returns true, so that a library can install its maker from a static initialiser.
    static bool installMaker(Maker maker);
    // The host, made by the installed maker at the first call; null without a maker.
    static ActivityHost* shared();
};
