// Cost of particle systems per frame: the snow gust's parameters with 1000 live particles, updated
// and turned into a batch (the engine's share), and the same with the software rasteriser drawing
// the batch into a 480 x 720 view.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleSystem.h"

namespace {

using namespace engine;

constexpr int kViewW = 480;
constexpr int kViewH = 720;
constexpr float kStep = 1.f / 60.f;

// The gust of the ice storm at scale 1.5, with lives long enough that the pool stays full.
ParticleConfig gustConfig() {
    const float s = 1.5f;
    ParticleConfig c;
    c.totalParticles = 1000;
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
    c.positionVariance = {20.f * s, 479.f * s};
    return c;
}

// A soft round dot like the game's particle picture.
Texture* makeDot() {
    SDL_Surface* dot = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<Uint32*>(dot->pixels);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const float d = std::hypot(static_cast<float>(x) - 15.5f, static_cast<float>(y) - 15.5f) / 16.f;
            const auto a = static_cast<Uint8>(255.f * std::fmax(0.f, 1.f - d));
            px[y * (dot->pitch / 4) + x] = SDL_MapRGBA(dot->format, 255, 255, 255, a);
        }
    }
    Texture* t = Texture::createFromSurface(dot);
    SDL_FreeSurface(dot);
    return t;
}

struct Stage {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kViewW, kViewH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<Renderer> renderer = std::make_unique<Renderer>(sdl, kViewW, kViewH);
    RefPtr<Texture> dot;

    Stage() {
        TextureCache::shared().attach(sdl);
        dot = makeDot();
    }
    ~Stage() {
        dot.reset();
        renderer.reset();
        TextureCache::shared().detach();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }

    RefPtr<ParticleSystem> fullGust() {
        RefPtr<ParticleSystem> ps = ParticleSystem::create(gustConfig(), dot.get());
        ps->setPosition(1.5f, 479.f * 1.5f);
        while (ps->getParticleCount() < 1000) {
            ps->update(kStep);
        }
        return ps;
    }

    void frame(Node* node) {
        renderer->beginFrame({0, 0, 0, 255});
        node->visit(*renderer, AffineTransform::identity());
        renderer->endFrame();
    }
};

void runGust(benchmark::State& state, bool rasterize) {
    Stage stage;
    stage.renderer->setRasterize(rasterize);
    RefPtr<ParticleSystem> ps = stage.fullGust();
    for (auto _ : state) {
        ps->update(kStep);
        stage.frame(ps);
        benchmark::DoNotOptimize(stage.renderer->drawCallsLastFrame());
    }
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

}  // namespace
