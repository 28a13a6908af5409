#pragma once

#include "engine/scene/Scene.h"
#include "screen/LaunchMode.h"

namespace engine {
class Layer;
}

// The game scene: holds the game screen for the whole process. A run is chosen with startGame and
// begins when the scene (and so the screen) enters the stage.
class MainScene : public engine::Scene {
public:
    static constexpr int kTag = 1;

    static MainScene* sharedMainScene();
    static void singleton_finalize();

    bool init();
    // The next run of the game screen: a new stage at `level`, the saved game, or the lesson `level`.
    // Drops every queued logic message; switches no scene.
    static void startGame(LaunchMode mode, int level);

private:
    engine::Layer* screenLayer_ = nullptr;  // the game screen's layer, held while the scene lives

    MainScene() = default;
};
