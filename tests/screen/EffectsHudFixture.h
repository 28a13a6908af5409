#pragma once

// The game screen on the headless host, with the build's generated assets. The host, the sheet and
// the layer are made once per test program (the layer is a process-wide singleton that keeps its
// textures), and every test starts from a freshly initialised body and an empty effect layer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "rules/KMsgSystem_Manager.h"
#include "rules/KPuzzleBody_SinglePlay.h"
#include "screen/PuzzleLayer.h"
#include "screen/ScreenSound.h"
#include "state/KGlobalData.h"

namespace effectshud {

inline constexpr float kFrame = 1.f / 60.f;

// One host at 480 x 720 (screen scale 1.5) driving one scene that holds the game screen.
struct ScreenWorld {
    std::unique_ptr<engine::HeadlessHost> host;
    engine::Scene* scene = nullptr;
    PuzzleLayer* layer = nullptr;
    std::string dataDir;

    static ScreenWorld& shared() {
        static ScreenWorld world;
        return world;
    }

private:
    ScreenWorld() {
        char pattern[] = "/tmp/sw-screen-XXXXXX";
        if (mkdtemp(pattern)) {
            dataDir = pattern;
        }
        engine::FileUtils::shared().setAssetRoot(SW_TEST_ASSET_DIR);
        engine::FileUtils::shared().setWritablePath(dataDir);
        g_Data.screenScale = 1.5f;
        host = std::make_unique<engine::HeadlessHost>(480, 720);
        engine::SpriteFrameCache::shared().addSpriteFramesWithFile("imgAll.plist");
        scene = engine::Scene::create();
        engine::Director::shared().runWithScene(scene);
        layer = PuzzleLayer::sharedPuzzleLayer();
        if (layer) {
            scene->addChild(layer);
        }
        host->stepFrame(0.f);
    }
    ~ScreenWorld() {
        if (!dataDir.empty()) {
            std::filesystem::remove_all(dataDir);
        }
    }
};

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(layer(), nullptr);
        g_MsgManager.Reset();
        layer()->effectLayer->removeAllChildren();
        pBody->M__Init(5, 7);
        pBody->playType = 1;
        pBody->level = 1;
        pBody->M__PrepareForGame(1234, 1234);
        pBody->stagePhase = PHASE_PLAYING;
        sounds_.clear();
        setScreenSoundListener([this](int n) { sounds_.push_back(n); });
    }
    void TearDown() override { setScreenSoundListener({}); }

    static PuzzleLayer* layer() { return ScreenWorld::shared().layer; }
    static engine::HeadlessHost& host() { return *ScreenWorld::shared().host; }
    // Advances the scene by `seconds` in whole frames (no drawing).
    static void advance(float seconds) {
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) {
            engine::Director::shared().stepFrames(1, kFrame);
        }
    }
    bool played(int sound) const {
        for (int n : sounds_) {
            if (n == sound) {
                return true;
            }
        }
        return false;
    }

    std::vector<int> sounds_;
};

}  // namespace effectshud
