// One frame of a busy game-like scene at 480 × 720: a full-screen background, 35 stones, 175 moving
// crash fragments, 300 small additive glows, 30 labels and 40 running actions. BM_Frame_Busy_Update
// is the engine's share (actions, timers, visit and batch building, nothing rasterised);
// BM_Frame_Busy adds the software rasteriser. Counters: draw submissions per frame and heap
// allocations per frame once the scene is steady.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "AllocationCount.h"
#include "engine/core/FileUtils.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TrueTypeFonts.h"
#include "engine/scene/ActionComposite.h"
#include "engine/scene/ActionFade.h"
#include "engine/scene/ActionTransform.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/TextLabel.h"

namespace {

using namespace engine;

// The view size also sets the size of bg.png, the edges where fragments wrap and the ranges over
// which the glows are spread, so these stay in step when it changes.
constexpr int kViewW = 480;
constexpr int kViewH = 720;
// The scene advances by this fixed step, whatever a frame really costs, so a slow run and a fast
// run animate the same frames.
constexpr float kStep = 1.f / 60.f;

// The pictures and fonts of the scene, made in a temporary asset folder.
class BusyAssets {
public:
    BusyAssets() {
        // mkdtemp overwrites the six X in place, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/sw-bench-XXXXXX";
        dir_ = mkdtemp(pattern) ? pattern : "/tmp";
        // The scene names its files relative to this root, so it has to be set before busyScene()
        // runs.
        FileUtils::shared().setAssetRoot(dir_);
        std::filesystem::create_directories(dir_ + "/fonts");
        // This overload of copy_file throws if the source is absent, so a machine without these
        // fonts stops here and not later in a label.
        std::filesystem::copy_file("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
                                   dir_ + "/fonts/LiberationSans-Regular.ttf");
        std::filesystem::copy_file("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                                   dir_ + "/fonts/wqy-microhei.ttc");
        // The masks make the gradient repeat every 256 pixels: x = 300 gives 300 & 0xFF = 44 as
        // red.
        png("bg.png", kViewW, kViewH,
            [](int x, int y) { return 0xFF000000u | (x & 0xFF) << 16 | (y & 0xFF) << 8 | 0x40; });
        // sheet.png: a 78 × 78 stone at (0, 0), a 20 × 20 fragment at (80, 0), an 8 × 8 glow at (102, 0).
        png("sheet.png", 128, 128, [](int x, int y) {
            if (x < 78 && y < 78)
                return 0xFFC08020u;
            if (x >= 80 && x < 100 && y < 20)
                return 0xFF3060E0u;
            if (x >= 102 && x < 110 && y < 8)
                return 0x80FFFFFFu;
            return 0u;
        });
        // The unnamed stream closes at the end of this statement, so the list is on disk before
        // anyone reads it. Its rectangles must match the areas painted above.
        std::ofstream(dir_ + "/sheet.plist")
            << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>"
               "<key>stone</key><dict><key>frame</key><string>{{0,0},{78,78}}</string></dict>"
               "<key>fragment</key><dict><key>frame</key><string>{{80,0},{20,20}}</string></dict>"
               "<key>glow</key><dict><key>frame</key><string>{{102,0},{8,8}}</string></dict>"
               "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
               "<key>textureFileName</key><string>sheet.png</string></dict></dict></plist>";
    }
    ~BusyAssets() { std::filesystem::remove_all(dir_); }

private:
    template <class Paint>
    void png(const std::string& name, int w, int h, Paint paint) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // pitch counts bytes while the pointer steps in 4-byte pixels, hence the division
                // by 4.
                static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = paint(x, y);
            }
        }
        IMG_SavePNG(s, (dir_ + "/" + name).c_str());
        SDL_FreeSurface(s);
    }
    std::string dir_;
};

