#pragma once

// Shared set-up of the rendering tests: a small headless host, a temporary asset folder that the
// tests fill with pictures and descriptions they make at run time, and the system's copies of the
// shipped fonts under fonts/ in it.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/FileUtils.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/Animation.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TrueTypeFonts.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine::testing {

inline constexpr Color4B kBlack{0, 0, 0, 255};

// Colours compare within a small tolerance: the software rasteriser rounds blends by a unit or two.
inline ::testing::AssertionResult near(Color4B actual, Color4B expected, int tolerance = 3) {
    auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b)) {
        return ::testing::AssertionFailure() << "got (" << int(actual.r) << ", " << int(actual.g) << ", "
                                             << int(actual.b) << "), expected (" << int(expected.r) << ", "
                                             << int(expected.g) << ", " << int(expected.b) << ")";
    }
    return ::testing::AssertionSuccess();
}

class RenderTest : public ::testing::Test {
protected:
    static constexpr int kView = 64;

    void SetUp() override {
        char pattern[] = "/tmp/sw-render-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        assets_ = pattern;
        FileUtils::shared().setAssetRoot(assets_);
        host_ = std::make_unique<HeadlessHost>(kView, kView);
        ASSERT_TRUE(host_->ok());
        scene_ = Scene::create();
        Director::shared().runWithScene(scene_);
    }

    void TearDown() override {
        Director::destroy();
        SpriteFrameCache::shared().removeSpriteFrames();
        AnimationCache::shared().removeAll();
        BitmapFont::purgeCache();
        TrueTypeFonts::shared().purge();
        host_.reset();
        std::filesystem::remove_all(assets_);
    }

    // Draws one frame without advancing time.
    void drawFrame() { host_->stepFrame(0.f); }
    Color4B pixel(int x, int y) { return host_->pixel(x, y); }
    int drawCalls() const { return host_->renderer().drawCallsLastFrame(); }

    std::string assetPath(const std::string& name) const { return assets_ + "/" + name; }

    void writeText(const std::string& name, const std::string& text) {
        std::ofstream(assetPath(name), std::ios::binary) << text;
    }

    // A PNG of w × h whose pixel (x, y) (origin top left) is paint(x, y).
    template <class Paint>
    void writePng(const std::string& name, int w, int h, Paint paint) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const Color4B c = paint(x, y);
                static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] =
                    SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
            }
        }
        ASSERT_EQ(IMG_SavePNG(s, assetPath(name).c_str()), 0);
        SDL_FreeSurface(s);
    }

    void writeSolidPng(const std::string& name, int w, int h, Color4B c) {
        writePng(name, w, h, [c](int, int) { return c; });
    }

    // The fonts the game ships, copied from the system's font packages.
    void installFonts() {
        std::filesystem::create_directories(assetPath("fonts"));
        const char* sources[] = {"/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
                                 "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf",
                                 "/usr/share/fonts/truetype/liberation2/LiberationSerif-Bold.ttf",
                                 "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
                                 "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"};
        for (const char* source : sources) {
            const std::filesystem::path from(source);
            ASSERT_TRUE(std::filesystem::exists(from)) << source;
            std::filesystem::copy_file(from, assetPath("fonts/" + from.filename().string()));
        }
    }

    std::string assets_;
    std::unique_ptr<HeadlessHost> host_;
    Scene* scene_ = nullptr;
};

}  // namespace engine::testing
