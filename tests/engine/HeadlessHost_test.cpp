// The headless host: its options, the input-script format, scripted touches reaching a button,
// keys, screenshots, and the application's life cycle driven through its delegate.
#include "RenderFixture.h"
#include "engine/host/AppDelegate.h"
#include "engine/scene/ActionTransform.h"
#include "engine/scene/KeyDispatcher.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"

namespace engine::testing {
namespace {

// Gives parse a complete command line and checks each field it fills, then a bare program name to
// check the defaults.
TEST(HostOptions, ReadsEveryOption) {
    const char* argv[] = {"stonewright",     "--headless", "--frames",        "90",
                          "--fixed-dt",      "0.02",       "--script",        "s.txt",
                          "--screenshot-at", "1.0:a.png",  "--screenshot-at", "0:dir/b:c.png",
                          "--data-dir",      "/tmp/d",     "--lang",          "ko",
                          "--low-textures",  "--assets",   "/tmp/assets"};
    HostOptions o;
    std::string error;
    // ASSERT rather than EXPECT: if parsing fails, the fields below hold nothing worth comparing,
    // so the test stops here and prints the reason.
    ASSERT_TRUE(HostOptions::parse(static_cast<int>(std::size(argv)), argv, o, error)) << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 90);
    EXPECT_DOUBLE_EQ(o.fixedDt, 0.02);
    EXPECT_TRUE(o.fixedDtGiven);
    EXPECT_EQ(o.scriptFile, "s.txt");
    // The count must hold before the two entries are indexed; repeating --screenshot-at adds to
    // the list in the order given instead of replacing the earlier one.
    ASSERT_EQ(o.screenshots.size(), 2u);
    EXPECT_DOUBLE_EQ(o.screenshots[0].time, 1.0);
    EXPECT_EQ(o.screenshots[0].file, "a.png");
    EXPECT_EQ(o.screenshots[1].file, "dir/b:c.png");  // only the first colon separates
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.lang, "ko");
    EXPECT_EQ(o.assetsDir, "/tmp/assets");
    EXPECT_EQ(o.viewWidth(), 320);
    EXPECT_EQ(o.viewHeight(), 480);
    EXPECT_FLOAT_EQ(o.scale(), 1.0f);

    const char* none[] = {"stonewright"};
    // The same o goes in again, still holding the values of the first parse, so the checks below
    // pass only if parse puts headless, frames and fixedDtGiven back to their defaults.
    ASSERT_TRUE(HostOptions::parse(1, none, o, error));
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.frames, -1);
    EXPECT_FALSE(o.fixedDtGiven);
    // The default view is the 320 × 480 one enlarged by the scale: 320 × 1.5 = 480 and 480 × 1.5 =
    // 720.
    EXPECT_EQ(o.viewWidth(), 480);
    EXPECT_EQ(o.viewHeight(), 720);
    EXPECT_FLOAT_EQ(o.scale(), 1.5f);
}

TEST(HostOptions, RefusesBadValuesWithAReason) {
    // Each row holds the arguments after the program name. They cover a missing value, a number
    // out of range or not a number, a screenshot without a time or without a file, a malformed
    // language code and an unknown option.
    const std::vector<std::vector<const char*>> cases = {
        {"--frames"},
        {"--frames", "-1"},
        {"--frames", "ten"},
        {"--fixed-dt", "0"},
        {"--fixed-dt", "nan"},
        {"--screenshot-at", "a.png"},
        {"--screenshot-at", "1:"},
        {"--screenshot-at", "-1:a"},
        {"--lang", "english"},
        {"--lang", "1x"},
        {"--bogus"},
        {"--script"},
    };
    for (const auto& c : cases) {
        std::vector<const char*> argv = {"stonewright"};
        argv.insert(argv.end(), c.begin(), c.end());
        HostOptions o;
        std::string error;
        EXPECT_FALSE(HostOptions::parse(static_cast<int>(argv.size()), argv.data(), o, error)) << c[0];
        EXPECT_FALSE(error.empty()) << c[0];
    }
}

