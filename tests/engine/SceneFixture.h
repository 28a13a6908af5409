#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace scenetest {

inline constexpr float kFrame = 1.f / 60.f;

// A fresh director with a running 320 x 480 scene for every test, freed afterwards.
class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::destroy();
        engine::Director::shared().setWinSize({320.f, 480.f});
        scene_ = engine::Scene::create();
        director().runWithScene(scene_);
    }
    void TearDown() override { engine::Director::destroy(); }

    static engine::Director& director() { return engine::Director::shared(); }
    static void step(int frames = 1, float dt = kFrame) { director().stepFrames(frames, dt); }

    engine::Scene* scene_ = nullptr;
};

// Records what happened, in order, for assertions on call order and timing.
struct Log {
    std::vector<std::string> entries;
    void add(std::string s) { entries.push_back(std::move(s)); }
};

}  // namespace scenetest
