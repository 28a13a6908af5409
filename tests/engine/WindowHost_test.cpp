/*
 * Checks the windowed host from its frame timing up to whole runs, with a small recording game on
 * the shared Director. The fixture's tests open a real SDL window on an Xvfb server and skip when
 * none is running. Input goes in as synthetic SDL events or as a parsed InputScript, is handled by
 * frame() or run(), and comes back in the game's touch and event lists, which the tests compare. A
 * test that drives frame() by hand must first launch the game or give the Director a scene; run()
 * does the launch itself. The Director, asset root and app identity belong to the whole process,
 * so tests destroy or restore what they change.
 */
#include "engine/host/WindowHost.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/AppIdentity.h"
#include "engine/core/FileUtils.h"
#include "engine/host/AppDelegate.h"
#include "engine/host/GlDriverProbe.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Touch.h"
#include "support/XvfbServer.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;

// The constructor takes the normal interval and the longest step. Each row is fed in order because
// a step depends on the time of the frame before: 103.0 comes about 2.97 s after 100.033 and is
// cut to 1/30, and the row after it counts from 103.0, so the rest of the stall is dropped and not
// paid back later.
TEST(FramePacer, StepsAreTheElapsedTimeButNeverMoreThanOneThirtieth) {
    FramePacer pacer(1.0 / 60.0, 1.0 / 30.0);
    const struct {
        double now, step;
    } frames[] = {
        {100.0, 1.0 / 60.0},  // the first frame gets one interval
        {100.0 + 1.0 / 60.0, 1.0 / 60.0},
        {100.0 + 2.0 / 60.0, 1.0 / 60.0},
        {103.0, 1.0 / 30.0},  // a 3 s stall: one step of 1/30 s
        {103.0 + 1.0 / 60.0, 1.0 / 60.0},
        {103.0 + 1.0 / 60.0, 0.0},  // a clock that did not move
    };
    for (const auto& f : frames) {
        EXPECT_NEAR(pacer.beginFrame(f.now), f.step, 1e-9) << f.now;
    }
}

// With a 10 ms interval, a frame begun at 1.0 puts the next slot at 1.010, so at 1.004 there are 6
// ms left. A frame begun at 1.010 aims at 1.020, which 1.025 has already passed, and the answer is
// zero, not a negative time. After the jump to 1.5 the slot is 1.510.
TEST(FramePacer, SleepsToTheNextSlotAndRestartsTheSlotsAfterAStall) {
    FramePacer pacer(0.01, 0.02);
    pacer.beginFrame(1.0);
    EXPECT_NEAR(pacer.sleepTime(1.004), 0.006, 1e-9);  // the work took 4 ms
    pacer.beginFrame(1.010);
    EXPECT_NEAR(pacer.sleepTime(1.025), 0.0, 1e-9);  // late: no sleep
    pacer.beginFrame(1.5);  // stalled: the next slot counts from here, no burst of catch-up frames
    EXPECT_NEAR(pacer.sleepTime(1.5), 0.01, 1e-9);
}

// skipTo() returns the full time since the last frame, 14.0 - 10.0 = 4.0, although the longest
// step is 1/30. It also moves the pacer's reference to 14.0: the frame at 14.001 steps just 1 ms,
// and its sleep is one interval less that same millisecond.
TEST(FramePacer, ASkippedSleepIsHandedBackWholeAndTheNextFrameCountsFromItsEnd) {
    FramePacer pacer(1.0 / 60.0, 1.0 / 30.0);
    pacer.beginFrame(10.0);
    EXPECT_NEAR(pacer.skipTo(14.0), 4.0, 1e-9);     // not capped: the caller stepped it itself
    EXPECT_NEAR(pacer.sleepTime(14.0), 0.0, 1e-9);  // the frame after a wake is due at once
    EXPECT_NEAR(pacer.beginFrame(14.001), 0.001, 1e-9);
    EXPECT_NEAR(pacer.sleepTime(14.001), 1.0 / 60.0 - 0.001, 1e-9);  // the slots start at the wake
}

