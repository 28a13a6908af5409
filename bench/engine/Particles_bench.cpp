// Cost of particle systems per frame: the snow gust's parameters with 1000 live particles, updated
// and turned into a batch (the engine's share), and the same with the software rasteriser drawing
// the batch into a 480 x 720 view. BM_Frame_Busy_Particles is a whole busy frame (background, 35
// stones with actions, 175 moving fragments, 300 additive glows) with the ice storm's two systems
// running, the gust and the falling snow, as the game sets them; BM_Frame_Busy_NoParticles is the
// same frame without them.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/host/HeadlessHost.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ActionComposite.h"
#include "engine/scene/ActionTransform.h"
#include "engine/scene/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"

namespace {

using namespace engine;

constexpr int kViewW = 480;
constexpr int kViewH = 720;
constexpr float kStep = 1.f / 60.f;

// The gust of the ice storm at scale 1.5, with lives long enough that the pool stays full.
ParticleConfig gustConfig() {
    // The factor is applied to gravity, sizes and position spread. Speeds and the radial and
    // tangential values are used as they stand.
    const float s = 1.5f;
    ParticleConfig c;
    c.totalParticles = 1000;
    // At 1000 a second the pool of 1000 needs about one second to fill, far less than the 30 s
    // life set below, so it is full before the first particles expire.
    c.emissionRate = 1000.f;
    c.duration = ParticleConfig::kDurationInfinity;
    c.angle = 0.f;
    c.angleVariance = 5.f;
    c.speed = 250.f;
    c.speedVariance = 220.f;
    c.gravity = {50.f * s, -100.f * s};
    c.radialAccelVariance = 1.f;
    c.tangentialAccelVariance = 1.f;
    c.life = 30.f;
    c.startSize = 10.f * s;
    c.startSizeVariance = 5.f * s;
    c.endSize = 10.f * s;
    c.endSizeVariance = 5.f * s;
    c.startColor = {1.f, 1.f, 1.f, 1.f};
    c.endColor = {1.f, 1.f, 1.f, 0.f};
    c.blendFunc = kBlendPremultiplied;
    // 479 × 1.5 = 718.5 is also the y that fullGust() and busyScene() give the emitter, so the two
    // belong together when one is changed.
    c.positionVariance = {20.f * s, 479.f * s};
    return c;
}

// The falling snow of the ice storm at scale 1.5.
ParticleConfig snowConfig() {
    const float s = 1.5f;
    ParticleConfig c;
    c.totalParticles = 30;
    // 30 flakes at 15 a second take 2 s to emit, which fits within the 3 s that runBusyFrame()
    // steps before it measures.
    c.emissionRate = 15.f;
    c.angleVariance = 5.f;
    c.speed = 60.f;
    c.speedVariance = 47.f;
    c.gravity = {0.f, -30.f * s};
    c.radialAccelVariance = 1.f;
    c.tangentialAccelVariance = 1.f;
    c.life = 2.f;
    c.lifeVariance = 15.f;
    c.startSize = 10.f * s;
    c.startSizeVariance = 5.f * s;
    c.endSize = 10.f * s;
    c.endSizeVariance = 5.f * s;
    c.endColor = {1.f, 1.f, 1.f, 0.f};
    c.blendFunc = kBlendPremultiplied;
    // No vertical spread: the flakes start along a horizontal line through the emitter.
    c.positionVariance = {400.f * s, 0.f};
    return c;
}

// A picture of w x h painted by paint(x, y) -> ARGB.
template <class Paint>
Texture* makeTexture(int w, int h, Paint paint) {
    // A renderer must be ready before this is called: Stage attaches its own to the texture cache
    // first, and runBusyFrame() creates its host first.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<Uint32*>(surface->pixels);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The row length is taken from pitch, in bytes, and not from w, so any padding at the
            // end of a row is skipped.
            px[y * (surface->pitch / 4) + x] = paint(x, y);
        }
    }
    Texture* t = Texture::createFromSurface(surface);
    // The surface is just the source of the pixels and is released here; the caller gets the
    // texture alone.
    SDL_FreeSurface(surface);
    return t;
}

