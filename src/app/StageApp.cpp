/*
 * Carries the game from launch to quit for its host. The view size has to be asked for first: that
 * call loads the progress, whose screen scale then picks the sprite sheet at launch. Launching
 * goes on to load the saved game and the records, applies the requested start and runs the game
 * scene. Going to the background and quitting share one save routine.
 */
#include "StageApp.h"

#include "engine/audio/AudioPlayer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "frontend/MainScene.h"
#include "overlays/GameOverlaysRegistration.h"
#include "rules/KPuzzleBody_SinglePlay.h"
#include "screen/GameOverlays.h"
#include "screen/MessageTrace.h"
#include "screen/PuzzleLayer.h"
#include "sound/SoundManager.h"
#include "state/KDataBase.h"
#include "state/KGlobalData.h"
#include "state/MyData.h"

void saveEverything() {
    g_Data.Save();
    MyData_SaveGame();
    KDataBase::sharedDataBase()->SaveRecord();
    SoundManager::sharedSoundManager()->optionSave();
    flushMessageTrace();
}

StageApp::~StageApp() {
    MainScene::singleton_finalize();
    PuzzleLayer::singleton_finalize();
}

// The proposed size is ignored. A scale of 1.5 gives 480 by 720; low textures force 1.0 after the
// load, giving 320 by 480, and the sheet choice at launch follows the same value.
engine::Size StageApp::applicationViewSize(engine::Size) {
    g_Data.Load();
    if (lowTextures_) {
        g_Data.screenScale = 1.0f;
    }
    return {320.f * g_Data.screenScale, 480.f * g_Data.screenScale};
}

bool StageApp::applicationDidFinishLaunching() {
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile(g_Data.screenScale == 1.5f ? "imgAll.plist"
                                                                                          : "imgMin.plist");
    KDataBase::sharedDataBase();
    SoundManager::sharedSoundManager();
    registerGameOverlays();
    GameOverlays& overlays = GameOverlays::shared();
    // Until the menus exist every way out of the stage plays its level again.
    overlays.leaveToMenu = [](int) {
        MainScene::startGame(1, pBody ? pBody->level : 1);
        if (MainScene* scene = MainScene::sharedMainScene()) {
            scene->restartRun();
        }
    };
    overlays.enterGame = [](int mode, int stage) {
        MainScene::startGame(mode, stage);
        if (MainScene* scene = MainScene::sharedMainScene()) {
            scene->restartRun();
        }
    };
    // The loads come before applyStageStart, which reads savedGameExists and the saved levels to
    // decide how a continue begins.
    MyData_LoadGame();
    KDataBase::sharedDataBase()->LoadRecord();
    MainScene* scene = MainScene::sharedMainScene();
    if (!scene) {
        return false;
    }
    applyStageStart(start_);
    engine::Director::shared().runWithScene(scene);
    return true;
}

void StageApp::applicationDidEnterBackground() {
    engine::Director::shared().pause();
    // Saved here as well as on quitting, because a mobile system may end a background program
    // without a quit call.
    saveEverything();
    engine::AudioPlayer::shared().pauseBackgroundMusic();
    engine::AudioPlayer::shared().pauseAllEffects();
}

void StageApp::applicationWillEnterForeground() {
    engine::Director::shared().resume();
    engine::AudioPlayer::shared().resumeBackgroundMusic();
    engine::AudioPlayer::shared().resumeAllEffects();
}

void StageApp::applicationWillQuit() {
    saveEverything();
}
