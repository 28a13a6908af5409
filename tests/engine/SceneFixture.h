#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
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

// A running scene with one node on it and a tick counter, for timing tests: run() steps the
// director and counts ticks, so a callback can record the tick it ran in.
class TickingNodeFixture : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        node_ = engine::Node::create();
        scene_->addChild(node_);
    }
    void run(int frames, float dt) {
        for (int i = 0; i < frames; ++i) {
            ++tick_;
            step(1, dt);
        }
    }

    engine::Node* node_ = nullptr;
    int tick_ = 0;
};

// The engine's renderer on a software surface of the window's size, for drawing a scene and
// reading its pixels back.
class Canvas {
public:
    Canvas(int width, int height) : width_(width), height_(height) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        renderer_ = std::make_unique<engine::Renderer>(sdl_, width, height);
    }
    ~Canvas() {
        renderer_.reset();
        SDL_DestroyRenderer(sdl_);
        SDL_FreeSurface(surface_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    engine::Renderer& renderer() { return *renderer_; }
    SDL_Renderer* sdl() const { return sdl_; }
    void drawScene() {
        renderer_->beginFrame({0, 0, 0, 255});
        engine::Director::shared().drawScene(*renderer_);
        renderer_->endFrame();
    }
    // Draws one node and its subtree alone, as if it were the scene.
    void draw(engine::Node* node) {
        renderer_->beginFrame({0, 0, 0, 255});
        node->visit(*renderer_, engine::AffineTransform::identity());
        renderer_->endFrame();
    }
    int drawCalls() const { return renderer_->drawCallsLastFrame(); }
    // The pixel at scene coordinates (origin bottom left).
    SDL_Color at(int x, int y) const {
        const auto* row = static_cast<const uint8_t*>(surface_->pixels) + (height_ - 1 - y) * surface_->pitch;
        SDL_Color c;
        SDL_GetRGBA(reinterpret_cast<const uint32_t*>(row)[x], surface_->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }

private:
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<engine::Renderer> renderer_;
};

// Records what happened, in order, for assertions on call order and timing.
struct Log {
    std::vector<std::string> entries;
    void add(std::string s) { entries.push_back(std::move(s)); }
};

}  // namespace scenetest
