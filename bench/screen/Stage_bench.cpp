// Frames of a real stage on the headless host at 480 x 720 with the generated assets.
//
// BM_Stage_Busy_Update: the busiest moment of a move, nothing rasterised: three full lines crash with
// 75 fragments and three mana numbers, the stones above fall in a cascade, spirits fly to the
// counter with their trails, and the ice storm's two particle systems run. BM_Stage_Busy: the same
// frame drawn by the software renderer (counter: draw submissions). BM_Stage_Idle: a stage waiting
// for the player's move, drawn (counter: heap allocations per frame).
//
// BM_Stage_Busy_Window and BM_Stage_Idle_Window: the same frames in the desktop window with the
// renderer it chooses without a graphics card (SDL's software renderer into the window's pixels):
// events, game step, rasterising and presenting; a still frame is neither drawn nor presented. The
// window opens on the X server of DISPLAY (run the program under xvfb-run), else on SDL's
// off-screen video driver, whose present is a plain copy.
//
// BM_Stage_TimeUntilDue/busy and /idle: the question the window asks after every frame, whether
// anything is due before it may sleep, at the busiest moment and on the waiting stage.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "AllocationCount.h"
#include "PuzzleLayerProbe.h"
#include "engine/core/FileUtils.h"
#include "engine/host/AppDelegate.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/HostOptions.h"
#include "engine/host/WindowHost.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "overlays/GameOverlaysRegistration.h"
#include "rules/KMsgSystem_Manager.h"
#include "rules/KPuzzleBody_SinglePlay.h"
#include "screen/GameClock.h"
#include "state/KDataBase.h"
#include "state/KGlobalData.h"

namespace {

constexpr float kStep = 1.f / 60.f;

// The window's side of the game: the stage is set up by the benchmark itself.
struct NoGame : engine::AppDelegate {
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// The game screen on a headless host (or in the desktop window), a stage of level 12 begun and
// waiting for the first move.
class Stage {
public:
    explicit Stage(bool window = false) {
        char pattern[] = "/tmp/sw-stage-bench-XXXXXX";
        dir_ = mkdtemp(pattern) ? pattern : "/tmp";
        engine::FileUtils::shared().setAssetRoot(SW_TEST_ASSET_DIR);
        engine::FileUtils::shared().setWritablePath(dir_);
        g_Data.screenScale = 1.5f;
        g_Data.interfaceHelpShown = 1;
        g_Data.interfaceHelp2Shown = 1;
        if (window) {
            if (!std::getenv("DISPLAY")) {
                setenv("SDL_VIDEODRIVER", "offscreen", 0);
            }
            setenv("SDL_RENDER_DRIVER", "software", 0);  // what the window picks without a GPU
            window_ = std::make_unique<engine::WindowHost>(engine::HostOptions{}, game_);
            std::string error;
            if (!window_->open(error)) {
                std::fprintf(stderr, "%s\n", error.c_str());
                std::exit(1);
            }
        } else {
            host_ = std::make_unique<engine::HeadlessHost>(480, 720);
        }
        engine::SpriteFrameCache::shared().addSpriteFramesWithFile("imgAll.plist");
        KDataBase::sharedDataBase();
        registerGameOverlays();
        scene_ = engine::Scene::create();
        engine::Director::shared().runWithScene(scene_);
        g_MsgManager.Init();
        layer_ = &PuzzleLayerProbe::screen();
        setGameClock(1700000000u);
        layer_->chooseRun(LaunchMode::NewStage, 12);
        scene_->addChild(layer_);
        for (int i = 0; i < 600 && !waiting(); ++i) {
            step();
        }
    }
    ~Stage() {
        GameScreen::singleton_finalize();
        engine::Director::destroy();
        std::filesystem::remove_all(dir_);
    }

    engine::HeadlessHost& host() { return *host_; }
    void step() {
        if (window_) {
            window_->frame(kStep);
        } else {
            host_->stepFrame(kStep);
        }
    }
    bool waiting() const {
        return pBody->stagePhase == StagePhase::Playing && pBody->actState == ActState::WaitInput &&
               g_MsgManager.IsEmpty() && PuzzleLayerProbe::pendingStartAnims(*layer_) == 0;
    }

