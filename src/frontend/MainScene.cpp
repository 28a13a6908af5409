/*
 * Makes the game scene on first demand and holds one reference to it until singleton_finalize.
 * Choosing a run only prepares the game screen; entering the scene is left to the caller.
 */
#include "frontend/MainScene.h"

#include "engine/scene/Layer.h"
#include "rules/KMsgSystem_Manager.h"
#include "screen/GameScreen.h"

namespace {
MainScene* g_mainScene = nullptr;
}  // namespace

MainScene* MainScene::sharedMainScene() {
    if (!g_mainScene) {
        auto* scene = new MainScene();
        scene->retain();
        // The pointer is stored only after init succeeds, so a failed attempt keeps nothing and
        // the next call tries again.
        if (!scene->init()) {
            scene->release();
            return nullptr;
        }
        g_mainScene = scene;
    }
    return g_mainScene;
}

void MainScene::singleton_finalize() {
    MainScene* scene = g_mainScene;
    g_mainScene = nullptr;
    if (scene) {
        scene->release();
    }
}

bool MainScene::init() {
    setTag(kTag);
    g_MsgManager.Init();
    GameScreen* screen = GameScreen::shared();
    if (!screen) {
        return false;
    }
    screenLayer_ = screen->layer();
    addChild(screenLayer_);
    return true;
}

void MainScene::startGame(LaunchMode mode, int level) {
    g_MsgManager.Reset();
    if (GameScreen* screen = GameScreen::shared()) {
        screen->chooseRun(mode, level);
    }
}