// The names are matched by their text. The AMD row holds the word LLVM although it is hardware, so
// a rule that looked for LLVM alone, and not for llvmpipe, would fail here.
TEST(GlDriverProbe, SoftwareRasterisersAndNoOpenGLAreTold) {
    const struct {
        const char* name;
        bool software;
    } drivers[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa DRI swrast", true},
        {"", true},  // no OpenGL at all
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-9-amd64)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
    };
    for (const auto& d : drivers) {
        EXPECT_EQ(isSoftwareGl(d.name), d.software) << d.name;
    }
}

TEST(GlDriverProbe, AProbeOfAProcessWithThreadsIsNotStarted) {
    // The sleeping thread keeps the process multi-threaded while start() is called. The checks
    // below are EXPECT, not ASSERT, so that join() is reached even when one fails; destroying a
    // joinable std::thread would terminate the test program.
    std::thread other([] { std::this_thread::sleep_for(std::chrono::milliseconds(200)); });
    GlDriverProbe probe;
    EXPECT_FALSE(probe.start());
    EXPECT_EQ(probe.finish(1.0), "");
    other.join();
}

// The game's side: a scene of one colour that records touches, keys and life-cycle calls.
class RecordingApp : public AppDelegate, public TouchDelegate, public KeyDelegate {
public:
    // Puts an opaque colour layer in the running scene, so that a pixel of the view can be told
    // from a bar, and registers this object for touches and keys. The "launch" entry comes last,
    // after the scene is up.
    bool applicationDidFinishLaunching() override {
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create({40, 120, 200, 255}));
        Director::shared().runWithScene(scene);
        Director::shared().getTouchDispatcher().addTargetedDelegate(this, 0, true);
        Director::shared().getKeyDispatcher().addDelegate(this);
        events.push_back("launch");
        return true;
    }
    // Pauses the Director as well as recording the call; the foreground hook below has to resume
    // it, or the scene would stay paused after a restore.
    void applicationDidEnterBackground() override {
        Director::shared().pause();
        events.push_back("background");
    }
    void applicationWillEnterForeground() override {
        Director::shared().resume();
        events.push_back("foreground");
    }
    void applicationWillQuit() override { events.push_back("quit"); }
    // A positive width in wantedView replaces the proposal. The height is not looked at, so a test
    // has to set both.
    Size applicationViewSize(Size proposed) override {
        return wantedView.width > 0.f ? wantedView : proposed;
    }

    // Locations are recorded in scene coordinates, with y growing upwards from the bottom, while
    // SDL mouse positions grow downwards from the top.
    bool onTouchBegan(Touch* touch) override {
        touches.push_back(touch->getLocation());
        return true;
    }
    void onTouchEnded(Touch* touch) override { ended.push_back(touch->getLocation()); }
    void onTouchCancelled(Touch*) override { ++cancelled; }
    void keyBackClicked() override { events.push_back("back"); }
    // Escape arrives here and the back key in keyBackClicked(), so the event list tells the two
    // apart. Other keys leave no entry.
    bool keyPressed(Key key) override {
        if (key == Key::Escape) {
            events.push_back("escape");
        }
        return false;
    }

    Size wantedView;  // none: the host's proposal
    int cancelled = 0;
    std::vector<std::string> events;
    std::vector<Point> touches;
    std::vector<Point> ended;
};

// Queues a left-button event at window pixels counted from the top left. Mouse id 0 marks a real
// mouse; SDL gives a special id to mouse events it makes from touches. SDL_PushEvent copies the
// event, so the local may go out of scope, and it may be called from another thread, as the
// sleeping-loop test does.
void pushMouse(SDL_Window* window, Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(window);
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

// Queues the notification alone: the real window is not minimised, restored or closed by it. What
// the tests see is therefore the host's reaction, and the window's pixels can still be read while
// the host believes it is in the background.
void pushWindowEvent(SDL_Window* window, Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window);
    e.window.event = event;
    SDL_PushEvent(&e);
}