// A soft round dot like the game's particle picture.
Texture* makeDot() {
    return makeTexture(32, 32, [](int x, int y) {
        // 15.5 is the middle of the pixel indices 0 to 31. Pixel (15, 15) lies 0.71 away, so d =
        // 0.044 and its alpha is 243.
        const float d = std::hypot(static_cast<float>(x) - 15.5f, static_cast<float>(y) - 15.5f) / 16.f;
        // In the corners d is about 1.37, so 1 - d is negative. The clamp to 0 is needed because
        // converting a negative float to an unsigned integer is undefined. The colour is white
        // throughout and alpha alone varies.
        return static_cast<Uint32>(255.f * std::fmax(0.f, 1.f - d)) << 24 | 0xFFFFFFu;
    });
}

struct Stage {
    // Members are initialised in the order they are declared, and each of these three needs the
    // one before it: the surface, the SDL renderer drawing into it, then the engine's renderer on
    // top. Reordering them would pass on uninitialised pointers.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kViewW, kViewH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<Renderer> renderer = std::make_unique<Renderer>(sdl, kViewW, kViewH);
    RefPtr<Texture> dot;

    Stage() {
        // The dot cannot be a member initialiser like the others, because its texture is made
        // after the cache knows the SDL renderer.
        TextureCache::shared().attach(sdl);
        dot = makeDot();
    }
    ~Stage() {
        // Released by hand, since members are otherwise destroyed after this body has run, when
        // the SDL renderer they depend on would already be gone.
        dot.reset();
        renderer.reset();
        TextureCache::shared().detach();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }

    RefPtr<ParticleSystem> fullGust() {
        RefPtr<ParticleSystem> ps = ParticleSystem::create(gustConfig(), dot.get());
        ps->setPosition(1.5f, 479.f * 1.5f);
        // Each step emits 16 or 17 particles, so this takes about 60 steps. The 1000 repeats
        // totalParticles of gustConfig(): with a smaller pool there the loop would not end.
        while (ps->getParticleCount() < 1000) {
            ps->update(kStep);
        }
        return ps;
    }

    void frame(Node* node) {
        // Draws one node without a director or scene, so nothing advances here; the caller has to
        // update the node first.
        renderer->beginFrame({0, 0, 0, 255});
        node->visit(*renderer, AffineTransform::identity());
        renderer->endFrame();
    }
};

void runGust(benchmark::State& state, bool rasterize) {
    Stage stage;
    stage.renderer->setRasterize(rasterize);
    // Declared after stage and therefore destroyed before it, while the renderer still exists. The
    // filling happens here, outside the timed loop.
    RefPtr<ParticleSystem> ps = stage.fullGust();
    for (auto _ : state) {
        // The system belongs to no scene, so no timer updates it and the loop has to.
        ps->update(kStep);
        stage.frame(ps);
        benchmark::DoNotOptimize(stage.renderer->drawCallsLastFrame());
    }
    // Shows whether the pool was still full at the end: 1000 is the figure to expect.
    state.counters["particles"] = ps->getParticleCount();
    state.counters["draw_calls"] = stage.renderer->drawCallsLastFrame();
}

void BM_Particles_Gust(benchmark::State& state) {
    runGust(state, false);
}
BENCHMARK(BM_Particles_Gust)->Unit(benchmark::kMicrosecond);

void BM_Particles_Gust_Rasterized(benchmark::State& state) {
    runGust(state, true);
}
BENCHMARK(BM_Particles_Gust_Rasterized)->Unit(benchmark::kMicrosecond);

