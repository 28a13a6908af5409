/*
 * Builds the menu scene once, with every page ready inside a multiplexer, and shows pages by
 * number from then on. Entering the scene, at start-up or back from a game, resets the state a new
 * run is prepared from before the pages are entered. The scene keeps one reference to itself until
 * singleton_finalize.
 */
#include "frontend/MenuScene.h"

#include "engine/core/EngineActivity.h"
#include "engine/scene/Actions.h"
#include "engine/scene/LayerMultiplex.h"
#include "engine/scene/Sprite.h"
#include "frontend/CKeypadCapture.h"
#include "frontend/LayerDaily.h"
#include "frontend/LayerMain.h"
#include "frontend/LayerReadyLevel.h"
#include "frontend/LayerSelectMode.h"
#include "frontend/LayerStageEasy.h"
#include "frontend/LayerStageH.h"
#include "frontend/LayerStageN.h"
#include "frontend/MenuPages.h"
#include "menukit/MenuLayerBase.h"
#include "state/Helpers.h"
#include "state/KGlobalData.h"
#include "state/StagePayment.h"
#include "tutorial/LayerTutorial.h"

namespace {
MenuScene* g_menuScene = nullptr;
}  // namespace

MenuScene* MenuScene::sharedMenuScene() {
    if (!g_menuScene) {
        auto* scene = new MenuScene();
        scene->retain();
        if (!scene->init()) {
            scene->release();
            return nullptr;
        }
        g_menuScene = scene;
    }
    return g_menuScene;
}

void MenuScene::singleton_finalize() {
    MenuScene* scene = g_menuScene;
    g_menuScene = nullptr;
    if (scene) {
        scene->release();
    }
}

bool MenuScene::init() {
    setTag(kTag);
    background_ = MenuLayerBase::addFrame(this, "main_bg.png", 160, 240);
    glow_ = MenuLayerBase::addFrame(this, "main_force.png", 160, 377);
    glow_->setOpacity(10);
    // Additive blending makes the glow brighten the background instead of covering it.
    glow_->setBlendFunc(engine::kBlendAdd);

    // The order must match MenuPage, because switchTo takes the position in the multiplexer. A
    // skipped page would shift the numbers of those behind it, so one failure fails the whole
    // scene.
    engine::Layer* made[kPageCount] = {
        LayerMain::node(),       LayerStageN::node(),    LayerStageH::node(),   LayerReadyLevel::node(),
        LayerSelectMode::node(), LayerStageEasy::node(), LayerTutorial::node(), LayerDaily::node()};
    pages_ = engine::LayerMultiplex::createWithLayers({});
    bool complete = true;
    for (engine::Layer* page : made) {
        if (page) {
            pages_->addLayer(page);
        } else {
            // The loop goes on after a failure so that the pages already made still get an owner
            // and go with the scene.
            complete = false;
        }
    }
    addChild(pages_, 0);
    if (!complete) {
        return false;
    }
    keypad_ = CKeypadCapture::node();
    addChild(keypad_, 0, CKeypadCapture::kTag);
    keypad_->setKeypadEnabled(true);
    pages_->setVisible(true);
    goLayer(kPageMain);
    return true;
}

void MenuScene::onEnter() {
    // The scene is entered many times but keeps its nodes; the tag check stops a second pulse from
    // being laid over the first.
    if (!glow_->getActionByTag(kGlowPulseTag)) {
        engine::Action* pulse = engine::RepeatForever::create(
            engine::Sequence::create(engine::FadeTo::create(0.5f, 50), engine::FadeTo::create(0.5f, 200)));
        pulse->setTag(kGlowPulseTag);
        glow_->runAction(pulse);
    }
    for (int16_t& slot : g_Data.slotItem) {
        slot = -1;
    }
    // Back from the game: whatever was paid went into a stage that began.
    holdStagePayment(0);
    // Comes after the resets, so that pages entered with the scene find them done.
    engine::Scene::onEnter();
    if (g_Data.firstMenuEntry) {
        engine::EngineActivity::endLoadingImage();
        g_Data.firstMenuEntry = 0;
    }
}

void MenuScene::goLayer(int page) {
    pages_->switchTo(page);
}