// Sends a key press with no release after it and no window id.
void pushKey(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

// Returns both sides as one pair, so that a single comparison checks and prints them together.
std::pair<int, int> windowSize(const WindowHost& host) {
    int w = 0, h = 0;
    SDL_GetWindowSize(host.window(), &w, &h);
    return {w, h};
}

// Converts a copy to 32-bit ARGB first, so that one read works for whatever format the screenshot
// or the window has. The row is found in bytes, since the pitch may include padding, and only then
// indexed as pixels. The copy is freed here; the surface passed in stays the caller's.
SDL_Color pixelOf(SDL_Surface* s, int x, int y) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Color c{};
    const auto* row = static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch;
    SDL_GetRGBA(reinterpret_cast<const uint32_t*>(row)[x], argb->format, &c.r, &c.g, &c.b, &c.a);
    SDL_FreeSurface(argb);
    return c;
}

// GoogleTest builds a new fixture for each test, so each has its own Xvfb member. It is declared
// before display_, which is built from it, and is therefore destroyed after it.
class WindowHostTest : public ::testing::Test {
protected:
    // A skip here keeps the test body from running, but TearDown() still runs. The Director is
    // destroyed first so that no scene or delegate from an earlier test is carried over.
    void SetUp() override {
        if (!xvfb_.running()) {
            GTEST_SKIP() << "no X server could be started (Xvfb missing or no free display)";
        }
        display_ = std::make_unique<testsupport::XvfbDisplay>(xvfb_);
        Director::destroy();
        // The process id keeps test programs running side by side from overwriting each other's
        // screenshot.
        shot_ = fs::temp_directory_path() / ("sw_window_" + std::to_string(getpid()) + ".png");
    }
    void TearDown() override {
        Director::destroy();
        // After a skipped SetUp() there is no display and no screenshot path to clear. Otherwise
        // removing the file is harmless for tests that saved none: fs::remove just returns false.
        if (xvfb_.running()) {
            display_.reset();
            fs::remove(shot_);
        }
    }

    testsupport::Xvfb xvfb_;
    std::unique_ptr<testsupport::XvfbDisplay> display_;
    fs::path shot_;
};

TEST_F(WindowHostTest, OpensAWindowMapsClicksAndKeysAndFollowsTheLifeCycle) {
    HostOptions options;  // 480 x 720
    RecordingApp app;
    WindowHost host(options, app);
    std::string error;
    ASSERT_TRUE(host.open(error)) << error;
    EXPECT_EQ(windowSize(host), std::make_pair(480, 720));
    // Launched by hand because this test calls frame() and not run().
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    const double dt = 1.0 / 60.0;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(host.frame(dt));
    }

    // A click 100 px from the left and 50 px from the top is a touch at (100, 670) of the scene.
    pushMouse(host.window(), SDL_MOUSEBUTTONDOWN, 100, 50);
    pushMouse(host.window(), SDL_MOUSEBUTTONUP, 100, 50);
    // Press and release were both queued before this frame, so one frame has to deliver both. The
    // touch's y is 720 - 50 = 670.
    ASSERT_TRUE(host.frame(dt));
    ASSERT_EQ(app.touches.size(), 1u);
    EXPECT_EQ(app.touches[0], Point(100.f, 670.f));
    ASSERT_EQ(app.ended.size(), 1u);

    // A finger at a quarter of the height from the top, in the middle.
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.touchId = 1;
    finger.tfinger.fingerId = 77;
    // SDL gives finger positions as fractions of the window: 0.5 x 480 = 240 across, and 0.25 x
    // 720 = 180 from the top, which is 540 from the bottom.
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    SDL_PushEvent(&finger);
    // The queue holds its own copy of the first event, so the same struct can be changed into the
    // release.
    finger.type = SDL_FINGERUP;
    SDL_PushEvent(&finger);
    ASSERT_TRUE(host.frame(dt));
    ASSERT_EQ(app.touches.size(), 2u);
    EXPECT_EQ(app.touches[1], Point(240.f, 540.f));
    EXPECT_EQ(app.ended.size(), 2u);

    // The screenshot is the view in the window.
    ASSERT_TRUE(host.saveScreenshot(shot_.string()));
    SDL_Surface* shot = IMG_Load(shot_.string().c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 480);
    EXPECT_EQ(shot->h, 720);
    // The middle of the picture must have the launch scene's colour, 40, 120, 200.
    const SDL_Color c = pixelOf(shot, 240, 360);
    EXPECT_EQ(c.r, 40);
    EXPECT_EQ(c.g, 120);
    EXPECT_EQ(c.b, 200);
    SDL_FreeSurface(shot);

    pushKey(SDLK_ESCAPE);
    pushKey(SDLK_AC_BACK);
    ASSERT_TRUE(host.frame(dt));

    // Minimised: the game goes to the background and no frame moves it; restored, it goes on.
    pushWindowEvent(host.window(), SDL_WINDOWEVENT_MINIMIZED);
    ASSERT_TRUE(host.frame(dt));
    EXPECT_TRUE(host.inBackground());
    // Read after the frame that handled the minimise, so that the next frame alone is measured: it
    // must return true, which keeps the loop alive, without raising the count.
    const uint64_t frames = Director::shared().getTotalFrames();
    ASSERT_TRUE(host.frame(dt));
    EXPECT_EQ(Director::shared().getTotalFrames(), frames);
    pushWindowEvent(host.window(), SDL_WINDOWEVENT_RESTORED);
    ASSERT_TRUE(host.frame(dt));
    EXPECT_FALSE(host.inBackground());

    // Closing calls the quit hook once and ends the loop.
    pushWindowEvent(host.window(), SDL_WINDOWEVENT_CLOSE);
    EXPECT_FALSE(host.frame(dt));
    EXPECT_FALSE(host.frame(dt));
    // The extra parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ((std::vector<std::string>{"launch", "escape", "back", "background", "foreground", "quit"}),
              app.events);
    // Destroyed while the app and the host still exist; TearDown() runs after these locals are
    // gone.
    Director::destroy();
}