Scene* busyScene() {
    // Registers the names stone, fragment and glow, which the sprites below are looked up by.
    SpriteFrameCache::shared().addSpriteFramesWithFile("sheet.plist");
    Scene* scene = Scene::create();
    Sprite* bg = Sprite::create("bg.png");
    bg->setAnchorPoint({0, 0});
    scene->addChild(bg);

    SpriteBatchNode* batch = SpriteBatchNode::create("sheet.png");
    scene->addChild(batch);
    // Counts the running actions over both loops: the 35 stones take one each, and the labels
    // bring the total up to 40.
    int actions = 0;
    for (int i = 0; i < 35; ++i) {
        Sprite* stone = Sprite::createWithSpriteFrameName("stone");
        // Five columns by seven rows. i = 0 lands at (106.5, 594.75) and i = 34, column 4 of row
        // 6, at (418.5, 117.75).
        stone->setPosition((52.f * float(i % 5) + 71.f) * 1.5f,
                           (480.f - (53.f * float(i / 5) + 83.5f)) * 1.5f);
        batch->addChild(stone);
        if (actions < 35) {
            // One cycle lasts a second and ends at scale 1, so the repeat starts without a jump.
            stone->runAction(RepeatForever::create(
                Sequence::create(ScaleTo::create(0.5f, 1.1f), ScaleTo::create(0.5f, 1.f))));
            ++actions;
        }
    }
    // Fragments fly outwards and wrap around, moved by one per-frame timer.
    struct Fragment {
        Sprite* sprite;
        Point velocity;
    };
    auto fragments = std::make_shared<std::vector<Fragment>>();
    for (int i = 0; i < 175; ++i) {
        Sprite* f = Sprite::createWithSpriteFrameName("fragment");
        f->setPosition(240.f, 360.f);
        batch->addChild(f);
        // Steps of 0.7 radians spread the directions around the circle, each at 300 units per
        // second.
        const float a = float(i) * 0.7f;
        fragments->push_back({f, {std::cos(a) * 300.f, std::sin(a) * 300.f}});
    }
    // The lambda holds its own reference to the vector, which therefore outlives this function.
    // The sprite pointers in it are plain ones and rely on the sprites staying children of this
    // batch.
    batch->schedule("fly", [fragments](float dt) {
        for (Fragment& f : *fragments) {
            Point p = f.sprite->getPosition() + f.velocity * dt;
            // A fragment heading straight right covers the 240 units to the edge in about 0.8 s
            // and then restarts from the centre. All 175 thus stay in view, and the load does not
            // fade during a long run.
            if (p.x < 0.f || p.x > kViewW || p.y < 0.f || p.y > kViewH) {
                p = {240.f, 360.f};
            }
            f.sprite->setPosition(p);
            f.sprite->setRotation(f.sprite->getRotation() + 90.f * dt);
        }
    });

    SpriteBatchNode* glows = SpriteBatchNode::create("sheet.png");
    scene->addChild(glows);
    for (int i = 0; i < 300; ++i) {
        Sprite* g = Sprite::createWithSpriteFrameName("glow");
        // 37 shares no factor with 480 and i stays below 480, so no two glows have the same x. For
        // example i = 13 gives (481 % 480, 689) = (1, 689).
        g->setPosition(float((i * 37) % kViewW), float((i * 53) % kViewH));
        g->setBlendFunc(kBlendAdd);
        glows->addChild(g);
    }

    Node* labels = Node::create();
    scene->addChild(labels);
    for (int i = 0; i < 30; ++i) {
        // The texts run from SCORE 0 to SCORE 35786, all different, so no two labels show the same
        // string.
        TextLabel* l = TextLabel::create("SCORE " + std::to_string(i * 1234), "ArialMT", 14.f * 1.5f);
        l->setPosition(float(40 + (i % 3) * 160), float(40 + (i / 3) * 64));
        labels->addChild(l);
        // The count stands at 35 here, so the first five labels fade and the other 25 stay still.
        if (actions < 40) {
            l->runAction(
                RepeatForever::create(Sequence::create(FadeTo::create(0.5f, 120), FadeIn::create(0.5f))));
            ++actions;
        }
    }
    return scene;
}

void runBusy(benchmark::State& state, bool rasterize) {
    BusyAssets assets;
    {
        // The inner block ends the host before the shared caches are emptied, and the asset folder
        // goes last, when assets is destroyed. The benchmark library may call this function
        // several times with growing iteration counts, so each call must leave the caches ready
        // for a new folder.
        HeadlessHost host(kViewW, kViewH);
        host.renderer().setRasterize(rasterize);
        Director::shared().runWithScene(busyScene());
        host.stepFrames(10, kStep);  // glyphs rendered, buffers grown: the steady state
        // Read after the warm-up, so the allocations of building the scene and of the first ten
        // frames are not counted.
        const long before = allocationCount();
        long frames = 0;
        for (auto _ : state) {
            host.stepFrame(kStep);
            ++frames;
        }
        state.counters["draw_calls"] = host.renderer().drawCallsLastFrame();
        state.counters["allocs_per_frame"] =
            frames ? double(allocationCount() - before) / double(frames) : 0.0;
        // The director goes while the host still exists, and after the draw count has been read
        // from the host's renderer.
        Director::destroy();
    }
    SpriteFrameCache::shared().removeSpriteFrames();
    TrueTypeFonts::shared().purge();
}

void BM_Frame_Busy_Update(benchmark::State& state) {
    runBusy(state, false);
}
void BM_Frame_Busy(benchmark::State& state) {
    runBusy(state, true);
}

BENCHMARK(BM_Frame_Busy_Update)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame_Busy)->Unit(benchmark::kMillisecond);

}  // namespace
