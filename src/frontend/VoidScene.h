#pragma once

#include "engine/scene/Scene.h"

// The empty start-up scene, shown for one second while the host's loading picture is still up;
// then the game's long-lived objects are made and the menu scene takes over.
class VoidScene : public engine::Scene {
public:
    static VoidScene* node();

    void onEnter() override;
    void onlineLoop(float seconds);

private:
    VoidScene() = default;
};