// A run without --frames lasts until its last screenshot or script event, so a far-off time would
// keep it going for very long. Such a run has to be asked for with an explicit frame count.
TEST(HostOptions, ARunOfMoreThanADayNeedsFrames) {
    const double day = HostOptions::kMaxRunSecondsUnasked;
    struct Case {
        // Arguments after the program name; lastEvent is the time of the script's last event,
        // which is passed to checkRunLength separately because parse does not see the script.
        std::vector<const char*> args;
        double lastEvent;
        bool accepted;
    };
    // The limit itself is still accepted and half a second more is refused, whether it comes from
    // a screenshot or from the script. With --frames even a time of 1000000 s passes, since the
    // count bounds the run.
    const Case cases[] = {
        {{"--screenshot-at", "86400:a.png"}, day, true},
        {{"--screenshot-at", "86400.5:a.png"}, 0, false},
        {{}, day + 0.5, false},
        {{"--screenshot-at", "1000000:a.png", "--frames", "10"}, 1e6, true},
        {{"--frames", "2147483647"}, 0, true},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv = {"stonewright"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        HostOptions o;
        std::string error;
        // Parsing succeeds in every row, the refused ones too: the length is judged only
        // afterwards, by checkRunLength.
        ASSERT_TRUE(HostOptions::parse(static_cast<int>(argv.size()), argv.data(), o, error)) << error;
        EXPECT_EQ(o.checkRunLength(c.lastEvent, error), c.accepted) << c.lastEvent;
        // The error must name the limit exactly when the run is refused. It starts empty for each
        // case, so an accepted run has to leave it without that text.
        EXPECT_EQ(error.find("more than a day") != std::string::npos, !c.accepted) << error;
    }
}

// The text mixes in what the format has to tolerate: a comment line, an empty line, a tab as
// separator, a comment after an event, several events at the same time and a last line without a
// newline.
TEST(InputScript, ReadsTouchesKeysAndComments) {
    InputScript s;
    std::string error;
    ASSERT_TRUE(
        InputScript::parse("# a tap\n0.5 down 160 240\n\n0.55\tmove 170.5 240 # drag\n0.6 up 170 240\n"
                           "0.7 down 1 2 3\n1 key back\n1 key menu\n2 background\n3 foreground\n4 kill",
                           s, error))
        << error;
    // Nine events from eleven lines: the comment line and the empty one yield none. The size is
    // asserted because the checks below index up to 8.
    ASSERT_EQ(s.events.size(), 9u);
    EXPECT_EQ(s.events[0].kind, InputEvent::Kind::Down);
    EXPECT_DOUBLE_EQ(s.events[0].time, 0.5);
    EXPECT_EQ(s.events[0].point, Point(160, 240));
    EXPECT_EQ(s.events[1].kind, InputEvent::Kind::Move);
    EXPECT_EQ(s.events[1].point, Point(170.5f, 240));
    EXPECT_EQ(s.events[2].kind, InputEvent::Kind::Up);
    // The optional number after the coordinates is the finger, here 3 from "0.7 down 1 2 3".
    EXPECT_EQ(s.events[3].finger, 3);
    EXPECT_EQ(s.events[4].kind, InputEvent::Kind::KeyBack);
    EXPECT_EQ(s.events[5].kind, InputEvent::Kind::KeyMenu);
    EXPECT_EQ(s.events[6].kind, InputEvent::Kind::Background);
    EXPECT_EQ(s.events[7].kind, InputEvent::Kind::Foreground);
    EXPECT_EQ(s.events[8].kind, InputEvent::Kind::Kill);
}

TEST(InputScript, RefusesBrokenLinesNamingTheLine) {
    // Each text is paired with the line its error must name. In "1 up 1 2" followed by "0.5 down 1
    // 2" both lines are well formed, but time runs backwards, so the second one is blamed.
    const struct {
        const char* text;
        const char* line;
    } cases[] = {
        {"down 1 2", "line 1"},
        {"0.5 tap 1 2", "line 1"},
        {"0.5 down 1", "line 1"},
        {"0.5 down 1 2 3 4", "line 1"},
        {"0.5 down 1 2 12", "line 1"},
        {"0.5 down 1 2 1.5", "line 1"},
        {"0.5 key home", "line 1"},
        {"0.5 key", "line 1"},
        {"1 up 1 2\n0.5 down 1 2", "line 2"},
        {"-1 down 1 2", "line 1"},
        {"0.5 down nan 2", "line 1"},
        {"0.5", "line 1"},
        {"0.5 background 1", "line 1"},
        {"0.5 key back\n0.6 foreground now", "line 2"},
        {"0.5 kill -9", "line 1"},
    };
    for (const auto& c : cases) {
        InputScript s;
        std::string error;
        EXPECT_FALSE(InputScript::parse(c.text, s, error)) << c.text;
        // rfind with position 0 can match only at the start, so this checks that the message
        // begins with the line number.
        EXPECT_EQ(error.rfind(c.line, 0), 0u) << c.text << " -> " << error;
    }
}

TEST(InputScript, LoadNamesTheFileInEveryError) {
    std::string dir = ::testing::TempDir() + "sw-script-XXXXXX";
    // mkdtemp replaces the X's in place, so it needs the string's own writable buffer, and dir
    // then holds the real folder name.
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    const std::string good = dir + "/good.txt";
    const std::string bad = dir + "/bad.txt";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before load reads it.
    std::ofstream(good) << "0.1 down 1 2\n0.2 up 1 2\n";
    std::ofstream(bad) << "0.1 down 1 2\n0.2 tap 1 2\n";
    InputScript s;
    std::string error;
    EXPECT_TRUE(InputScript::load(good, s, error)) << error;
    EXPECT_EQ(s.events.size(), 2u);
    EXPECT_FALSE(InputScript::load(bad, s, error));
    EXPECT_EQ(error.rfind(bad + ", line 2: ", 0), 0u) << error;
    EXPECT_FALSE(InputScript::load(dir + "/none.txt", s, error));
    EXPECT_EQ(error, "cannot read the script " + dir + "/none.txt");
    std::filesystem::remove_all(dir);
}

// Puts one button in the scene and counts its presses and the back key, so that tests can send
// input through the host and see what arrives at the far end.
class HeadlessHostTest : public RenderTest, public KeyDelegate {
protected:
    // The base set-up comes first: it creates the asset folder the picture is written to, the
    // host, and the scene the menu is added to.
    void SetUp() override {
        RenderTest::SetUp();
        writeSolidPng("button.png", 20, 20, {0, 200, 0, 255});
        MenuItemSprite* item = MenuItemSprite::create(Sprite::create("button.png"),
                                                      Sprite::create("button.png"), [this](MenuItem*) {
                                                          ++presses_;
                                                          // The host's clock at the moment of the press, which
                                                          // lets a test check in which frame a scripted touch
                                                          // was delivered.
                                                          pressedAt_ = host_->elapsed();
                                                      });
        item->setPosition(32, 32);
        Menu* menu = Menu::create(item);
        // With the menu at the origin, the item's (32, 32) is also its place in the view, so
        // touches can be given in view coordinates.
        menu->setPosition(0, 0);
        scene_->addChild(menu);
        Director::shared().getKeyDispatcher().addDelegate(this);
        host_->stepFrame(0.f);  // lets the scene's enter register the menu
    }

    void TearDown() override {
        // Must precede the base tear-down, which destroys the Director and with it the way to this
        // dispatcher.
        Director::shared().getKeyDispatcher().removeDelegate(this);
        RenderTest::TearDown();
    }

    void keyBackClicked() override { ++backs_; }

    // Frames of a fixed 0.05 s make the timing repeatable: options(20) runs for 1.0 s of the
    // host's clock, options(2) for 0.1 s. A count of -1 leaves the end to the events.
    HostOptions options(int frames) {
        HostOptions o;
        o.headless = true;
        o.frames = frames;
        o.fixedDt = 0.05;
        return o;
    }

    int presses_ = 0;
    int backs_ = 0;
    // Negative until the button is first pressed, as the clock does not go below zero.
    double pressedAt_ = -1.0;
};

TEST_F(HeadlessHostTest, AScriptOfTouchesReachesAMenuButton) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(
        InputScript::parse("0.10 down 5 60\n0.15 up 5 60\n"    // beside the button
                           "0.20 down 30 30\n0.30 up 33 34\n"  // on it (origin bottom left)
                           "0.40 key back\n",
                           script, error));
    // Times in a script count from the start of run, while elapsed() belongs to the host, so the
    // checks below compare differences.
    const double start = host_->elapsed();
    EXPECT_EQ(host_->run(options(20), script), 0);
    // The button covers 22 to 42 on both axes. The touch at (5, 60) misses it; the one from (30,
    // 30) to (33, 34) begins and ends inside, which makes one press.
    EXPECT_EQ(presses_, 1);
    // The lift is delivered just before the frame that starts at 0.30 s.
    EXPECT_NEAR(pressedAt_ - start, 0.30, 1e-6);
    EXPECT_EQ(backs_, 1);
    EXPECT_NEAR(host_->elapsed() - start, 1.0, 1e-6);
}

