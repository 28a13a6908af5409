/*
 * Takes the player from menu to game and back by replacing the director's running scene with one
 * of the two long-lived scenes.
 */
#include "frontend/SceneSwitch.h"

#include "engine/scene/Director.h"
#include "engine/scene/TransitionScene.h"
#include "frontend/MainScene.h"
#include "frontend/MenuScene.h"

namespace {
constexpr float kCrossFadeSeconds = 1.0f;
}

bool switchToGame(LaunchMode mode, int level) {
    MainScene* game = MainScene::sharedMainScene();
    if (!game) {
        return false;
    }
    // The run must be chosen before the scene is entered, since entering starts it. A missing game
    // scene returns earlier and leaves the menu running.
    MainScene::startGame(mode, level);
    engine::Director::shared().replaceScene(engine::TransitionCrossFade::create(kCrossFadeSeconds, game));
    return true;
}

void switchToMenu(int page) {
    MenuScene* menu = MenuScene::sharedMenuScene();
    if (!menu) {
        return;
    }
    engine::Director& director = engine::Director::shared();
    if (director.getRunningScene() != menu) {
        director.replaceScene(menu);
    }
    menu->goLayer(page);
}
