#pragma once

#include <memory>

#include "engine/scene/Scene.h"

namespace engine {

class RenderTarget;

// A scene that stands in for two others while it moves from the running scene ("out") to the
// next one ("in") over its duration, then hands the stage to "in".
//
// Order of events, as the game relies on it: when the transition starts, the out scene is told
// its exit transition starts and the in scene enters the stage (its onEnter runs, so it can set
// itself up while it fades in); while it runs both scenes keep ticking, the transition is the
// running scene and touches are not dispatched; when it ends the director makes the in scene the
// running one, the out scene leaves the stage (onExit, then its actions and timers are dropped)
// and the in scene is told its enter transition finished.
class TransitionScene : public Scene {
public:
    ~TransitionScene() override;

    bool isTransition() const override { return true; }
    Scene* getInScene() const { return in_.get(); }
    Scene* getOutScene() const { return out_.get(); }
    float getDuration() const { return duration_; }
    // 0 at the start, 1 at the end.
    float getProgress() const;

    void onEnter() override;
    void onExit() override;
    void cleanup() override;

protected:
    // The out scene is the director's running scene at this moment (none when nothing runs).
    TransitionScene(float duration, Scene* in);
    // Hands the stage to the in scene; called once the duration has passed.
    void finish();

private:
    void step(float dt);

    RefPtr<Scene> in_;
    RefPtr<Scene> out_;
    float duration_;
    double elapsed_ = 0.0;
    bool finished_ = false;
};

// Fades the out scene away over the in scene. The out scene shows as it was when the fade began;
// the in scene is drawn live, so what it starts on entering is seen while it fades in.
class TransitionCrossFade : public TransitionScene {
public:
    // Null when the in scene is null.
    static TransitionCrossFade* create(float duration, Scene* in);
    ~TransitionCrossFade() override;

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

private:
    TransitionCrossFade(float duration, Scene* in);
    std::unique_ptr<RenderTarget> outPicture_;
};

}  // namespace engine