TEST_F(HeadlessHostTest, TouchesOffTheButtonOrLiftedElsewhereDoNotPressIt) {
    host_->tap({5, 5});
    // This touch begins on the button but is dragged to (60, 60), beyond its edge at 42, and a
    // press needs the lift to be on the button as well.
    host_->touchDown({32, 32});
    host_->touchMove({60, 60});
    host_->touchUp({60, 60});
    EXPECT_EQ(presses_, 0);
    host_->tap({41, 41});  // the corner of the 20 × 20 button centred at (32, 32)
    EXPECT_EQ(presses_, 1);
}

TEST_F(HeadlessHostTest, ScreenshotsAreWrittenAtTheirTimeAndFailuresReported) {
    const std::string shot = assetPath("shot.png");
    HostOptions o = options(10);
    o.screenshots.push_back({0.25, shot});
    EXPECT_EQ(host_->run(o, {}), 0);
    SDL_Surface* png = IMG_Load(shot.c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, kView);
    EXPECT_EQ(png->h, kView);
    // Converted to a known 32-bit layout so that a pixel can be read as one Uint32. The pitch is
    // in bytes and may include padding, so the row offset uses pitch / 4 and not the width.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    Uint8 r, g, b, a;
    // The button's centre, (32, 32) from the bottom left, is row 31 from the top.
    SDL_GetRGBA(static_cast<Uint32*>(rgba->pixels)[31 * (rgba->pitch / 4) + 32], rgba->format, &r, &g, &b,
                &a);
    EXPECT_TRUE(near({r, g, b, a}, {0, 200, 0, 255}));
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(png);
    // No file with ".tmp" in its name may be left beside the finished pictures.
    for (const auto& entry : std::filesystem::directory_iterator(assets_)) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    }

    // Two frames cover only 0.1 s, so the time 5.0 is never reached; run reports the missed
    // screenshot through its result.
    HostOptions late = options(2);
    late.screenshots.push_back({5.0, assetPath("late.png")});
    EXPECT_EQ(host_->run(late, {}), 1);
    EXPECT_FALSE(std::filesystem::exists(assetPath("late.png")));

    // The time is reached at once here, but the folder does not exist, so it is the writing that
    // fails.
    HostOptions nowhere = options(2);
    nowhere.screenshots.push_back({0.0, assetPath("no/such/dir/x.png")});
    EXPECT_EQ(host_->run(nowhere, {}), 1);

    // Without a frame count the host runs until its last screenshot is taken.
    HostOptions open = options(-1);
    open.screenshots.push_back({0.5, assetPath("open.png")});
    const double start = host_->elapsed();
    EXPECT_EQ(host_->run(open, {}), 0);
    EXPECT_TRUE(std::filesystem::exists(assetPath("open.png")));
    // The run may last one frame of 0.05 s beyond the screenshot at 0.5 s, with a little room for
    // rounding.
    EXPECT_LE(host_->elapsed() - start, 0.55 + 1e-6);
}

