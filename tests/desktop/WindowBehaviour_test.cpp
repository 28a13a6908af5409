// The desktop window under an X server of the test's own: full screen by F11 and Alt+Enter, the
// window's size and full-screen state kept in the settings for the next start, losing the focus as
// going to the background (unless the setting turns it off), and the keys of play from the keyboard
// and a game controller.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/core/SettingsStore.h"
#include "engine/host/AppDelegate.h"
#include "engine/host/WindowHost.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/XvfbServer.h"

namespace {

using engine::InputEvent;
using engine::SettingsStore;
using engine::WindowHost;
using Kind = InputEvent::Kind;

struct EmptyGame : engine::AppDelegate {
    int backgrounds = 0;
    int foregrounds = 0;
    bool applicationDidFinishLaunching() override {
        if (!engine::Director::shared().getRunningScene()) {
            engine::Director::shared().runWithScene(engine::Scene::create());
        }
        return true;
    }
    void applicationDidEnterBackground() override { ++backgrounds; }
    void applicationWillEnterForeground() override { ++foregrounds; }
};

class WindowBehaviour : public ::testing::Test {
protected:
    void SetUp() override {
        if (!xvfb_.running()) {
            GTEST_SKIP() << "no X server could be started (Xvfb missing or no free display)";
        }
        display_ = std::make_unique<testsupport::XvfbDisplay>(xvfb_);
        char pattern[] = "/tmp/sw-desktop-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        engine::FileUtils::shared().setWritablePath(dir_);
        SettingsStore::shared().open(dir_ + "/Settings.xml");
    }
    void TearDown() override {
        engine::Director::destroy();
        display_.reset();
        if (!dir_.empty()) {
            std::filesystem::remove_all(dir_);
        }
    }
    // Opens a window host on the empty game, launches it and lets the window system's own first
    // events (mapping, focus) pass.
    std::unique_ptr<WindowHost> openHost(const engine::HostOptions& options = {}) {
        auto host = std::make_unique<WindowHost>(options, game_);
        host->setSettings(&SettingsStore::shared());
        std::string error;
        EXPECT_TRUE(host->open(error)) << error;
        EXPECT_TRUE(game_.applicationDidFinishLaunching());
        for (int i = 0; i < 10; ++i) {
            SDL_Delay(10);
            host->frame(1.0 / 60.0);
        }
        game_.backgrounds = game_.foregrounds = 0;
        return host;
    }
    static void push(SDL_Event e) { SDL_PushEvent(&e); }
    static void keyDown(SDL_Keycode sym, Uint16 mod = KMOD_NONE, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        push(e);
    }
    static void windowEvent(WindowHost& host, Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.window.windowID = SDL_GetWindowID(host.window());
        push(e);
    }

