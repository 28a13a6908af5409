#pragma once

// A lesson on the headless host: the game scene with the real game screen, in-game bar and lesson
// controller, driven by touches in view pixels. The host and the scene are made once per program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/DeviceLanguage.h"
#include "engine/core/FileUtils.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"
#include "frontend/MainScene.h"
#include "overlays/GameOverlaysRegistration.h"
#include "rules/KPuzzleBody_SinglePlay.h"
#include "screen/BoardGeometry.h"
#include "screen/GameOverlays.h"
#include "screen/GameScreen.h"
#include "state/KDataBase.h"
#include "state/KGlobalData.h"
#include "tutorial/LayerTutorial.h"
#include "tutorial/TutorialRegistration.h"
#include "tutorial/Tutorial_Ctr.h"

namespace lessontest {

inline constexpr float kFrame = 1.f / 60.f;

struct LessonWorld {
    std::unique_ptr<engine::HeadlessHost> host;
    MainScene* scene = nullptr;
    std::string dataDir;
    int menuPage = -1;              // the last menu page asked for
    LayerTutorial* page = nullptr;  // the lesson list, off stage: its buttons start the lessons

    static LessonWorld& shared() {
        static LessonWorld world;
        return world;
    }

private:
    LessonWorld() {
        char pattern[] = "/tmp/sw-lesson-XXXXXX";
        if (mkdtemp(pattern)) {
            dataDir = pattern;
        }
        engine::FileUtils::shared().setAssetRoot(SW_TEST_ASSET_DIR);
        engine::FileUtils::shared().setWritablePath(dataDir);
        engine::setDeviceLanguage("en");
        g_Data.screenScale = 1.5f;
        host = std::make_unique<engine::HeadlessHost>(480, 720);
        engine::SpriteFrameCache::shared().addSpriteFramesWithFile("imgAll.plist");
        engine::SpriteFrameCache::shared().addSpriteFramesWithFile("wordsAll.plist");
        KDataBase::sharedDataBase();
        registerGameOverlays();
        registerTutorial();
        GameOverlays::shared().leaveToMenu = [this](int page) { menuPage = page; };
        GameOverlays::shared().enterGame = [this](LaunchMode mode, int stage) {
            MainScene::startGame(mode, stage);
            reenterScreen();
        };
        MainScene::startGame(LaunchMode::Lesson, 0);
        scene = MainScene::sharedMainScene();
        page = LayerTutorial::node();
        engine::Director::shared().runWithScene(scene);
        host->stepFrame(0.f);
    }
    // The game leaves for the game scene anew; here the screen leaves and enters the scene again at
    // the start of the next frame (so a button or an animation of the screen may ask for it).
    void reenterScreen() {
        scene->schedule(kReenterKey, [this](float) {
            scene->unschedule(kReenterKey);
            engine::Layer* screen = GameScreen::shared()->layer();
            screen->retain();
            scene->removeChild(screen);
            scene->addChild(screen);
            screen->release();
        });
    }
    static constexpr const char* kReenterKey = "reenterScreen";

    ~LessonWorld() {
        if (!dataDir.empty()) {
            std::filesystem::remove_all(dataDir);
        }
    }
};

class LessonTest : public ::testing::Test {
protected:
    static engine::HeadlessHost& host() { return *LessonWorld::shared().host; }
    static GameScreen* screen() { return GameScreen::shared(); }
    static Tutorial_Ctr* controller() { return static_cast<Tutorial_Ctr*>(screen()->lessonHooks()); }

    // The texts of that language from the next lesson on.
    static void useLanguage(const std::string& language) {
        LessonWorld::shared();  // its asset tree, before the table is read from it
        engine::setDeviceLanguage(language);
        KDataBase::sharedDataBase()->init();
    }

    // Starts lesson n from step 0 as its button on the lesson list does, and waits until its first
    // step is played.
    void startLesson(int n) {
        LessonWorld& world = LessonWorld::shared();
        world.menuPage = -1;
        LayerTutorial* page = world.page;
        switch (n) {
            case 0:
                page->go_move(nullptr);
                break;
            case 1:
                page->go_match(nullptr);
                break;
            case 2:
                page->go_tuple(nullptr);
                break;
            case 3:
                page->go_combo(nullptr);
                break;
            case 4:
                page->go_item(nullptr);
                break;
            default:
                page->go_interface(nullptr);
                break;
        }
        frame();
        frame();
        ASSERT_NE(controller(), nullptr);
        ASSERT_TRUE(runUntil([] { return !controller()->stepPending() && controller()->step() == 0; }, 10.f));
    }

    // Steps frames until the condition holds (true) or the time runs out (false).
    static bool runUntil(const std::function<bool()>& condition, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            if (condition()) {
                return true;
            }
            engine::Director::shared().stepFrames(1, kFrame);
        }
        return condition();
    }

    // The controller takes input again: its step has been played and its text has appeared.
    static bool waitReady() {
        return runUntil([] { return controller() && controller()->stepShown(); }, 15.f);
    }

    static bool bodyIdle() { return pBody && !(pBody->stateFlags & BODY_BUSY); }

    static void frame() { engine::Director::shared().stepFrames(1, kFrame); }
    static void tapAt(engine::Point p) {
        host().touchDown(p);
        frame();
        host().touchUp(p);
        frame();
    }
    static void tapCell(int col, int row) { tapAt(cellCenter(col, row)); }
    static void tapButton(engine::Node* button) {
        ASSERT_NE(button, nullptr);
        tapAt(button->getParent()->convertToWorldSpace(button->getPosition()));
    }
};

}  // namespace lessontest
