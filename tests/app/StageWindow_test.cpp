// The game in the real desktop window: two clicks on neighbouring stones swap them.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "StageStart.h"
#include "engine/core/FileUtils.h"
#include "engine/host/HostOptions.h"
#include "engine/host/WindowHost.h"
#include "engine/scene/Director.h"
#include "frontend/GameApplication.h"
#include "rules/KMsgSystem_Manager.h"
#include "rules/KPuzzleBody_SinglePlay.h"
#include "screen/BoardGeometry.h"
#include "screen/MessageTrace.h"
#include "state/KGlobalData.h"
#include "support/PuzzleLayerProbe.h"
#include "support/XvfbServer.h"

namespace {

// Mouse events made by hand are put in SDL's queue, and the game then runs in a real window on a
// virtual X server, one frame of 1/60 s at a time. The test waits until the stage accepts input,
// clicks two neighbouring cells and stops at the frame that counts the move, where it compares the
// board with the colours noted before. Folders, options and launch settings have to be in place
// before the window opens and the application launches.
void click(SDL_Window* window, engine::Point view, int viewHeight) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(window);
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = static_cast<int>(view.x);
        // View coordinates grow upwards and SDL's grow downwards, so y is mirrored: in a view 800
        // high, y = 100 becomes 700.
        e.button.y = viewHeight - static_cast<int>(view.y);
        // SDL copies the event into its queue, so the local variable may go out of scope.
        SDL_PushEvent(&e);
    }
}

TEST(StageInTheWindow, TwoClicksOnNeighbouringStonesSwapThem) {
    testsupport::Xvfb xvfb;
    if (!xvfb.running()) {
        GTEST_SKIP() << "no X server could be started (Xvfb missing or no free display)";
    }
    testsupport::XvfbDisplay display(xvfb);
    char pattern[] = "/tmp/sw-window-XXXXXX";
    // mkdtemp writes the real name over the X's in pattern, so dir can be taken from it only
    // afterwards.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    engine::FileUtils::shared().setAssetRoot(SW_TEST_ASSET_DIR);
    engine::FileUtils::shared().setWritablePath(dir);

    engine::HostOptions options;
    options.startLevel = 2;
    options.clock = 1000;
    options.traceFile = dir + "/trace.txt";
    StageStart start;
    std::string error;
    ASSERT_TRUE(stageStartFromOptions(options, start, error)) << error;
    {
        GameApplication::Options launch;
        launch.directStart = [start] {
            applyStageStart(start);
            return true;
        };
        GameApplication app(std::move(launch));
        // The host is declared after the application it refers to, so it is destroyed first when
        // the block ends.
        engine::WindowHost host(options, app);
        ASSERT_TRUE(host.open(error)) << error;
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        const double dt = 1.0 / 60.0;
        // pBody is tested first because it may still be null in the early frames. A click counts
        // only once the phase, the input state, the message queue and the start animations all
        // agree that the stage is idle.
        auto waiting = [] {
            return pBody && pBody->stagePhase == StagePhase::Playing &&
                   pBody->actState == ActState::WaitInput && g_MsgManager.IsEmpty() &&
                   PuzzleLayerProbe::pendingStartAnims(PuzzleLayerProbe::screen()) == 0;
        };
        // The limit of 600 frames is 10 s of game time, so a stage that never gets ready fails the
        // test instead of hanging it.
        for (int i = 0; i < 600 && !waiting(); ++i) {
            ASSERT_TRUE(host.frame(dt));
        }
        ASSERT_TRUE(waiting()) << "the stage did not begin in the window";
        const int left = pBody->board.Cell(1, 6).colour;
        const int right = pBody->board.Cell(2, 6).colour;

        click(host.window(), cellCenter(1, 6), host.viewHeight());
        ASSERT_TRUE(host.frame(dt));
        click(host.window(), cellCenter(2, 6), host.viewHeight());
        // The loop ends at the first frame with a counted move, so the cells are read before later
        // frames can change the board again.
        for (int i = 0; i < 30 && pBody->moves == 0; ++i) {
            ASSERT_TRUE(host.frame(dt));
        }
        EXPECT_EQ(pBody->moves, 1);
        EXPECT_NE(messageTraceText().find("MSG 10003 "), std::string::npos);
        // The frame of the swap's commit: the two stones have traded cells.
        EXPECT_EQ(pBody->board.Cell(1, 6).colour, right);
        EXPECT_EQ(pBody->board.Cell(2, 6).colour, left);
    }
    startMessageTrace("");
    engine::Director::destroy();
    // The folder goes last because the trace file lies in it.
    std::filesystem::remove_all(dir);
}

}  // namespace