TEST_F(WindowHostTest, AWiderWindowLetterboxesTheViewAndMapsClicksThroughTheBars) {
    HostOptions options;
    RecordingApp app;
    WindowHost host(options, app);
    std::string error;
    ASSERT_TRUE(host.open(error)) << error;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    SDL_SetWindowSize(host.window(), 960, 720);
    int w = 0, h = 0;
    // An X server handles a resize in its own time, so this polls for up to 50 rounds of at least
    // 10 ms, running frames meanwhile so that the host handles the window's events.
    for (int i = 0; i < 50 && w != 960; ++i) {
        host.frame(1.0 / 60.0);
        SDL_GetWindowSize(host.window(), &w, &h);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (w != 960 || h != 720) {
        GTEST_SKIP() << "the X server did not resize the window";
    }
    host.frame(1.0 / 60.0);
    // Bars of 240 px left and right; the view keeps its size in the middle.
    pushMouse(host.window(), SDL_MOUSEBUTTONDOWN, 240 + 100, 50);
    ASSERT_TRUE(host.frame(1.0 / 60.0));
    ASSERT_EQ(app.touches.size(), 1u);
    // The view is still 480 wide at scale 1, limited by the height, so each bar is (960 - 480) / 2
    // = 240. The click at 340 loses the left bar and becomes 100.
    EXPECT_EQ(app.touches[0], Point(100.f, 670.f));

    ASSERT_TRUE(host.saveScreenshot(shot_.string()));
    SDL_Surface* shot = IMG_Load(shot_.string().c_str());
    ASSERT_NE(shot, nullptr);
    // The screenshot covers the whole window with its bars, not the 480 px view alone. Blue is
    // enough to tell them apart: 0 in a bar, 200 in the scene.
    EXPECT_EQ(shot->w, 960);
    EXPECT_EQ(pixelOf(shot, 100, 360).b, 0);    // bar
    EXPECT_EQ(pixelOf(shot, 480, 360).b, 200);  // view
    SDL_FreeSurface(shot);
    Director::destroy();
}

TEST_F(WindowHostTest, RunLaunchesTheGameAndAQuitEndsItCleanly) {
    HostOptions options;
    options.lowTextures = true;  // 320 x 480
    RecordingApp app;
    WindowHost host(options, app);
    std::string error;
    ASSERT_TRUE(host.open(error)) << error;
    EXPECT_EQ(windowSize(host), std::make_pair(320, 480));
    // The quit is queued before run() starts, so the loop finds it waiting. The launch must still
    // come first, then the quit hook, and an orderly end returns 0.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(host.run(), 0);
    EXPECT_EQ((std::vector<std::string>{"launch", "quit"}), app.events);
    Director::destroy();
}

// A scene with a timer and nothing else: the loop sleeps until the timer or input.
class TimerApp : public RecordingApp {
public:
    // The base launch has to come first: it creates the running scene that the two timers are
    // attached to.
    bool applicationDidFinishLaunching() override {
        RecordingApp::applicationDidFinishLaunching();
        Scene* scene = Director::shared().getRunningScene();
        // The first frame's tick: the loop runs (the renderer settled) and sleeps from here on.
        scene->schedule("first", [scene, this](float) {
            scene->unschedule("first");
            stepped = true;
        });
        // Ends the Director on the second firing, which is what makes run() return: 2 x 0.4 s, so
        // about 0.8 s of running.
        scene->schedule(
            "timer",
            [this](float dt) {
                fired.push_back(dt);
                if (fired.size() == 2) {
                    Director::shared().end();
                }
            },
            0.4f);
        return true;
    }
    // Notes the host's clock at the moment the touch arrives, which shows whether the time slept
    // had been stepped by then. The host pointer must be set before a touch can come.
    bool onTouchBegan(Touch* touch) override {
        touchedAt = host->elapsed();
        return RecordingApp::onTouchBegan(touch);
    }

    const WindowHost* host = nullptr;
    // Written by the loop's thread and polled by the clicking thread, hence atomic.
    std::atomic<bool> stepped = false;
    std::vector<float> fired;
    double touchedAt = -1.0;
};

TEST_F(WindowHostTest, AStillSceneSleepsUntilItsTimerOrInputAndStepsTheTimeSleptBeforeTheInput) {
    HostOptions options;
    options.lowTextures = true;
    TimerApp app;
    WindowHost host(options, app);
    // The host needs the app to be constructed, so the app learns of the host afterwards, but
    // before the loop starts.
    app.host = &host;
    std::string error;
    ASSERT_TRUE(host.open(error)) << error;
    // A click from elsewhere while the loop sleeps, as the window system would send it.
    std::thread clicker([&host, &app] {
        // Waits for the first step, so that the 200 ms below count from the start of the sleep and
        // not from a slow window opening. The opening is asserted before this thread exists, so a
        // failure there leaves no joinable thread behind.
        while (!app.stepped) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        pushMouse(host.window(), SDL_MOUSEBUTTONDOWN, 10, 10);
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(host.run(), 0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The thread uses host and app by reference, so it must end before they are destroyed.
    clicker.join();

    // The two firings take 0.8 s; 0.05 s is left as tolerance.
    EXPECT_GE(seconds, 0.75);
    // Frames at 60 per second would have been about 48; a sleeping loop runs a few around its wakes.
    EXPECT_LT(Director::shared().getTotalFrames(), 15u);
    ASSERT_EQ(app.fired.size(), 2u);
    for (float dt : app.fired) {
        EXPECT_NEAR(dt, 0.4f, 0.02f);  // the time slept reached the timer, and went no further
    }
    // The click came in the middle of the first wait: the time slept up to it was stepped first.
    ASSERT_EQ(app.touches.size(), 1u);
    // The click is sent about 0.2 s into the first wait. If the touch were delivered before the
    // slept time was stepped, the clock would still be close to zero here.
    EXPECT_GT(app.touchedAt, 0.1);
    EXPECT_LT(app.touchedAt, 0.4);
}

TEST_F(WindowHostTest, AScriptPlaysTouchesKeysAndTheLifeCycleOnTheFrameClock) {
    InputScript script;
    std::string error;
    // The second press, at 0.20, is still held when the background comes at 0.25, so it ends as
    // the one cancellation. The press at 0.30 falls in the background and never reaches the game,
    // which leaves two touches and one normal release.
    ASSERT_TRUE(
        InputScript::parse("0.10 down 100 600\n0.15 up 100 600\n0.20 key back\n0.20 down 50 50 3\n"
                           "0.25 background\n0.30 down 5 5\n0.40 foreground\n",
                           script, error))
        << error;
    HostOptions options;
    RecordingApp app;
    WindowHost host(options, app, script);
    ASSERT_TRUE(host.open(error)) << error;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    // Ten frames of 0.05 s reach 0.5 s, past the script's last line at 0.40.
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(host.frame(0.05));
    }
    // Script points are view pixels with y up, as in the headless host; a scripted finger held
    // when leaving is cancelled; the background frames count on the script's clock, so the
    // foreground comes back.
    ASSERT_EQ(app.touches.size(), 2u);
    EXPECT_EQ(app.touches[0], Point(100.f, 600.f));
    EXPECT_EQ(app.ended.size(), 1u);
    EXPECT_EQ(app.cancelled, 1);
    EXPECT_FALSE(host.inBackground());
    EXPECT_NEAR(host.elapsed(), 0.5, 1e-9);
    EXPECT_EQ((std::vector<std::string>{"launch", "back", "background", "foreground"}), app.events);
    Director::destroy();
}

TEST_F(WindowHostTest, TheGameChoosesTheViewAndAFixedStepRunsTheScriptAsHeadless) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::parse("0.10 down 100 400\n0.15 up 100 400\n", script, error)) << error;
    HostOptions options;  // proposes 480 x 720
    options.frames = 6;
    // Six frames of 0.05 s cover 0.30 s, enough for both script lines, and the frame limit then
    // ends run() without a quit event.
    options.fixedDt = 0.05;
    options.fixedDtGiven = true;
    RecordingApp app;
    // Set before open(), since the window and the Director's size already follow it there, before
    // the game has launched.
    app.wantedView = {320.f, 480.f};  // the low graphics quality stored by the game
    WindowHost host(options, app, script);
    ASSERT_TRUE(host.open(error)) << error;
    EXPECT_EQ(windowSize(host), std::make_pair(320, 480));
    EXPECT_EQ(Director::shared().getWinSize(), Size(320.f, 480.f));
    EXPECT_EQ(host.run(), 0);
    EXPECT_DOUBLE_EQ(host.elapsed(), 6 * 0.05);
    EXPECT_EQ(Director::shared().getTotalFrames(), 6u);
    ASSERT_EQ(app.touches.size(), 1u);
    // A script's y already counts from the bottom and stays 400; a mouse click at the same numbers
    // would become 480 - 400 = 80.
    EXPECT_EQ(app.touches[0], Point(100.f, 400.f));
    EXPECT_EQ(app.ended.size(), 1u);
    EXPECT_EQ((std::vector<std::string>{"launch", "quit"}), app.events);
    Director::destroy();
}

// What the window's own pixels show at the middle of the view (the software renderer draws into
// them).
SDL_Color windowPixel(const WindowHost& host) {
    // The surface belongs to the window, so it is read and not freed. The point is the middle of a
    // 480 x 720 window.
    return pixelOf(SDL_GetWindowSurface(host.window()), 240, 360);
}

// Alpha is left out: the visible colour alone decides.
bool sameColour(SDL_Color c, SDL_Color d) {
    return c.r == d.r && c.g == d.g && c.b == d.b;
}

TEST_F(WindowHostTest, TheLoadingPictureShowsUntilTheGameDrawsAndAnUncoveredWindowIsRedrawnAtOnce) {
    const fs::path assets = fs::temp_directory_path() / ("sw_window_assets_" + std::to_string(getpid()));
    fs::create_directories(assets);
    const SDL_Color loading{200, 40, 90, 255}, scene{40, 120, 200, 255};
    // At 32 x 48 the picture has the same 2:3 shape as the 480 x 720 view, and its single colour
    // survives scaling unchanged.
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 32, 48, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(picture, nullptr, SDL_MapRGB(picture->format, loading.r, loading.g, loading.b));
    ASSERT_EQ(IMG_SavePNG(picture, (assets / "loading.png").c_str()), 0);
    SDL_FreeSurface(picture);
    const std::string oldRoot = FileUtils::shared().assetRoot();
    FileUtils::shared().setAssetRoot(assets.string());
    const AppIdentity oldIdentity = appIdentity();
    AppIdentity identity = oldIdentity;
    identity.loadingPicture = "loading.png";
    // Root and identity have to be in place before open(), which already shows the picture.
    setAppIdentity(identity);

    RecordingApp app;
    WindowHost host(HostOptions{}, app);
    std::string error;
    ASSERT_TRUE(host.open(error)) << error;
    EXPECT_TRUE(sameColour(windowPixel(host), loading));  // before the game has even launched
    Scene* empty = Scene::create();
    Director::shared().runWithScene(empty);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(host.frame(1.0 / 60.0));
    }
    EXPECT_TRUE(sameColour(windowPixel(host), loading));  // the start-up scene draws nothing
    // The first frame in which the scene has something to draw must replace the loading picture.
    empty->addChild(LayerColor::create({scene.r, scene.g, scene.b, 255}));
    ASSERT_TRUE(host.frame(1.0 / 60.0));
    EXPECT_TRUE(sameColour(windowPixel(host), scene));

    // In the background nothing is stepped, but another window's pixels left in ours go at once.
    pushWindowEvent(host.window(), SDL_WINDOWEVENT_MINIMIZED);
    ASSERT_TRUE(host.frame(1.0 / 60.0));
    ASSERT_TRUE(host.inBackground());
    SDL_Surface* window = SDL_GetWindowSurface(host.window());
    // Paints yellow straight into the window's surface, in place of pixels left by another window.
    SDL_FillRect(window, nullptr, SDL_MapRGB(window->format, 255, 255, 0));
    ASSERT_TRUE(host.frame(1.0 / 60.0));
    // This has to hold for the next check to mean something: if every background frame redrew the
    // window, the repaint after the expose would prove nothing.
    EXPECT_FALSE(sameColour(windowPixel(host), scene));  // still frames are not drawn again
    pushWindowEvent(host.window(), SDL_WINDOWEVENT_EXPOSED);
    ASSERT_TRUE(host.frame(1.0 / 60.0));
    EXPECT_TRUE(sameColour(windowPixel(host), scene));

    setAppIdentity(oldIdentity);
    FileUtils::shared().setAssetRoot(oldRoot);
    fs::remove_all(assets);
    Director::destroy();
}

