/*
 * Carries the application through start-up, background, return and quit. applicationViewSize loads
 * g_Data and settles the scale, applicationDidFinishLaunching registers the hooks and runs a
 * VoidScene, and finishStartUp loads the sheets, the data and the saved game before it replaces
 * that scene by the menu or the game. The hooks look up their scenes only when they fire, so they
 * can be registered before those scenes exist. Going to the background and quitting share saveAll.
 */
#include "frontend/GameApplication.h"

#include "engine/audio/AudioPlayer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerMultiplex.h"
#include "frontend/CKeypadCapture.h"
#include "frontend/MainScene.h"
#include "frontend/MenuScene.h"
#include "frontend/SceneSwitch.h"
#include "frontend/VoidScene.h"
#include "menukit/LayerMessage.h"
#include "overlays/GameOverlaysRegistration.h"
#include "screen/GameOverlays.h"
#include "screen/GameScreen.h"
#include "screen/MessageTrace.h"
#include "sound/SoundManager.h"
#include "state/KDataBase.h"
#include "state/KGlobalData.h"
#include "state/MyData.h"
#include "tutorial/TutorialRegistration.h"

namespace {

constexpr float kDesignWidth = 320.f;
constexpr float kDesignHeight = 480.f;
constexpr double kFrameInterval = 1.0 / 60.0;

// The direct start of the running application, if it asked for one.
std::function<bool()> g_directStart;

// A save that could not reach the disk is told once, over whatever the player looks at; play goes on.
void registerSaveFailureNotice() {
    // The owner is looked up at the time of the failure, with the running game before the menu. If
    // neither offers a layer, no notice is shown; a running game without a GameScreen does not
    // fall back to the menu.
    MyData_SetSaveFailureListener([](const std::string&) {
        engine::Layer* owner = nullptr;
        if (MainScene* game = MainScene::sharedMainScene(); game && game->isRunning()) {
            if (GameScreen* screen = GameScreen::shared()) {
                owner = screen->layer();
            }
        } else if (MenuScene* menu = MenuScene::sharedMenuScene();
                   menu && menu->isRunning() && menu->pages()) {
            owner = menu->pages()->getLayer(menu->pages()->getEnabledLayer());
        }
        if (owner) {
            if (LayerMessage* notice =
                    LayerMessage::createWithInstant(owner, KLocalizedString("saveFailed"))) {
                owner->addChild(notice, 20000);
            }
        }
    });
}

void registerShellExits() {
    GameOverlays& overlays = GameOverlays::shared();
    overlays.leaveToMenu = [](int page) { switchToMenu(page); };
    overlays.enterGame = [](LaunchMode mode, int stage) { switchToGame(mode, stage); };
}

}  // namespace

GameApplication::~GameApplication() {
    // Releases the callable and whatever it captured, since the variable itself outlives this
    // object.
    g_directStart = nullptr;
    MenuScene::singleton_finalize();
    MainScene::singleton_finalize();
    GameScreen::singleton_finalize();
}

engine::Size GameApplication::applicationViewSize(engine::Size) {
    g_Data.Load();
    if (options_.lowTextures) {
        // Set after Load(), which would otherwise overwrite it; the view is then 320 by 480.
        g_Data.screenScale = 1.0f;
    }
    // The casts drop fractions so the view has whole pixels: a scale of 1.33 gives 425.6 by 638.4,
    // hence 425 by 638.
    return {static_cast<float>(static_cast<int>(kDesignWidth * g_Data.screenScale)),
            static_cast<float>(static_cast<int>(kDesignHeight * g_Data.screenScale))};
}

bool GameApplication::applicationDidFinishLaunching() {
    engine::Director& director = engine::Director::shared();
    director.setAnimationInterval(kFrameInterval);
    g_directStart = options_.directStart;
    registerGameOverlays();
    registerTutorial();
    registerShellExits();
    registerSaveFailureNotice();
    director.runWithScene(VoidScene::node());
    return true;
}

bool GameApplication::finishStartUp() {
    const ArtSheets& art = g_Data.runningArt();
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile(art.stonesPlist);
    // The titles, badges and banners of the other languages, which the string tables name.
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile(art.wordsPlist);
    KDataBase::sharedDataBase();
    SoundManager::sharedSoundManager();
    MenuScene* menu = MenuScene::sharedMenuScene();
    MainScene* game = MainScene::sharedMainScene();
    MyData_LoadGame();
    KDataBase::sharedDataBase()->LoadRecord();
    if (!menu || !game) {
        return false;
    }
    // The game scene is shared, so the tag check keeps a repeated call from adding a second
    // capture, which would hear each key too.
    if (!game->getChildByTag(CKeypadCapture::kTag)) {
        CKeypadCapture* keypad = CKeypadCapture::node();
        game->addChild(keypad, 0, CKeypadCapture::kTag);
        keypad->setKeypadEnabled(true);
    }
    // Asked only once the save is loaded and both scenes exist, so the callable can work on them.
    // Without a callable, or when it returns false, the menu opens.
    const bool direct = g_directStart && g_directStart();
    engine::Director::shared().replaceScene(direct ? static_cast<engine::Scene*>(game) : menu);
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    engine::Director::shared().pause();
    // Saved here as well as on quitting, because a mobile system may end a background process
    // without any further call.
    saveAll();
    engine::AudioPlayer::shared().pauseBackgroundMusic();
    engine::AudioPlayer::shared().pauseAllEffects();
}

void GameApplication::applicationWillEnterForeground() {
    engine::Director::shared().resume();
    engine::AudioPlayer::shared().resumeBackgroundMusic();
    engine::AudioPlayer::shared().resumeAllEffects();
}

void GameApplication::applicationWillQuit() {
    saveAll();
}

void GameApplication::graphicsContextRecreated() {
    // Load() may replace the scale, for instance when low textures forced it to 1, so the running
    // value is kept aside and put back before the textures are reloaded.
    const float running = g_Data.screenScale;
    g_Data.Load();
    // The view and every position on it were made at the running scale.
    g_Data.screenScale = running;
    engine::TextureCache::shared().reloadAll();
}

// Writes the progress and game, the records and the sound options, then flushes the message trace;
// state kept elsewhere needs its own call here to survive an exit.
void GameApplication::saveAll() {
    MyData_SaveProgressAndGame();
    KDataBase::sharedDataBase()->SaveRecord();
    SoundManager::sharedSoundManager()->optionSave();
    flushMessageTrace();
}