// The game's side as a host sees it: launching builds a scene with a node sliding right by 60 pixels
// a second, touches and life-cycle calls are recorded.
class LifeCycleApp : public AppDelegate, public TouchDelegate {
public:
    bool applicationDidFinishLaunching() override {
        // Recorded before the launch can fail, so a refused launch still shows in events.
        events.push_back("launch");
        if (!launches) {
            return false;
        }
        Scene* scene = Scene::create();
        slider = Node::create();
        slider->runAction(MoveBy::create(10.f, {600, 0}));
        scene->addChild(slider);
        Director::shared().runWithScene(scene);
        Director::shared().getTouchDispatcher().addTargetedDelegate(this, 0, true);
        return true;
    }
    Size applicationViewSize(Size proposed) override {
        // The comparison is false for zero and for NaN, so such a width yields the proposal here,
        // while a bad height is handed on for chooseViewSize to judge.
        return wantedView.width > 0.f ? wantedView : proposed;
    }
    void applicationDidEnterBackground() override { events.push_back("background"); }
    void applicationWillEnterForeground() override { events.push_back("foreground"); }
    void applicationWillQuit() override { events.push_back("quit"); }
    bool onTouchBegan(Touch*) override {
        events.push_back("down");
        return true;
    }
    void onTouchEnded(Touch*) override { events.push_back("up"); }
    void onTouchCancelled(Touch*) override { events.push_back("cancel"); }

    bool launches = true;
    Size wantedView;  // none: the host's proposal
    // Owned by the scene, not by this class; valid only while that scene lives.
    Node* slider = nullptr;
    std::vector<std::string> events;
};

class HeadlessLifeCycleTest : public RenderTest {
protected:
    void TearDown() override {
        // The dispatcher holds a plain pointer to app_, so it is taken out before the base
        // destroys the Director. This runs after a failed launch too, when app_ was never added.
        Director::shared().getTouchDispatcher().removeDelegate(&app_);
        RenderTest::TearDown();
    }
    void useDelegate() {
        // The old host is destroyed before the new one is built; a plain assignment would
        // construct the second while the first still existed.
        host_.reset();
        host_ = std::make_unique<HeadlessHost>(kView, kView, &app_);
    }
    LifeCycleApp app_;
};