// A picture of noise, so that a texel taken from a neighbour shows.
void writeNoise(const fs::path& file, int w, int h, uint32_t seed) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Mixes x, y and the seed so that neighbouring pixels differ and the two seeds give
            // different pictures; unsigned overflow simply wraps. With seed 1 the pixel at (0, 0)
            // becomes 0x9e3779b1.
            uint32_t v =
                (static_cast<uint32_t>(x) * 73856093u) ^ (static_cast<uint32_t>(y) * 19349663u) ^ seed;
            v *= 0x9e3779b1u;
            // The pitch is in bytes, so a quarter of it is the row length in pixels. The OR makes
            // the pixel opaque: 0x9e3779b1 is stored as 0xff3779b1.
            static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = v | 0xff000000u;
        }
    }
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
}

// Copies the window row by row without the padding at the row ends, so two results are equal
// exactly when their pixels are. A 480 x 720 window gives 345600 values, top row first.
std::vector<uint32_t> windowPixels(const WindowHost& host) {
    SDL_Surface* argb =
        SDL_ConvertSurfaceFormat(SDL_GetWindowSurface(host.window()), SDL_PIXELFORMAT_ARGB8888, 0);
    std::vector<uint32_t> out;
    for (int y = 0; y < argb->h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        out.insert(out.end(), row, row + argb->w);
    }
    SDL_FreeSurface(argb);
    return out;
}

