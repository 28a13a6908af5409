#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/KeyDispatcher.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/TouchDispatcher.h"

namespace engine {

class Renderer;
class Scene;

// Runs one scene at a time and drives the frame: the host calls tick(dt) and then drawScene()
// once per frame, and feeds touches and keys to the dispatchers in between.
//
// Scene switches asked for while a scene runs (replace, push, pop) take effect at the start of
// the next tick, so callbacks and touch handlers may ask for them at any moment.
//
// Headless stepping (tests, simulations): set the window size, runWithScene(), then stepFrames(n)
// or tick(dt) with a fixed dt; nothing here needs SDL. Draw through a Renderer only when pixels
// matter.
class Director {
public:
    static Director& shared();
    static Director* instanceIfAlive();  // null once destroyed (and before first use)
    // Ends the director and frees it with everything it holds; the next shared() makes a new one.
    static void destroy();

    // The view size in pixels; scenes and layers made afterwards take it as their size.
    void setWinSize(Size size) { winSize_ = size; }
    Size getWinSize() const { return winSize_; }

    void setAnimationInterval(double seconds) { animationInterval_ = seconds > 0.0 ? seconds : 1.0 / 60.0; }
    double getAnimationInterval() const { return animationInterval_; }

    // Starts with the first scene at once (its onEnter runs now). Later calls act as replaceScene.
    void runWithScene(Scene* scene);
    // Swaps the running scene for another; the old one exits and is cleaned up (its actions and
    // timers dropped). Towards a transition scene the old scene's exit is left to the transition,
    // and from a transition to the scene it brought in that scene's (already run) enter is not
    // repeated.
    void replaceScene(Scene* scene);
    // Suspends the running scene (it exits but keeps its actions and timers) under a new one.
    void pushScene(Scene* scene);
    // Back to the scene below; with none below, the director ends.
    void popScene();

    Scene* getRunningScene() const { return running_; }

    // While paused, ticks do nothing but scene switches; drawing and input go on.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }

    // Asks to end: at the start of the next tick the running scene exits and every scene, action,
    // timer and receiver is dropped. The host stops its frame loop when it sees isEnded(), which
    // is true from this call on.
    void end();
    bool isEnded() const { return ended_; }

    // View pixels with the origin at the top left (as touches arrive) to scene space with the
    // origin at the bottom left, and back.
    Point convertToGL(Point viewPoint) const { return {viewPoint.x, winSize_.height - viewPoint.y}; }
    Point convertToUI(Point glPoint) const { return {glPoint.x, winSize_.height - glPoint.y}; }

    // One frame of time: a pending scene switch, then (unless paused) one scheduler tick, whose
    // first per-frame update steps the actions; the other updates and the timers follow. Anything
    // started or scheduled during the tick first runs on the next one.
    void tick(float dt);
    // `frames` ticks of dt each.
    void stepFrames(int frames, float dt);
    // Seconds until a tick would do more than add time (Scheduler::timeUntilDue), 0 while a scene
    // switch, an end, a running action or a before-tick hook waits for the next tick; kNever when
    // only input can change anything. Until then one tick of any length up to it leaves the game
    // as the frames over that time would, so a host may sleep and then tick once.
    double timeUntilDue() const;
    // Called by every tick that steps time, just before the scheduler's tick: input handed in from
    // here is taken as if it had arrived between frames (a replay's input). Empty: nothing.
    void setBeforeTick(std::function<void(float dt)> hook) { beforeTick_ = std::move(hook); }
    // Visits the running scene into the renderer (the caller begins and ends the frame).
    void drawScene(Renderer& renderer);

    uint64_t getTotalFrames() const { return totalFrames_; }

    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actionManager_; }
    TouchDispatcher& getTouchDispatcher() { return touchDispatcher_; }
    KeyDispatcher& getKeyDispatcher() { return keyDispatcher_; }

    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

private:
    Director();
    ~Director();
    void setNextScene();
    void purge();
    void scheduleActions();

    // Declared before the scenes so that they outlive them: nodes unregister as they go.
    Scheduler scheduler_;
    ActionManager actionManager_;
    TouchDispatcher touchDispatcher_;
    KeyDispatcher keyDispatcher_;

    Size winSize_{320.f, 480.f};
    double animationInterval_ = 1.0 / 60.0;
    std::vector<Scene*> stack_;  // retained; the back is the running (or soon running) scene
    Scene* running_ = nullptr;   // retained
    Scene* next_ = nullptr;      // the back of stack_ while a switch is pending
    uint64_t totalFrames_ = 0;
    bool sendCleanupToScene_ = false;
    bool paused_ = false;
    bool ended_ = false;
    bool purgePending_ = false;
    std::function<void(float)> beforeTick_;
};

}  // namespace engine
