// One frame of a lesson step on the real game screen while its text fades in and the finger and
// marker move (the touch step of the first lesson), without rasterising: actions, timers, the
// lesson's frame routine, the visit and the batches.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/DeviceLanguage.h"
#include "engine/core/FileUtils.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/TextLabel.h"
#include "frontend/MainScene.h"
#include "overlays/GameOverlaysRegistration.h"
#include "screen/GameOverlays.h"
#include "screen/GameScreen.h"
#include "state/KDataBase.h"
#include "state/KGlobalData.h"
#include "tutorial/TutorialRegistration.h"
#include "tutorial/Tutorial_Ctr.h"

namespace {

constexpr float kStep = 1.f / 60.f;

void BM_Lesson_StepText_Update(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    char pattern[] = "/tmp/sw-bench-lesson-XXXXXX";
    const std::string dataDir = mkdtemp(pattern) ? pattern : "/tmp";
    engine::FileUtils::shared().setAssetRoot(SW_BENCH_ASSET_DIR);
    engine::FileUtils::shared().setWritablePath(dataDir);
    engine::setDeviceLanguage("en");
    g_Data.screenScale = 1.5f;
    {
        engine::HeadlessHost host(480, 720);
        engine::SpriteFrameCache::shared().addSpriteFramesWithFile("imgAll.plist");
        KDataBase::sharedDataBase();
        registerGameOverlays();
        registerTutorial();
        MainScene::startGame(LaunchMode::Lesson, 0);
        engine::Director::shared().runWithScene(MainScene::sharedMainScene());
        host.renderer().setRasterize(false);
        // Into the first touch step, to the moment its finger, marker and text are all moving.
        auto controller = [] { return static_cast<Tutorial_Ctr*>(GameScreen::shared()->lessonHooks()); };
        for (int i = 0; i < 60 * 20 && !(controller() && controller()->stepShown()); ++i) {
            host.stepFrame(kStep);
        }
        if (!controller()) {
            state.SkipWithError("the lesson did not start");
            return;
        }
        controller()->callNext(nullptr);
        host.stepFrames(40, kStep);
        const int opacityBefore = controller()->stepTextLabel()->getOpacity();
        for (auto _ : state) {
            host.stepFrame(kStep);
        }
        // The text was fading in over the measured frames.
        state.counters["text_opacity_from"] = opacityBefore;
        state.counters["text_opacity_to"] = controller()->stepTextLabel()->getOpacity();
        state.counters["step"] = controller()->step();
        MainScene::singleton_finalize();
        GameScreen::singleton_finalize();
        engine::Director::destroy();
    }
    std::filesystem::remove_all(dataDir);
}
// Each iteration is one frame; a fixed count keeps the lesson inside the same step.
BENCHMARK(BM_Lesson_StepText_Update)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