TEST_F(WindowHostTest, DrawingOnlyWhatChangedGivesTheWholePicture) {
    const fs::path assets = fs::temp_directory_path() / ("sw_window_noise_" + std::to_string(getpid()));
    fs::create_directories(assets);
    writeNoise(assets / "bg.png", 480, 720, 1);
    writeNoise(assets / "small.png", 40, 30, 2);
    const std::string oldRoot = FileUtils::shared().assetRoot();
    FileUtils::shared().setAssetRoot(assets.string());

    RecordingApp app;
    WindowHost host(HostOptions{}, app);
    std::string error;
    ASSERT_TRUE(host.open(error)) << error;
    Scene* scene = Scene::create();
    Sprite* bg = Sprite::create("bg.png");
    // Anchored at its bottom left corner, so the 480 x 720 noise fills the view and an area
    // wrongly left or drawn shows anywhere.
    bg->setAnchorPoint({0.f, 0.f});
    scene->addChild(bg);
    Sprite* stretched = Sprite::create("small.png");  // still, in the way of the walker
    stretched->setScale(3.3f);
    stretched->setPosition(250.f, 400.f);
    scene->addChild(stretched);
    Sprite* walker = Sprite::create("small.png");
    scene->addChild(walker);
    Sprite* turner = Sprite::create("small.png");
    turner->setScale(1.7f);
    turner->setPosition(100.f, 150.f);
    scene->addChild(turner);
    Director::shared().runWithScene(scene);
    for (int i = 0; i < 24; ++i) {
        // Over the 24 frames the walker goes from (60, 380) to (451, 449) and crosses the
        // stretched sprite around x = 250, while the turner reaches 253 degrees. Overlap, scaling
        // and rotation are thus all redrawn in parts.
        walker->setPosition(60.f + 17.f * static_cast<float>(i), 380.f + 3.f * static_cast<float>(i));
        turner->setRotation(11.f * static_cast<float>(i));
        ASSERT_TRUE(host.frame(1.0 / 60.0));
        // Must be read before the screenshot, which redraws the whole window and would hide a
        // mistake of the partial drawing.
        const std::vector<uint32_t> drawn = windowPixels(host);
        ASSERT_TRUE(host.saveScreenshot(shot_.string()));  // draws the whole picture
        // Compared inside ASSERT_TRUE, so a failure names the frame and does not print the pixels.
        ASSERT_TRUE(windowPixels(host) == drawn) << "frame " << i;
    }

    // A pixel away from what moves is left alone by the next frame, and drawn again on an expose.
    SDL_Surface* window = SDL_GetWindowSurface(host.window());
    // SDL rectangles count from the top left, so this is near the top right corner, far from the
    // walker's old and new places and from the turner. The pixel tested below, (471, 6), lies
    // inside it.
    const SDL_Rect corner{470, 5, 4, 4};
    SDL_FillRect(window, &corner, SDL_MapRGB(window->format, 1, 2, 3));
    walker->setPosition(70.f, 300.f);
    ASSERT_TRUE(host.frame(1.0 / 60.0));
    // The mark survives, which shows that the frame really drew a part and not the whole window.
    EXPECT_TRUE(sameColour(pixelOf(window, 471, 6), {1, 2, 3, 255}));
    pushWindowEvent(host.window(), SDL_WINDOWEVENT_EXPOSED);
    ASSERT_TRUE(host.frame(1.0 / 60.0));
    EXPECT_FALSE(sameColour(pixelOf(window, 471, 6), {1, 2, 3, 255}));

    FileUtils::shared().setAssetRoot(oldRoot);
    fs::remove_all(assets);
    Director::destroy();
}

// Uses no fixture, because the window must fail to open whether or not an X server exists.
TEST(WindowHostNoDisplay, AWindowThatCannotOpenSaysSoInOneLine) {
    // Copied into a string because setenv() may invalidate the pointer that getenv() returned.
    const std::string old = std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "";
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    HostOptions options;
    RecordingApp app;
    testing::internal::CaptureStderr();
    // runWindowed() reports the failure as exit code 1 and must give up before launching, so the
    // app has no events at all.
    EXPECT_EQ(runWindowed(options, app), 1);
    const std::string err = testing::internal::GetCapturedStderr();
    setenv("SDL_VIDEODRIVER", old.c_str(), 1);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("cannot open a window"), std::string::npos) << err;
    EXPECT_TRUE(app.events.empty());
}

}  // namespace