    // The busiest moment of a move, a few frames in: every effect of a big crash running at once.
    void busyMoment() {
        PuzzleLayerProbe::effectLayer(*layer_)->removeAllChildren();
        PuzzleLayerProbe::effects(*layer_).reset();
        pBody->stateFlags |= BODY_ICE_STORM;
        KPuzzleData& board = pBody->board;
        for (int row = 0; row < 7; ++row) {
            for (int col = 0; col < 5; ++col) {
                KPuzzleCell& cell = board.Cell(col, row);
                cell.flags = static_cast<uint16_t>(cell.flags & ~(CELL_MATCHED | CELL_SPIRIT | CELL_FALLING));
                if (row >= 4) {
                    cell.SetColour(row - 4);
                    cell.flags |= CELL_MATCHED;
                }
            }
        }
        for (int colour = 0; colour < 3; ++colour) {
            board.lineCount[colour] = 1;
            board.passMana[colour] = 3.f;
        }
        board.comboCount = 3;
        board.Cell(2, 1).flags |= CELL_SPIRIT;
        board.Cell(2, 1).value = 3;
        post(LogicMsgId::MSG_MATCH_CHECK);
        post(LogicMsgId::MSG_CRASH_START);
        post(LogicMsgId::MSG_DROP_START);
        for (int col = 0; col < 5; ++col) {
            for (int row = 3; row >= 0; --row) {
                post(LogicMsgId::MSG_CELL_FALL, static_cast<uint16_t>(board.Cell(col, row).colour),
                     PackFall(col, row, col, row + 3));
            }
        }
        post(LogicMsgId::MSG_MANA_INCOME, 0, 9, 0);
        post(LogicMsgId::MSG_ICE_STORM_WARNING);
        post(LogicMsgId::MSG_SPIRIT_GATHERED, 3, 2, 1);
        PuzzleLayerProbe::runFrameLoop(*layer_);
        for (int i = 0; i < 4; ++i) {
            step();
        }
    }

    // Back to a quiet board between two busy moments.
    void settle() {
        g_MsgManager.Reset();
        for (int i = 0; i < 40; ++i) {
            step();
        }
        pBody->actState = ActState::WaitInput;
        pBody->stateFlags &= ~BODY_BUSY;
    }

private:
    static void post(LogicMsgId id, uint16_t p1 = 0, uint32_t p2 = 0, uint32_t p3 = 0) {
        g_MsgManager.PostLogicMsg(id, p1, p2, p3);
    }

    std::string dir_;
    NoGame game_;
    std::unique_ptr<engine::HeadlessHost> host_;
    std::unique_ptr<engine::WindowHost> window_;
    engine::Scene* scene_ = nullptr;
    PuzzleLayer* layer_ = nullptr;
};

void runBusy(benchmark::State& state, bool rasterize) {
    Stage stage;
    stage.host().renderer().setRasterize(rasterize);
    int drawCalls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        stage.busyMoment();
        state.ResumeTiming();
        stage.host().stepFrame(kStep);
        state.PauseTiming();
        drawCalls = stage.host().renderer().drawCallsLastFrame();
        stage.settle();
        state.ResumeTiming();
    }
    state.counters["draw_calls"] = drawCalls;
}

void BM_Stage_Busy_Update(benchmark::State& state) {
    runBusy(state, false);
}
void BM_Stage_Busy(benchmark::State& state) {
    runBusy(state, true);
}

void BM_Stage_Idle(benchmark::State& state) {
    Stage stage;
    stage.host().renderer().setRasterize(true);
    stage.host().stepFrames(120, kStep);  // the start effects over: the steady state of a waiting board
    const long before = allocationCount();
    long frames = 0;
    for (auto _ : state) {
        stage.host().stepFrame(kStep);
        ++frames;
    }
    state.counters["allocs_per_frame"] = frames ? double(allocationCount() - before) / double(frames) : 0.0;
    state.counters["draw_calls"] = stage.host().renderer().drawCallsLastFrame();
}

void BM_Stage_Busy_Window(benchmark::State& state) {
    Stage stage(true);
    for (auto _ : state) {
        state.PauseTiming();
        stage.busyMoment();
        state.ResumeTiming();
        stage.step();
        state.PauseTiming();
        stage.settle();
        state.ResumeTiming();
    }
}

void BM_Stage_Idle_Window(benchmark::State& state) {
    Stage stage(true);
    for (int i = 0; i < 120; ++i) {
        stage.step();
    }
    for (auto _ : state) {
        stage.step();
    }
}

void BM_Stage_TimeUntilDue(benchmark::State& state) {
    Stage stage;
    stage.host().stepFrames(120, kStep);
    if (state.range(0) != 0) {
        stage.busyMoment();
    }
    double due = 0.0;
    for (auto _ : state) {
        due = engine::Director::shared().timeUntilDue();
        benchmark::DoNotOptimize(due);
    }
    state.counters["due_s"] = due;
}

BENCHMARK(BM_Stage_TimeUntilDue)->Arg(1)->Arg(0)->ArgNames({"busy"});
BENCHMARK(BM_Stage_Busy_Update)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stage_Busy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stage_Idle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stage_Busy_Window)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stage_Idle_Window)->Unit(benchmark::kMillisecond);

}  // namespace
