#pragma once

// The whole application on the headless host at the high-resolution scale: the build's assets, a
// writable folder of its own, the launch through the start-up scene into the menu scene. A test may
// write a progress (and a saved game) into the folder before it launches.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/DeviceLanguage.h"
#include "engine/core/FileUtils.h"
#include "engine/core/SettingsStore.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TrueTypeFonts.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerMultiplex.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextLabel.h"
#include "frontend/GameApplication.h"
#include "frontend/MainScene.h"
#include "frontend/MenuScene.h"
#include "sound/SoundManager.h"
#include "state/KDataBase.h"
#include "state/KGlobalData.h"
#include "state/MyData.h"

namespace fronttest {

inline constexpr float kFrame = 1.f / 60.f;

// g_Data as a fresh process has it.
inline void resetGlobalData() {
    static_cast<stProgressNormal&>(g_Data) = stProgressNormal{};
    static_cast<stProgressEasy&>(g_Data) = stProgressEasy{};
    g_Data.menuReturnPage = 0;
    g_Data.instantItem = -1;
    g_Data.difficulty = DIFFICULTY_NORMAL;
    g_Data.savedGameExists = 0;
    g_Data.firstMenuEntry = 1;
    g_Data.lowTextures = 0;
    g_Data.progressLoaded = 0;
    g_Data.gameLoadDone = 0;
    g_Data.screenScale = 1.5f;
    g_Data.interfaceHelpShown = 1;
    g_Data.interfaceHelp2Shown = 1;
}

// Whether a sprite shows the named frame of the sheet.
inline bool showsFrame(const engine::Node* node, const std::string& frame) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    engine::SpriteFrame* wanted = engine::SpriteFrameCache::shared().spriteFrameByName(frame);
    return sprite && wanted && sprite->isFrameDisplayed(wanted);
}

// The first node under root (root included, depth first) that `match` accepts.
inline engine::Node* findNode(engine::Node* root, const std::function<bool(engine::Node*)>& match) {
    if (!root || match(root)) {
        return root;
    }
    for (engine::Node* child : root->getChildren()) {
        if (engine::Node* found = findNode(child, match)) {
            return found;
        }
    }
    return nullptr;
}

// A visible button under root whose caption (the kit's tag 102 label) reads `caption`.
inline engine::MenuItemSprite* buttonWithCaption(engine::Node* root, const std::string& caption) {
    return static_cast<engine::MenuItemSprite*>(findNode(root, [&caption](engine::Node* node) {
        auto* button = dynamic_cast<engine::MenuItemSprite*>(node);
        auto* label = button && button->getNormalImage()
                          ? dynamic_cast<engine::TextLabel*>(button->getNormalImage()->getChildByTag(102))
                          : nullptr;
        return label && label->getString() == caption;
    }));
}

class FrontendTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "sw-front-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        engine::FileUtils& files = engine::FileUtils::shared();
        files.setAssetRoot(SW_TEST_ASSET_DIR);
        files.setWritablePath(dir_.string());
        engine::SettingsStore::shared().open((dir_ / "Settings.xml").string());
        engine::setDeviceLanguage("en");
        resetGlobalData();
        KDataBase::sharedDataBase()->init();
        KDataBase::sharedDataBase()->record = {};
        std::filesystem::create_directories(SW_TEST_SHOT_DIR);
    }

    void TearDown() override { shutDown(); }

    // Stores a progress made from the defaults by `change`, as a previous run would have left it.
    void storeProgress(const std::function<void(KGlobalData&)>& change) {
        resetGlobalData();
        g_Data.progressLoaded = 1;
        change(g_Data);
        g_Data.savedDifficulty = g_Data.difficulty;
        ASSERT_TRUE(MyData_SaveGData());
        resetGlobalData();
    }

    // The application from its launch until the main menu has come in.
    void launch(GameApplication::Options options = {}) {
        app_ = std::make_unique<GameApplication>(std::move(options));
        host_ = std::make_unique<engine::HeadlessHost>(480, 720, app_.get());
        ASSERT_TRUE(host_->ok());
        ASSERT_TRUE(app_->applicationDidFinishLaunching());
        step(70);  // the start-up scene's second, the switch, and the first frames of the menu
    }

    // Ends the running application; its writable folder stays for the next launch.
    void restart() {
        endApplication();
        resetGlobalData();
    }

    void shutDown() {
        endApplication();
        if (!dir_.empty()) {
            std::filesystem::remove_all(dir_);
            dir_.clear();
        }
    }

    void endApplication() {
        if (host_) {
            engine::Director::destroy();
            app_.reset();
            SoundManager::singleton_finalize();
            engine::SpriteFrameCache::shared().removeSpriteFrames();
            engine::TextureCache::shared().removeAllTextures();
            engine::TrueTypeFonts::shared().purge();
            host_.reset();
        }
    }

    void step(int frames) { host_->stepFrames(frames, kFrame); }
    // Long enough for any slide (0.2 s), the delayed switch after it and the next page's entrance.
    void settle() { step(30); }

    static MenuScene* menu() { return MenuScene::sharedMenuScene(); }
    static engine::Scene* running() { return engine::Director::shared().getRunningScene(); }
    // The page the menu scene shows while it runs, else -1.
    static int page() { return running() == menu() ? menu()->pages()->getEnabledLayer() : -1; }
    template <class Page>
    static Page* pageAt(int number) {
        return dynamic_cast<Page*>(menu()->pages()->getLayer(number));
    }

    // Taps the middle of a node (a button) as the player would, and lets a frame pass.
    void tap(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Size size = node->getContentSize();
        host_->tap(node->convertToWorldSpace({size.width / 2, size.height / 2}));
        step(1);
    }
    void backKey() {
        host_->key(engine::Key::Back);
        step(1);
    }

    void screenshot(const std::string& name) {
        EXPECT_TRUE(host_->saveScreenshot(std::string(SW_TEST_SHOT_DIR) + "/" + name + ".png"));
    }

    std::filesystem::path dir_;
    std::unique_ptr<GameApplication> app_;
    std::unique_ptr<engine::HeadlessHost> host_;
};

}  // namespace fronttest
