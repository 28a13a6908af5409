#pragma once

// The overlays on the headless host at 480 x 720 (screen scale 1.5) with the build's generated
// assets, the registered overlay makers and the game screen on the scene (no stage entered), shared
// by every test of the program. Every test starts from a known global state and an empty stage layer
// of its own for the overlays it builds, and records the sounds and the menu exits.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../support/PuzzleLayerProbe.h"
#include "engine/core/DeviceLanguage.h"
#include "engine/core/FileUtils.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextLabel.h"
#include "overlays/GameOverlaysRegistration.h"
#include "rules/BoardSize.h"
#include "rules/KMsgSystem_Manager.h"
#include "rules/KPuzzleBody_SinglePlay.h"
#include "screen/GameOverlays.h"
#include "screen/PuzzleLayer.h"
#include "screen/ScreenSound.h"
#include "state/KDataBase.h"
#include "state/KGlobalData.h"

namespace overlaytest {

inline constexpr float kFrame = 1.f / 60.f;

// One host at 480 x 720 (screen scale 1.5), the build's sheet, the registered overlay makers and the
// game screen on a running scene, made once for the whole test program and shared by its fixtures.
struct OverlayWorld {
    std::unique_ptr<engine::HeadlessHost> host;
    engine::Scene* scene = nullptr;
    PuzzleLayer* screen = nullptr;
    std::string dataDir;
    std::vector<int> menuPages;  // every exit to a menu page, in order

    static OverlayWorld& shared() {
        static OverlayWorld world;
        return world;
    }

private:
    OverlayWorld() {
        char pattern[] = "/tmp/sw-overlays-XXXXXX";
        if (mkdtemp(pattern)) {
            dataDir = pattern;
        }
        engine::FileUtils::shared().setAssetRoot(SW_TEST_ASSET_DIR);
        engine::FileUtils::shared().setWritablePath(dataDir);
        engine::setDeviceLanguage("en");
        KDataBase::sharedDataBase()->init();
        g_Data.screenScale = 1.5f;
        host = std::make_unique<engine::HeadlessHost>(480, 720);
        engine::SpriteFrameCache::shared().addSpriteFramesWithFile("imgAll.plist");
        registerGameOverlays();  // before the screen is first made, which builds its bar from it
        GameOverlays::shared().leaveToMenu = [this](int page) { menuPages.push_back(page); };
        scene = engine::Scene::create();
        engine::Director::shared().runWithScene(scene);
        screen = &PuzzleLayerProbe::screen();
        scene->addChild(screen);
        host->stepFrame(0.f);
    }
    ~OverlayWorld() {
        if (!dataDir.empty()) {
            std::filesystem::remove_all(dataDir);
        }
    }
};

class OverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(screen(), nullptr);
        g_MsgManager.Reset();
        pBody->M__Init(kBoardColumns, kBoardRows);
        pBody->playType = 1;
        pBody->level = 1;
        pBody->M__PrepareForGame(1234, 1234);
        pBody->stagePhase = StagePhase::Playing;
        setLevel(12, false);
        g_Data.chancesLeft = 3;
        g_Data.stageOpenedFlag = 0;
        g_Data.savedGameExists = 1;
        g_Data.menuReturnPage = 0;
        screen()->holdFrame(false);
        screen()->closeItemPopup();
        PuzzleLayerProbe::setLaunchMode(*screen(), LaunchMode::NewStage);
        OverlayWorld::shared().menuPages.clear();
        sounds_.clear();
        setScreenSoundListener([this](Sound n) { sounds_.push_back(n); });
        stage_ = engine::Layer::create();
        OverlayWorld::shared().scene->addChild(stage_, 20);
    }
    void TearDown() override {
        setScreenSoundListener({});
        stage_->removeFromParent();
        screen()->removeChildByTag(PuzzleLayer::kTagResultPanel);
        screen()->removeChildByTag(PuzzleLayer::kTagItemPopup);
        screen()->removeChildByTag(PuzzleLayer::kTagItemMessage);
    }

    static PuzzleLayer* screen() { return OverlayWorld::shared().screen; }
    static engine::HeadlessHost& host() { return *OverlayWorld::shared().host; }
    static const std::vector<int>& menuPages() { return OverlayWorld::shared().menuPages; }
    // Advances the scene by `seconds` in whole frames, drawing each.
    static void advance(float seconds) {
        host().stepFrames(static_cast<int>(seconds / kFrame + 0.5f), kFrame);
    }

    static void setLevel(int level, bool easy) {
        g_Data.difficulty = easy ? DIFFICULTY_EASY : DIFFICULTY_NORMAL;
        (easy ? g_Data.easyLevel : g_Data.level) = static_cast<int16_t>(level);
    }
    int count(Sound sound) const {
        int n = 0;
        for (Sound s : sounds_) {
            n += s == sound;
        }
        return n;
    }

    // Every text in the subtree, in drawing order.
    static void collectTexts(const engine::Node* node, std::vector<std::string>& out) {
        if (const auto* label = dynamic_cast<const engine::TextLabel*>(node)) {
            out.push_back(label->getString());
        }
        for (const engine::Node* child : node->getChildren()) {
            collectTexts(child, out);
        }
    }
    static std::vector<std::string> texts(const engine::Node* node) {
        std::vector<std::string> out;
        collectTexts(node, out);
        return out;
    }
    static bool hasText(const engine::Node* node, const std::string& text) {
        for (const std::string& t : texts(node)) {
            if (t == text) {
                return true;
            }
        }
        return false;
    }
    // The sprites in the subtree that show the sheet frame.
    static void collectFrames(const engine::Node* node, const std::string& frame,
                              std::vector<const engine::Sprite*>& out) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        if (sprite && sprite->displayFrame() &&
            sprite->displayFrame() == engine::SpriteFrameCache::shared().spriteFrameByName(frame)) {
            out.push_back(sprite);
        }
        for (const engine::Node* child : node->getChildren()) {
            collectFrames(child, frame, out);
        }
    }
    static std::vector<const engine::Sprite*> framed(const engine::Node* node, const std::string& frame) {
        std::vector<const engine::Sprite*> out;
        collectFrames(node, frame, out);
        return out;
    }

    engine::Layer* stage_ = nullptr;
    std::vector<Sound> sounds_;
};

}  // namespace overlaytest
