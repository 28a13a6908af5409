/*
 * Holds the one director, its stack of scenes and the frame step. Over a running scene, replace,
 * push and pop change the stack at once but only note the new top in next_; the following tick()
 * carries out the switch in setNextScene(), which sends the exit and enter calls. The stack and
 * running_ each hold their own reference, so a running scene dropped from the stack lives on until
 * the switch. Ending is put off in the same way: end() sets flags and the next tick runs purge().
 */
#include "engine/scene/Director.h"

#include <limits>

#include "engine/scene/Scene.h"

namespace engine {

namespace {
Director* g_director = nullptr;
}

Director& Director::shared() {
    if (!g_director) {
        g_director = new Director();
    }
    return *g_director;
}

Director* Director::instanceIfAlive() {
    return g_director;
}

void Director::destroy() {
    if (Director* d = g_director) {
        // Purged while g_director is still set, so that nodes freed on the way can still reach
        // this director.
        d->purge();
        g_director = nullptr;
        delete d;
    }
}

Director::Director() {
    scheduleActions();
}

Director::~Director() {
    purge();
}

void Director::scheduleActions() {
    // Actions step before every other per-frame update, so one tick counter covers both: a timer
    // scheduled from an action's callback waits for the next tick like everything else.
    scheduler_.scheduleUpdate(
        &actionManager_, std::numeric_limits<int>::min(), [this](float dt) { actionManager_.update(dt); },
        false, [this] { return actionManager_.hasRunningActions() ? 0.0 : Scheduler::kNever; });
}

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        return;
    }
    // Finishes a pending end first; otherwise the next tick would purge the scene started here.
    if (purgePending_) {
        purge();
    }
    if (running_ || !stack_.empty()) {
        replaceScene(scene);
        return;
    }
    ended_ = false;
    scene->retain();
    stack_.push_back(scene);
    scene->retain();
    running_ = scene;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) {
    if (!scene || ended_) {
        return;
    }
    if (stack_.empty()) {
        runWithScene(scene);
        return;
    }
    // Retained before the release below, since the scene may be the one already on top.
    scene->retain();
    stack_.back()->release();
    stack_.back() = scene;
    next_ = scene;
    sendCleanupToScene_ = true;
}

void Director::pushScene(Scene* scene) {
    if (!scene || ended_) {
        return;
    }
    scene->retain();
    stack_.push_back(scene);
    next_ = scene;
    sendCleanupToScene_ = false;
}

void Director::popScene() {
    if (stack_.empty() || ended_) {
        return;
    }
    stack_.back()->release();
    stack_.pop_back();
    if (stack_.empty()) {
        end();
        return;
    }
    next_ = stack_.back();
    sendCleanupToScene_ = true;
}

void Director::setNextScene() {
    Scene* incoming = next_;
    next_ = nullptr;
    // Reached when a push is followed by a pop before the next tick: the top is the running scene
    // again, and it neither exits nor enters.
    if (incoming == running_) {
        return;
    }
    // Read now, because the release below may free the old scene.
    const bool runningIsTransition = running_ && running_->isTransition();
    const bool incomingIsTransition = incoming->isTransition();
    if (running_ && !incomingIsTransition) {
        running_->onExit();
        if (sendCleanupToScene_) {
            running_->cleanup();
        }
    }
    incoming->retain();
    Scene* old = running_;
    running_ = incoming;
    if (old) {
        old->release();
    }
    if (!runningIsTransition) {
        running_->onEnter();
        running_->onEnterTransitionDidFinish();
    }
}

void Director::end() {
    ended_ = true;
    purgePending_ = true;
}

void Director::purge() {
    purgePending_ = false;
    next_ = nullptr;
    if (Scene* scene = running_) {
        running_ = nullptr;
        if (scene->isRunning()) {
            scene->onExit();
        }
        scene->cleanup();
        scene->release();
    }
    // Swapped out so that the member is already empty if a scene's destructor calls back.
    std::vector<Scene*> stack;
    stack.swap(stack_);
    for (Scene* s : stack) {
        s->release();
    }
    actionManager_.purge();
    scheduler_.unscheduleEverything();
    // unscheduleEverything() also dropped the update that steps the actions, so it is registered
    // again for a later runWithScene().
    scheduleActions();
    touchDispatcher_.removeAllDelegates();
    keyDispatcher_.removeAllDelegates();
}

void Director::tick(float dt) {
    if (purgePending_) {
        purge();
    }
    if (ended_) {
        return;
    }
    if (next_) {
        setNextScene();
    }
    ++totalFrames_;
    if (paused_) {
        return;
    }
    if (!(dt > 0.f)) {
        dt = 0.f;  // a clock that went backwards (or NaN) must not run time backwards
    }
    if (beforeTick_) {
        // A copy: the hook may replace itself.
        const std::function<void(float)> hook = beforeTick_;
        hook(dt);
    }
    scheduler_.update(dt);
}

void Director::stepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) {
        tick(dt);
    }
}

double Director::timeUntilDue() const {
    // A paused director's ticks switch scenes and nothing else.
    if (purgePending_ || next_ || (!ended_ && !paused_ && beforeTick_)) {
        return 0.0;
    }
    // An ended director gets here only once its purge has run; until then the pending flag gives 0
    // above.
    return ended_ || paused_ ? Scheduler::kNever : scheduler_.timeUntilDue();
}

void Director::drawScene(Renderer& renderer) {
    if (running_ && !ended_) {
        running_->visit(renderer, AffineTransform::identity());
    }
}

}  // namespace engine
