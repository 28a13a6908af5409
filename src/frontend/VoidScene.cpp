/*
 * Waits one second through a scheduled callback, then runs the start-up and ends the director if
 * that fails.
 */
#include "frontend/VoidScene.h"

#include "engine/scene/Director.h"
#include "frontend/GameApplication.h"

namespace {
constexpr const char* kLoopKey = "onlineLoop";
constexpr float kStartUpSeconds = 1.0f;
}  // namespace

VoidScene* VoidScene::node() {
    return new VoidScene();
}

void VoidScene::onEnter() {
    engine::Scene::onEnter();
    schedule(
        kLoopKey, [this](float seconds) { onlineLoop(seconds); }, kStartUpSeconds);
}

void VoidScene::onlineLoop(float) {
    // Scheduled callbacks repeat, so this one is removed first to make the start-up run once.
    unschedule(kLoopKey);
    if (!GameApplication::finishStartUp()) {
        engine::Director::shared().end();  // nothing to show but this empty scene
    }
}
