#pragma once

// A menu page over the overlays' shared world (the headless host at the high-resolution scale, the
// build's sheet and pictures, the game screen on the scene): English strings, a writable folder and a
// settings file of its own, a fresh sound manager on the dummy driver, and a screen above everything
// that opens the page. What a test changes in the shared state is put back afterwards.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "OverlayFixture.h"
#include "engine/core/DeviceLanguage.h"
#include "engine/core/FileUtils.h"
#include "engine/core/SettingsStore.h"
#include "engine/host/HeadlessHost.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "sound/SoundManager.h"
#include "state/KDataBase.h"
#include "state/KGlobalData.h"
#include "state/MyData.h"

namespace pagetest {

class MenuPageFixture : public ::testing::Test {
protected:
    static constexpr int kOpenerZ = 30;  // above the game screen and the overlays' stage layer

    void SetUp() override {
        overlaytest::OverlayWorld& world = overlaytest::OverlayWorld::shared();
        ASSERT_TRUE(world.host && world.host->ok());
        host_ = world.host.get();
        scene_ = world.scene;

        std::string pattern = (std::filesystem::temp_directory_path() / "sw-page-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        engine::FileUtils& files = engine::FileUtils::shared();
        oldWritable_ = files.writablePath();
        oldSettings_ = engine::SettingsStore::shared().path();
        files.setWritablePath(dir_.string());
        engine::SettingsStore::shared().open(settingsPath());
        SoundManager::singleton_finalize();  // the next request reads this test's settings
        engine::setDeviceLanguage("en");
        KDataBase::sharedDataBase()->init();
        oldRecord_ = KDataBase::sharedDataBase()->record;
        KDataBase::sharedDataBase()->record = {};

        oldLowTextures_ = g_Data.lowTextures;
        g_Data.lowTextures = 0;
        MyData_LoadGData();  // a fresh folder: the defaults, and saving is allowed from now on
        g_Data.screenScale = 1.5f;

        opener_ = engine::Layer::create();
        scene_->addChild(opener_, kOpenerZ);
        step(1);
    }

    void TearDown() override {
        if (opener_) {
            opener_->removeFromParent();
        }
        for (engine::Node* child : std::vector<engine::Node*>(scene_->getChildren())) {
            if (child->getZOrder() == kOpenerZ) {
                child->removeFromParent();  // pages a test added beside the opener
            }
        }
        step(1);
        SoundManager::singleton_finalize();
        KDataBase::sharedDataBase()->record = oldRecord_;
        g_Data.lowTextures = oldLowTextures_;
        g_Data.screenScale = 1.5f;
        engine::SettingsStore::shared().open(oldSettings_);
        engine::FileUtils::shared().setWritablePath(oldWritable_);
        std::filesystem::remove_all(dir_);
    }

    std::string settingsPath() const { return (dir_ / "Settings.xml").string(); }
    void step(int frames) { host_->stepFrames(frames, overlaytest::kFrame); }
    // Long enough for any slide in or out (0.2 s) and the step after it.
    void settle() { step(20); }

    // A point in a node's own space as the host's view pixels.
    static engine::Point onScreen(const engine::Node* node, engine::Point local) {
        return node->convertToWorldSpace(local);
    }
    void tapNode(const engine::Node* node, int finger = 0) {
        const engine::Size size = node->getContentSize();
        host_->tap(onScreen(node, {size.width / 2, size.height / 2}), finger);
        step(1);
    }

    std::filesystem::path dir_;
    std::string oldWritable_;
    std::string oldSettings_;
    stScoreRecord oldRecord_{};
    uint8_t oldLowTextures_ = 0;
    engine::HeadlessHost* host_ = nullptr;
    engine::Scene* scene_ = nullptr;
    engine::Layer* opener_ = nullptr;
};

}  // namespace pagetest