TEST_F(HeadlessLifeCycleTest, RunLaunchesTheGameAndTheScriptTakesItToTheBackgroundAndBack) {
    useDelegate();
    // The application is away from 0.25 to 0.50 s, so the lift at 0.30 and the new touch at 0.35
    // fall into that gap. The second background and the second foreground change nothing and must
    // not be reported again.
    InputScript script;
    std::string error;
    ASSERT_TRUE(
        InputScript::parse("0.10 down 10 10\n"
                           "0.25 background\n0.30 up 10 10\n0.35 down 20 20\n0.40 background\n"
                           "0.50 foreground\n0.60 foreground\n",
                           script, error))
        << error;
    HostOptions o;
    o.frames = 20;
    o.fixedDt = 0.05;
    EXPECT_EQ(host_->run(o, script), 0);
    // The touch held when leaving is cancelled; touches in the background never arrive; each change
    // of state is told once; the frames running out quit the application.
    EXPECT_EQ((std::vector<std::string>{"launch", "down", "cancel", "background", "foreground", "quit"}),
              app_.events);
    // Five of the twenty frames were spent in the background, where nothing moves.
    EXPECT_NEAR(app_.slider->getPosition().x, 60.f * 0.75f, 1e-3);
    // The host's clock runs on in the background: all 20 frames of 0.05 s count, although the
    // slider moved for only 0.75 s and stands at 45.
    EXPECT_NEAR(host_->elapsed(), 1.0, 1e-6);
}

TEST(AppDelegateViewSize, TheGamesAnswerIsTakenInWholePixelsUnlessItIsUnusable) {
    // Fractions are cut off, not rounded: 320.9 becomes 320. If either side is unusable the whole
    // proposal of 64 × 96 is taken, not just that side, and a side of exactly kMaxViewSide is
    // still allowed.
    const struct {
        Size answer;
        Size view;
    } cases[] = {
        {{320.f, 480.f}, {320.f, 480.f}},
        {{320.9f, 480.5f}, {320.f, 480.f}},
        {{0.f, 480.f}, {64.f, 96.f}},
        {{320.f, -1.f}, {64.f, 96.f}},
        {{std::nanf(""), 480.f}, {64.f, 96.f}},
        {{320.f, 1e9f}, {64.f, 96.f}},
        {{static_cast<float>(AppDelegate::kMaxViewSide), 1.f}, {8192.f, 1.f}},
    };
    for (const auto& c : cases) {
        LifeCycleApp app;
        app.wantedView = c.answer;
        const Size view = chooseViewSize(app, 64, 96);
        EXPECT_EQ(view, c.view) << c.answer.width << " x " << c.answer.height;
    }
}

TEST_F(HeadlessLifeCycleTest, TheViewHasTheSizeTheGameAsksFor) {
    // Set before useDelegate because the host asks for the size while it is being constructed; the
    // checks below see it before run is called. Unequal sides would reveal a swap of width and
    // height.
    app_.wantedView = {32.f, 48.f};
    useDelegate();
    EXPECT_EQ(host_->viewWidth(), 32);
    EXPECT_EQ(host_->viewHeight(), 48);
    EXPECT_EQ(Director::shared().getWinSize(), Size(32.f, 48.f));
    const std::string shot = assetPath("view.png");
    HostOptions o;
    o.frames = 1;
    // Time 0.0 falls in the first frame, so a single frame is enough for the picture.
    o.screenshots.push_back({0.0, shot});
    EXPECT_EQ(host_->run(o, {}), 0);
    SDL_Surface* png = IMG_Load(shot.c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 32);
    EXPECT_EQ(png->h, 48);
    SDL_FreeSurface(png);
}

TEST_F(HeadlessLifeCycleTest, AFailedLaunchEndsTheRunAtOnce) {
    useDelegate();
    // Setting this after the host is built is early enough, since the launch happens inside run.
    app_.launches = false;
    HostOptions o;
    o.frames = 5;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(host_->run(o, {}), 1);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("did not launch"), std::string::npos);
    // Exactly zero: none of the five frames was stepped.
    EXPECT_EQ(host_->elapsed(), 0.0);
    // An application that did not launch is not told to quit either.
    EXPECT_EQ((std::vector<std::string>{"launch"}), app_.events);
}

}  // namespace
}  // namespace engine::testing
