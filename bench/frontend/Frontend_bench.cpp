// The front end on the headless host at scale 1.5: the work the start-up scene hands over after its
// second (sheet, strings, both scenes with the seven pages and the game screen, the loads) up to the
// first drawn frame of the main menu; a frame that switches menu pages; and a frame of the
// cross-fade into the game scene. The page and fade frames are measured without rasterising.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/DeviceLanguage.h"
#include "engine/core/FileUtils.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerMultiplex.h"
#include "frontend/GameApplication.h"
#include "frontend/MainScene.h"
#include "frontend/MenuPages.h"
#include "frontend/MenuScene.h"
#include "frontend/SceneSwitch.h"
#include "state/KGlobalData.h"

namespace {

constexpr float kStep = 1.f / 60.f;

// A writable folder, the assets and a launched application that shows the main menu.
class Session {
public:
    Session() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        char pattern[] = "/tmp/sw-bench-front-XXXXXX";
        dir_ = mkdtemp(pattern) ? pattern : "/tmp";
        engine::FileUtils::shared().setAssetRoot(SW_BENCH_ASSET_DIR);
        engine::FileUtils::shared().setWritablePath(dir_);
        engine::setDeviceLanguage("en");
        app_ = std::make_unique<GameApplication>();
        host_ = std::make_unique<engine::HeadlessHost>(480, 720, app_.get());
    }
    ~Session() {
        engine::Director::destroy();
        app_.reset();
        engine::SpriteFrameCache::shared().removeSpriteFrames();
        engine::TextureCache::shared().removeAllTextures();
        host_.reset();
        std::filesystem::remove_all(dir_);
    }
    bool launch() {
        return app_->applicationDidFinishLaunching() && (host_->stepFrames(70, kStep), page() == kPageMain);
    }
    static int page() {
        MenuScene* menu = MenuScene::sharedMenuScene();
        return engine::Director::shared().getRunningScene() == menu ? menu->pages()->getEnabledLayer() : -1;
    }
    engine::HeadlessHost& host() { return *host_; }

private:
    std::string dir_;
    std::unique_ptr<GameApplication> app_;
    std::unique_ptr<engine::HeadlessHost> host_;
};

// Each iteration: a fresh application through its start-up second (not timed), then the start-up
// scene's hand-over and the first frame of the main menu, drawn.
void BM_StartUp_AfterTheStartUpScene(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<Session>();
        session->host().stepFrame(kStep);  // the start-up scene enters
        state.ResumeTiming();
        if (!GameApplication::finishStartUp()) {
            state.SkipWithError("the scenes could not be made");
            break;
        }
        session->host().stepFrame(kStep);
        state.PauseTiming();
        if (Session::page() != kPageMain) {
            state.SkipWithError("the main menu did not come");
        }
        session.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUp_AfterTheStartUpScene)->Unit(benchmark::kMillisecond)->Iterations(5);

// Each iteration: the frame in which the main menu gives way to the mode selection or back.
void BM_PageSwitch_Frame(benchmark::State& state) {
    Session session;
    if (!session.launch()) {
        state.SkipWithError("the main menu did not come");
        return;
    }
    session.host().renderer().setRasterize(false);
    int next = kPageSelectMode;
    for (auto _ : state) {
        MenuScene::sharedMenuScene()->goLayer(next);
        session.host().stepFrame(kStep);
        next = next == kPageMain ? kPageSelectMode : kPageMain;
    }
}
BENCHMARK(BM_PageSwitch_Frame)->Unit(benchmark::kMillisecond)->Iterations(200);

// Each iteration: one frame of the 1.0 s cross-fade from the main menu into a stage (the stage
// itself begins on the frame before the first iteration).
void BM_CrossFade_Frame(benchmark::State& state) {
    Session session;
    if (!session.launch()) {
        state.SkipWithError("the main menu did not come");
        return;
    }
    session.host().renderer().setRasterize(false);
    switchToGame(LaunchMode::NewStage, 1);
    session.host().stepFrames(2, kStep);
    for (auto _ : state) {
        session.host().stepFrame(kStep);
    }
    if (!engine::Director::shared().getRunningScene()->isTransition()) {
        state.SkipWithError("the cross-fade ended before the measurement");
    }
}
BENCHMARK(BM_CrossFade_Frame)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
