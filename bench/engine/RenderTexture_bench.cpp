// Drawing off screen, as the page turn does every frame and the cross-fade once: a 480 × 720 board
// (a full-view background and 35 stones) captured into a 512 × 1024 render texture.
// BM_RenderTexture_Capture is the capture alone (begin, visit, end); BM_RenderTexture_CaptureAndShow
// adds a frame that shows the picture on the screen, so using the captured texture is measured too.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "engine/host/HeadlessHost.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

using namespace engine;

constexpr int kViewW = 480;
constexpr int kViewH = 720;

Texture* solidTexture(int w, int h, Uint32 argb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, argb);
    Texture* t = Texture::createFromSurface(s);
    SDL_FreeSurface(s);
    return t;
}

Node* board() {
    Node* root = Node::create();
    Sprite* bg = Sprite::createWithTexture(solidTexture(kViewW, kViewH, 0xFF403020u));
    bg->setAnchorPoint({0, 0});
    root->addChild(bg);
    Texture* stone = solidTexture(60, 60, 0xC0C08020u);
    for (int i = 0; i < 35; ++i) {
        Sprite* s = Sprite::createWithTexture(stone);
        s->setPosition(float(60 + (i % 5) * 90), float(100 + (i / 5) * 80));
        s->setRotation(float(i * 7));
        root->addChild(s);
    }
    return root;
}

void runCapture(benchmark::State& state, bool show) {
    HeadlessHost host(kViewW, kViewH);
    Scene* scene = Scene::create();
    Director::shared().runWithScene(scene);
    Node* content = board();
    content->retain();
    RenderTexture* picture = RenderTexture::create(512, 1024);
    picture->setPosition(kViewW / 2.f, kViewH / 2.f);
    scene->addChild(picture);
    host.stepFrame(1.f / 60.f);
    for (auto _ : state) {
        picture->begin();
        picture->visit(content);
        picture->end();
        if (show) {
            host.stepFrame(1.f / 60.f);
        }
    }
    content->release();
    Director::destroy();
}

void BM_RenderTexture_Capture(benchmark::State& state) {
    runCapture(state, false);
}
void BM_RenderTexture_CaptureAndShow(benchmark::State& state) {
    runCapture(state, true);
}

BENCHMARK(BM_RenderTexture_Capture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderTexture_CaptureAndShow)->Unit(benchmark::kMillisecond);

}  // namespace