// A busy game frame, optionally with the ice storm's gust and falling snow on top.
Scene* busyScene(Texture* sheet, Texture* background, Texture* dot, bool particles) {
    Scene* scene = Scene::create();
    Sprite* bg = Sprite::createWithTexture(background);
    bg->setAnchorPoint({0.f, 0.f});
    scene->addChild(bg);
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(sheet);
    scene->addChild(batch);
    for (int i = 0; i < 35; ++i) {
        // The rectangles given to the sprites here and below repeat the areas that runBusyFrame()
        // paints into the sheet, and have to change with them.
        Sprite* stone = Sprite::createWithTexture(sheet, Rect(0.f, 0.f, 78.f, 78.f));
        stone->setPosition((52.f * float(i % 5) + 71.f) * 1.5f,
                           (480.f - (53.f * float(i / 5) + 83.5f)) * 1.5f);
        batch->addChild(stone);
        stone->runAction(
            RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, 1.1f), ScaleTo::create(0.5f, 1.f))));
    }
    // Shared with the timer below, which goes on using the list after this function has returned.
    auto fragments = std::make_shared<std::vector<std::pair<Sprite*, Point>>>();
    for (int i = 0; i < 175; ++i) {
        Sprite* f = Sprite::createWithTexture(sheet, Rect(80.f, 0.f, 20.f, 20.f));
        f->setPosition(240.f, 360.f);
        batch->addChild(f);
        const float a = float(i) * 0.7f;
        fragments->push_back({f, {std::cos(a) * 300.f, std::sin(a) * 300.f}});
    }
    batch->schedule("fly", [fragments](float dt) {
        for (auto& [sprite, velocity] : *fragments) {
            Point p = sprite->getPosition() + velocity * dt;
            if (p.x < 0.f || p.x > kViewW || p.y < 0.f || p.y > kViewH) {
                // Going back to the centre keeps the number of fragments in view constant, so both
                // variants of the frame carry the same load.
                p = {240.f, 360.f};
            }
            sprite->setPosition(p);
            sprite->setRotation(sprite->getRotation() + 90.f * dt);
        }
    });
    SpriteBatchNode* glows = SpriteBatchNode::createWithTexture(sheet);
    scene->addChild(glows);
    for (int i = 0; i < 300; ++i) {
        Sprite* g = Sprite::createWithTexture(sheet, Rect(102.f, 0.f, 8.f, 8.f));
        g->setPosition(float((i * 37) % kViewW), float((i * 53) % kViewH));
        g->setBlendFunc(kBlendAdd);
        glows->addChild(g);
    }
    if (particles) {
        ParticleConfig gust = gustConfig();
        gust.life = 1.f;  // the game's own lives: 1 s with a spread of 15 s
        gust.lifeVariance = 15.f;
        ParticleSystem* g = ParticleSystem::create(gust, dot);
        g->setPosition(1.5f, 479.f * 1.5f);
        // The tags 604 and 605 are how runBusyFrame() finds the two systems again. It casts the
        // result without a check, so a changed tag must be changed there too.
        scene->addChild(g, 0, 604);
        ParticleSystem* snow = ParticleSystem::create(snowConfig(), dot);
        // This is (240, 750), centred and 30 units beyond the view height of 720. The negative y
        // gravity draws the flakes back into view.
        snow->setPosition(160.f * 1.5f, 500.f * 1.5f);
        scene->addChild(snow, 0, 605);
    }
    return scene;
}

void runBusyFrame(benchmark::State& state, bool particles) {
    // The host comes before the textures, which need its renderer. The block below releases them
    // again before the host is destroyed.
    HeadlessHost host(kViewW, kViewH);
    {
        RefPtr<Texture> sheet = makeTexture(128, 128, [](int x, int y) -> Uint32 {
            if (x < 78 && y < 78)
                return 0xFFC08020u;
            if (x >= 80 && x < 100 && y < 20)
                return 0xFF3060E0u;
            if (x >= 102 && x < 110 && y < 8)
                return 0x80FFFFFFu;
            return 0u;
        });
        RefPtr<Texture> background = makeTexture(kViewW, kViewH, [](int x, int y) {
            return 0xFF000000u | static_cast<Uint32>(x & 0xFF) << 16 | static_cast<Uint32>(y & 0xFF) << 8 |
                   0x40u;
        });
        RefPtr<Texture> dot = makeDot();
        Director::shared().runWithScene(busyScene(sheet, background, dot, particles));
        // These steps are not timed. The gust needs about one second to emit its 1000 particles
        // and the snow two.
        host.stepFrames(180, kStep);  // 3 s: the systems have filled up
        for (auto _ : state) {
            host.stepFrame(kStep);
        }
        state.counters["draw_calls"] = host.renderer().drawCallsLastFrame();
        if (particles) {
            // The systems are children of the running scene, so they are counted before the
            // director is destroyed.
            Scene* scene = Director::shared().getRunningScene();
            state.counters["particles"] =
                static_cast<ParticleSystem*>(scene->getChildByTag(604))->getParticleCount() +
                static_cast<ParticleSystem*>(scene->getChildByTag(605))->getParticleCount();
        }
        Director::destroy();
    }
}

void BM_Frame_Busy_Particles(benchmark::State& state) {
    runBusyFrame(state, true);
}
BENCHMARK(BM_Frame_Busy_Particles)->Unit(benchmark::kMillisecond);

// Subtracting this time from that of BM_Frame_Busy_Particles gives the cost of the two systems
// within a whole frame.
void BM_Frame_Busy_NoParticles(benchmark::State& state) {
    runBusyFrame(state, false);
}
BENCHMARK(BM_Frame_Busy_NoParticles)->Unit(benchmark::kMillisecond);

}  // namespace
