#pragma once

// The menu kit on the headless host at 480 x 720 (screen scale 1.5) with the build's generated sheet
// and pictures. The host and the running scene are made once per test program; every test gets a
// fresh owner layer on the scene, removed with everything on it afterwards.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/FileUtils.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "state/KGlobalData.h"

namespace kittest {

inline constexpr float kFrame = 1.f / 60.f;

struct KitWorld {
    std::unique_ptr<engine::HeadlessHost> host;
    engine::Scene* scene = nullptr;

    static KitWorld& shared() {
        static KitWorld world;
        return world;
    }

private:
    KitWorld() {
        engine::FileUtils::shared().setAssetRoot(SW_TEST_ASSET_DIR);
        g_Data.screenScale = 1.5f;
        host = std::make_unique<engine::HeadlessHost>(480, 720);
        engine::SpriteFrameCache::shared().addSpriteFramesWithFile("imgAll.plist");
        scene = engine::Scene::create();
        engine::Director::shared().runWithScene(scene);
        host->stepFrame(0.f);
    }
};

class KitTest : public ::testing::Test {
protected:
    void SetUp() override {
        owner_ = engine::Layer::create();
        owner_->setTouchEnabled(true);
        KitWorld::shared().scene->addChild(owner_);
    }
    void TearDown() override { owner_->removeFromParent(); }

    static engine::HeadlessHost& host() { return *KitWorld::shared().host; }
    // Advances the scene by `seconds` in whole frames, drawing each.
    static void advance(float seconds) {
        host().stepFrames(static_cast<int>(seconds / kFrame + 0.5f), kFrame);
    }

    engine::Layer* owner_ = nullptr;
};

}  // namespace kittest