    testsupport::Xvfb xvfb_;
    std::unique_ptr<testsupport::XvfbDisplay> display_;
    std::string dir_;
    EmptyGame game_;
};

TEST_F(WindowBehaviour, FullScreenSwitchesByF11AndAltEnterAndTheWindowComesBackAsItWasLeft) {
    engine::HostOptions options;
    options.frames = 20;  // a run ends by saving the window's settings
    {
        auto host = openHost(options);
        SDL_SetWindowSize(host->window(), 600, 800);
        ASSERT_EQ(host->run(), 0);
    }
    engine::Director::destroy();
    SettingsStore::shared().open(dir_ + "/Settings.xml");  // what the next start reads
    EXPECT_EQ(SettingsStore::shared().getInt(WindowHost::kSettingWidth), 600);
    EXPECT_EQ(SettingsStore::shared().getInt(WindowHost::kSettingHeight), 800);
    {
        auto host = openHost(options);
        int w = 0, h = 0;
        SDL_GetWindowSize(host->window(), &w, &h);
        EXPECT_EQ(w, 600);
        EXPECT_EQ(h, 800);
        EXPECT_FALSE(host->fullScreen());
        keyDown(SDLK_F11);
        ASSERT_TRUE(host->frame(1.0 / 60.0));
        EXPECT_TRUE(host->fullScreen());
        keyDown(SDLK_RETURN, KMOD_LALT);
        ASSERT_TRUE(host->frame(1.0 / 60.0));
        EXPECT_FALSE(host->fullScreen());
        keyDown(SDLK_KP_ENTER, KMOD_RALT);
        ASSERT_EQ(host->run(), 0);
        EXPECT_TRUE(host->fullScreen());
    }
    engine::Director::destroy();
    SettingsStore::shared().open(dir_ + "/Settings.xml");
    EXPECT_TRUE(SettingsStore::shared().getBool(WindowHost::kSettingFullScreen));
    // The full-screen size is not taken for the window's own.
    EXPECT_EQ(SettingsStore::shared().getInt(WindowHost::kSettingWidth), 600);
    auto host = openHost(options);
    EXPECT_TRUE(host->fullScreen());
}

TEST_F(WindowBehaviour, LosingTheFocusGoesToTheBackgroundUnlessTheSettingIsOff) {
    auto host = openHost();
    windowEvent(*host, SDL_WINDOWEVENT_FOCUS_LOST);
    ASSERT_TRUE(host->frame(1.0 / 60.0));
    EXPECT_TRUE(host->inBackground());
    EXPECT_EQ(game_.backgrounds, 1);
    windowEvent(*host, SDL_WINDOWEVENT_FOCUS_GAINED);
    ASSERT_TRUE(host->frame(1.0 / 60.0));
    EXPECT_FALSE(host->inBackground());
    EXPECT_EQ(game_.foregrounds, 1);

    SettingsStore::shared().setBool(WindowHost::kSettingPauseOnFocusLoss, false);
    windowEvent(*host, SDL_WINDOWEVENT_FOCUS_LOST);
    ASSERT_TRUE(host->frame(1.0 / 60.0));
    EXPECT_FALSE(host->inBackground());
    EXPECT_EQ(game_.backgrounds, 1);
}

TEST_F(WindowBehaviour, KeyboardAndControllerGiveTheKeysOfPlayAndTheRecordingKeepsThem) {
    auto host = openHost();
    host->setRecorder(engine::InputRecorder(dir_ + "/recording.txt", {}));
    const auto button = [](Uint8 b) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = b;
        e.cbutton.state = SDL_PRESSED;
        push(e);
    };
    const auto stick = [](Uint8 axis, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = axis;
        e.caxis.value = value;
        push(e);
    };
    keyDown(SDLK_LEFT);
    keyDown(SDLK_LEFT, KMOD_NONE, true);  // a held arrow walks on
    keyDown(SDLK_w);
    keyDown(SDLK_KP_7);
    keyDown(SDLK_KP_3);
    keyDown(SDLK_RETURN);
    keyDown(SDLK_SPACE, KMOD_NONE, true);  // a held select does not press again
    keyDown(SDLK_h);
    keyDown(SDLK_p);
    keyDown(SDLK_ESCAPE);
    keyDown(SDLK_q);  // no key of play
    button(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    button(SDL_CONTROLLER_BUTTON_A);
    button(SDL_CONTROLLER_BUTTON_B);
    button(SDL_CONTROLLER_BUTTON_Y);
    button(SDL_CONTROLLER_BUTTON_START);
    button(SDL_CONTROLLER_BUTTON_X);           // unbound
    stick(SDL_CONTROLLER_AXIS_LEFTX, 30000);   // right
    stick(SDL_CONTROLLER_AXIS_LEFTY, -30000);  // and up with it: up-right
    stick(SDL_CONTROLLER_AXIS_LEFTX, 12000);   // eased, but not let go: nothing
    stick(SDL_CONTROLLER_AXIS_LEFTX, 0);       // let go: still up, no new step
    stick(SDL_CONTROLLER_AXIS_LEFTY, 0);
    stick(SDL_CONTROLLER_AXIS_LEFTX, -12000);  // not far enough to count
    stick(SDL_CONTROLLER_AXIS_RIGHTX, 30000);  // the other stick is not used
    const double frameStart = host->elapsed();
    ASSERT_TRUE(host->frame(1.0 / 60.0));
    std::vector<Kind> kinds;
    for (const InputEvent& e : host->recorder().script().events) {
        kinds.push_back(e.kind);
        EXPECT_EQ(e.time, frameStart);  // the start of the frame that took it
    }
    const std::vector<Kind> expected = {
        Kind::KeyLeft, Kind::KeyLeft,  Kind::KeyUp,     Kind::KeyUpLeft,  Kind::KeyDownRight, Kind::KeySelect,
        Kind::KeyHint, Kind::KeyPause, Kind::KeyEscape, Kind::KeyDown,    Kind::KeySelect,    Kind::KeyEscape,
        Kind::KeyHint, Kind::KeyPause, Kind::KeyRight,  Kind::KeyUpRight,
    };
    EXPECT_EQ(kinds, expected);
}

}  // namespace
