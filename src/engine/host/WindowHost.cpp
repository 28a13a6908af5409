#include "engine/host/WindowHost.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/AppIdentity.h"
#include "engine/core/FileUtils.h"
#include "engine/core/SettingsStore.h"
#include "engine/host/AppDelegate.h"
#include "engine/host/PngFile.h"
#include "engine/host/SdlLog.h"
#include "engine/render/PictureFile.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

double secondsNow() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The keyboard's keys of play. Directions repeat while held; the others do not.
bool playKey(SDL_Keycode sym, Key& out) {
    struct Binding {
        SDL_Keycode sym;
        Key key;
    };
    static constexpr Binding kBindings[] = {
        {SDLK_UP, Key::Up},          {SDLK_w, Key::Up},          {SDLK_KP_8, Key::Up},
        {SDLK_DOWN, Key::Down},      {SDLK_s, Key::Down},        {SDLK_KP_2, Key::Down},
        {SDLK_LEFT, Key::Left},      {SDLK_a, Key::Left},        {SDLK_KP_4, Key::Left},
        {SDLK_RIGHT, Key::Right},    {SDLK_d, Key::Right},       {SDLK_KP_6, Key::Right},
        {SDLK_KP_7, Key::UpLeft},    {SDLK_KP_9, Key::UpRight},  {SDLK_KP_1, Key::DownLeft},
        {SDLK_KP_3, Key::DownRight}, {SDLK_RETURN, Key::Select}, {SDLK_KP_ENTER, Key::Select},
        {SDLK_SPACE, Key::Select},   {SDLK_KP_5, Key::Select},   {SDLK_h, Key::Hint},
        {SDLK_p, Key::Pause},        {SDLK_ESCAPE, Key::Escape}, {SDLK_AC_BACK, Key::Back},
        {SDLK_MENU, Key::Menu},
    };
    for (const Binding& b : kBindings) {
        if (b.sym == sym) {
            out = b.key;
            return true;
        }
    }
    return false;
}

// The left stick counts as pushed past this much of its travel, and as let go below half of it.
constexpr int kStickPush = 16000;
constexpr int kStickRelease = 8000;

int stickDirection(int value, int previous) {
    const int threshold = previous != 0 ? kStickRelease : kStickPush;
    return value > threshold ? 1 : value < -threshold ? -1 : 0;
}

// The key of a direction step (rows down), or false for no step.
bool directionKey(int dx, int dy, Key& out) {
    static constexpr Key kKeys[3][3] = {{Key::UpLeft, Key::Up, Key::UpRight},
                                        {Key::Left, Key::Back, Key::Right},
                                        {Key::DownLeft, Key::Down, Key::DownRight}};
    if (dx == 0 && dy == 0) {
        return false;
    }
    out = kKeys[dy + 1][dx + 1];
    return true;
}

// Size changes this soon after a switch to or from full screen are the switch's own, arriving late
// from the window system: not a size the player gave the window.
constexpr double kToggleSettle = 0.5;

constexpr Color4B kClear{0, 0, 0, 255};

// A picture unchanged for this many frames in a row counts as still; the loop then runs a frame
// every kStillInterval seconds until input comes or the picture moves again.
constexpr int kStillFrames = 30;
constexpr double kStillInterval = 0.1;

// A sleep of this many milliseconds or more waits for an event alone.
constexpr double kLongestTimeoutMs = 1e9;

// A frame that starts more than this before its slot was woken early.
constexpr double kEarlySlack = 0.002;

// How long the start waits for the OpenGL driver's name before it keeps the software renderer.
constexpr double kProbeSeconds = 2.0;

// A stored window size is used when it is at least this and at most the view limit.
constexpr int kMinWindowSide = 100;
constexpr int kMaxWindowSide = 8192;

}  // namespace

double FramePacer::beginFrame(double now) {
    const double dt = last_ < 0.0 ? interval_ : std::clamp(now - last_, 0.0, std::max(maxStep_, interval_));
    last_ = now;
    // A frame that starts more than a slot late, or early, starts the slots again from itself.
    if (slot_ < 0.0 || now - slot_ > interval_ || slot_ - now > kEarlySlack) {
        slot_ = now;
    }
    slot_ += interval_;
    return dt;
}

double FramePacer::skipTo(double now) {
    const double skipped = last_ < 0.0 ? 0.0 : std::max(0.0, now - last_);
    last_ = now;
    slot_ = now;
    return skipped;
}

double FramePacer::sleepTime(double now) const {
    return slot_ < 0.0 ? 0.0 : std::max(0.0, slot_ - now);
}

WindowHost::WindowHost(const HostOptions& options, AppDelegate& app, InputScript script)
    : options_(options), app_(app), script_(std::move(script)) {}

WindowHost::~WindowHost() {
    loading_ = nullptr;
    withdraw();
    for (const auto& [id, controller] : controllers_) {
        SDL_GameControllerClose(controller);
    }
    // Textures belong to this device: let them go before it does.
    if (sdl_ && TextureCache::shared().device() == sdl_) {
        TextureCache::shared().detach();
    }
    renderer_.reset();
    if (sdl_) {
        SDL_DestroyRenderer(sdl_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
    }
}

bool WindowHost::open(std::string& error) {
    routeLogToSdl();
    // Touches arrive as touches; the mouse events SDL would make from them are not wanted.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // Which OpenGL driver the machine has is asked in a child process, before this one starts its
    // video; SDL_RENDER_DRIVER makes the question moot.
    const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    probing_ = !(named && *named) && probe_.start();
    // The software renderer's pixels go to the window as they are: by default SDL would put them
    // through an OpenGL texture, loading the very rasteriser the software renderer avoids.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    videoStarted_ = true;
    // Game controllers are welcome but not needed: without the subsystem only they are missing.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    const Size view = chooseViewSize(app_, options_.viewWidth(), options_.viewHeight());
    viewWidth_ = static_cast<int>(view.width);
    viewHeight_ = static_cast<int>(view.height);
    const int w = viewWidth_;
    const int h = viewHeight_;
    // The size and full-screen state the player left the window in, when they are sane.
    int windowW = settings_ ? settings_->getInt(kSettingWidth, w) : w;
    int windowH = settings_ ? settings_->getInt(kSettingHeight, h) : h;
    if (windowW < kMinWindowSide || windowW > kMaxWindowSide || windowH < kMinWindowSide ||
        windowH > kMaxWindowSide) {
        windowW = w;
        windowH = h;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (settings_ && settings_->getBool(kSettingFullScreen, false)) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    window_ = SDL_CreateWindow(appIdentity().title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               windowW, windowH, flags);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    offer();  // the options page's full-screen choice
    if (!makeRenderer()) {
        error = std::string("cannot draw into the window: ") + SDL_GetError();
        return false;
    }
    useRenderer();
    // Made before anything else is loaded, so that the window shows it at once; it is not kept in
    // the texture cache, and goes when the game draws.
    if (const std::string& picture = appIdentity().loadingPicture; !picture.empty()) {
        loading_ = Texture::createFromFile(FileUtils::shared().fullPathForAsset(picture));
    }

    Director& director = Director::shared();
    director.setWinSize(Size(static_cast<float>(w), static_cast<float>(h)));
    director.setAnimationInterval(1.0 / 60.0);
    present(true);
    // The desktop shows the application's own icon on the window and in the task switcher (set
    // after the first picture, which matters more).
    if (const std::string& icon = appIdentity().windowIcon; !icon.empty()) {
        if (SDL_Surface* picture = loadPicture(FileUtils::shared().fullPathForAsset(icon))) {
            SDL_SetWindowIcon(window_, picture);
            SDL_FreeSurface(picture);
        }
    }
    return true;
}

bool WindowHost::makeRenderer() {
    if (const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER); named && *named) {
        sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);  // the driver named
    }
    if (!sdl_) {
        sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    return sdl_ != nullptr;
}

bool WindowHost::settleRenderer() {
    if (!probing_) {
        return true;
    }
    probing_ = false;
    if (isSoftwareGl(probe_.finish(kProbeSeconds))) {
        return true;  // the software renderer is cheaper than a rasteriser behind OpenGL
    }
    // A GPU: its renderer replaces the software one (a window has one renderer at a time, and its
    // textures go with it; the texture cache makes them again on the new one).
    renderer_.reset();
    SDL_DestroyRenderer(sdl_);
    sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdl_ && !makeRenderer()) {
        std::fprintf(stderr, "%s: cannot draw into the window: %s\n", appIdentity().name.c_str(),
                     SDL_GetError());
        return false;
    }
    useRenderer();
    redraw_ = true;
    return true;
}

void WindowHost::useRenderer() {
    // SDL letterboxes the view into the window and maps mouse and finger positions back to it.
    SDL_RenderSetLogicalSize(sdl_, viewWidth_, viewHeight_);
    TextureCache& textures = TextureCache::shared();
    if (textures.device() == sdl_) {
        textures.reloadAll();  // a new renderer at the address of the one it replaced
    } else {
        textures.attach(sdl_);
    }
    renderer_ = std::make_unique<Renderer>(sdl_, viewWidth_, viewHeight_);
    renderer_->setFingerprinting(true);
    SDL_RendererInfo info{};
    drawsIntoWindow_ =
        SDL_GetRendererInfo(sdl_, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0;
    shownDraws_.clear();
}

int WindowHost::run() {
    if (!app_.applicationDidFinishLaunching() || !settleRenderer()) {
        return 1;
    }
    // A fixed step makes the game's time independent of the machine: a slow frame slows the game
    // down instead of making it skip ahead. Otherwise the interval is read after the launch, since
    // the game sets its own then.
    const bool fixed = options_.fixedDtGiven || recorder_.active();
    const double interval = fixed ? options_.fixedDt : Director::shared().getAnimationInterval();
    FramePacer pacer(interval);
    for (int frames = 0;;) {
        // A fixed step keeps its frames: fewer of them would slow the game's clock down.
        const bool still = !fixed && framesStill_ >= kStillFrames;
        pacer.setInterval(still ? kStillInterval : interval);
        const double elapsed = pacer.beginFrame(secondsNow());
        if (!frame(fixed ? options_.fixedDt : elapsed)) {
            break;
        }
        if (options_.frames > 0 && ++frames >= options_.frames) {
            quit();
            break;
        }
        // Fixed steps and frame counts keep their frames: the frames are their clock.
        if (!fixed && options_.frames <= 0) {
            if (const double due = timeUntilDue(); due > interval) {
                sleepUntilDue(pacer, due);
                continue;
            }
        }
        // With vsync the present has already waited for the slot and this is about zero; without
        // it (or with a vsync that does not block, as on a virtual display) the sleep paces.
        // A still picture waits for input instead, which starts the next frame at once.
        const double sleep = pacer.sleepTime(secondsNow());
        if (sleep > 0.0005 && framesStill_ >= kStillFrames && !fixed) {
            SDL_WaitEventTimeout(nullptr, static_cast<int>(sleep * 1000.0));
        } else if (sleep > 0.0005) {
            std::this_thread::sleep_for(std::chrono::duration<double>(sleep));
        }
    }
    // The game has saved its settings by now (or never changed them); the window's own go too.
    if (settings_) {
        settings_->flush();
    }
    std::string error;
    if (!recorder_.save(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}

double WindowHost::timeUntilDue() const {
    if (redraw_) {
        return 0.0;
    }
    // Background frames do not step the game.
    double due = background_ ? Scheduler::kNever : Director::shared().timeUntilDue();
    due = std::min(due, cursor_.nextTime(script_) - time_);
    if (nextScreenshot_ < options_.screenshots.size()) {
        due = std::min(due, options_.screenshots[nextScreenshot_].time - time_);
    }
    return std::max(0.0, due);
}

void WindowHost::sleepUntilDue(FramePacer& pacer, double due) {
    // The event stays queued for the next frame. Rounded up, so that the timeout does not end the
    // sleep just short of what is due.
    const double ms = std::ceil(due * 1000.0);
    SDL_WaitEventTimeout(nullptr, ms < kLongestTimeoutMs ? static_cast<int>(ms) : -1);
    // Nothing fell due while it slept, so one tick of that time leaves the game where the frames
    // of that time would have; it comes before the frame that takes the input, as those frames
    // would have. A late wake steps no further than what was due.
    const double slept = std::min(pacer.skipTo(secondsNow()), due);
    time_ += slept;
    if (!background_) {
        Director::shared().tick(static_cast<float>(slept));
    }
}

bool WindowHost::frame(double dt) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        handle(event);
    }
    Director& director = Director::shared();
    if (quitting_ || director.isEnded()) {
        return false;
    }
    while (const InputEvent* scripted = cursor_.nextDue(script_, time_)) {
        if (scripted->kind == InputEvent::Kind::Kill) {
            std::raise(SIGKILL);
        } else if (scripted->kind == InputEvent::Kind::Background) {
            enterBackground();
        } else if (scripted->kind == InputEvent::Kind::Foreground) {
            enterForeground();
        } else if (!background_) {
            if (scripted->kind == InputEvent::Kind::Down) {
                scriptHeld_.insert(scripted->finger);
            } else if (scripted->kind == InputEvent::Kind::Up) {
                scriptHeld_.erase(scripted->finger);
            }
            deliver(*scripted);
        }
    }
    time_ += dt;
    if (background_) {
        // Nothing moves until the window comes back, but a window uncovered in the meantime gets
        // its picture back at once.
        if (redraw_) {
            present(true);
        }
        ++framesStill_;
        return true;
    }
    director.tick(static_cast<float>(dt));
    const bool shotDue = nextScreenshot_ < options_.screenshots.size() &&
                         options_.screenshots[nextScreenshot_].time <= time_ + kFrameTimeSlack;
    // A frame that would draw what the window already shows is not drawn: the scene is visited
    // without rasterising, and only a changed fingerprint (or a render target on show, or the
    // window's own need) draws and presents. A waiting stage then costs little more than its
    // game step.
    renderer_->setRasterize(false);
    renderer_->beginFrame(kClear);
    director.drawScene(*renderer_);
    renderer_->endFrame();
    renderer_->setRasterize(true);
    const uint64_t fingerprint = renderer_->fingerprintLastFrame();
    if (loading_ && renderer_->drawCallsLastFrame() > 0) {
        loading_ = nullptr;  // the game's first picture
    }
    if (!redraw_ && !shotDue && !renderer_->showedTargetLastFrame() && fingerprint == shown_) {
        ++framesStill_;
        return !director.isEnded();
    }
    while (nextScreenshot_ < options_.screenshots.size() &&
           options_.screenshots[nextScreenshot_].time <= time_ + kFrameTimeSlack) {
        saveScreenshot(options_.screenshots[nextScreenshot_++].file);
    }
    present(redraw_ || shotDue || renderer_->showedTargetLastFrame());
    shown_ = fingerprint;
    framesStill_ = 0;
    return !director.isEnded();
}

void WindowHost::present(bool whole) {
    // Where the renderer draws into the window's own pixels, which keep the picture shown, only the
    // part that changed since is drawn and sent to the window.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    PixelRect part;
    const bool partial = !whole && !loading_ && drawsIntoWindow_ && w == viewWidth_ && h == viewHeight_ &&
                         changedArea(shownDraws_, renderer_->drawsLastFrame(), w, h, part);
    if (partial && (part.w <= 0 || part.h <= 0)) {
        shownDraws_ = renderer_->drawsLastFrame();  // the changes are all off the view
        return;
    }
    drawPicture(partial ? &part : nullptr);
    if (partial) {
        SDL_RenderFlush(sdl_);
        const SDL_Rect rect{part.x, part.y, part.w, part.h};
        SDL_UpdateWindowSurfaceRects(window_, &rect, 1);
    } else {
        SDL_RenderPresent(sdl_);
    }
    shownDraws_ = renderer_->drawsLastFrame();
    redraw_ = false;
}

void WindowHost::drawPicture(const PixelRect* part) {
    renderer_->beginFrame(kClear, part);
    if (loading_) {
        // Stretched over the view: the picture is drawn for the design size, whatever the scale.
        const float w = static_cast<float>(viewWidth_), h = static_cast<float>(viewHeight_);
        const Color4B white{255, 255, 255, 255};
        const Vertex quad[4] = {{{0.f, 0.f}, white, 0.f, 1.f},
                                {{w, 0.f}, white, 1.f, 1.f},
                                {{0.f, h}, white, 0.f, 0.f},
                                {{w, h}, white, 1.f, 0.f}};
        renderer_->drawQuad(loading_.get(), kBlendAlpha, quad);
    } else {
        Director::shared().drawScene(*renderer_);
    }
    renderer_->endFrame();
}

bool WindowHost::saveScreenshot(const std::string& file) {
    if (!sdl_) {
        return false;
    }
    // What was presented last may be gone from the drawing buffer: the picture is drawn afresh.
    drawPicture();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    // The whole window, bars included: the picture is what the player sees.
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) {
        return false;
    }
    // Read in output pixels, without the logical scaling; setting the logical size again
    // restores the letterbox.
    SDL_RenderSetLogicalSize(sdl_, 0, 0);
    SDL_RenderSetScale(sdl_, 1.f, 1.f);
    SDL_RenderSetViewport(sdl_, nullptr);
    const bool read =
        SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    SDL_RenderSetLogicalSize(sdl_, viewWidth_, viewHeight_);
    const bool saved = read && writePngFile(shot, file);
    SDL_FreeSurface(shot);
    return saved;
}

int WindowHost::fingerId(long long sdlFinger) {
    auto it = fingers_.find(sdlFinger);
    if (it != fingers_.end()) {
        return it->second;
    }
    // The smallest id not in use, so ids stay small however many fingers came and went.
    int id = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; })) {
        ++id;
    }
    fingers_.emplace(sdlFinger, id);
    return id;
}

void WindowHost::deliver(InputEvent event) {
    event.time = time_;
    recorder_.record(event);
    dispatchInput(event);
}

void WindowHost::key(Key k) {
    deliver({0.0, keyEventKind(k), {}, 0});
}

void WindowHost::handle(const SDL_Event& event) {
    const float viewW = static_cast<float>(viewWidth_);
    const float viewH = static_cast<float>(viewHeight_);
    // Window pixels of the mouse are the view's pixels from the top (SDL takes the bars off); the
    // scripts and the recording count from the bottom.
    const auto touch = [&](InputEvent::Kind kind, int finger, float x, float y) {
        deliver({0.0, kind, Point(x, viewH - y), finger});
    };
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            quit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            enterBackground();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            enterForeground();
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                enterBackground();
            } else if (event.window.event == SDL_WINDOWEVENT_RESTORED) {
                enterForeground();
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST &&
                       (!settings_ || settings_->getBool(kSettingPauseOnFocusLoss, true))) {
                enterBackground();
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED &&
                       !(SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED)) {
                enterForeground();
            } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                redraw_ = true;
                rememberWindow();
            } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
                redraw_ = true;
            } else if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                quit();
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: {
            const bool fromTouch = event.type == SDL_MOUSEMOTION ? event.motion.which == SDL_TOUCH_MOUSEID
                                                                 : event.button.which == SDL_TOUCH_MOUSEID;
            if (fromTouch || background_) {
                break;
            }
            if (event.type == SDL_MOUSEMOTION) {
                if (mouseDown_) {
                    touch(InputEvent::Kind::Move, 0, static_cast<float>(event.motion.x),
                          static_cast<float>(event.motion.y));
                } else {
                    touch(InputEvent::Kind::Hover, 0, static_cast<float>(event.motion.x),
                          static_cast<float>(event.motion.y));
                }
                break;
            }
            if (event.button.button != SDL_BUTTON_LEFT) {
                break;
            }
            const float x = static_cast<float>(event.button.x), y = static_cast<float>(event.button.y);
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                mouseDown_ = true;
                touch(InputEvent::Kind::Down, 0, x, y);
            } else if (mouseDown_) {
                mouseDown_ = false;
                touch(InputEvent::Kind::Up, 0, x, y);
            }
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (background_) {
                break;
            }
            // Finger positions come as fractions of the view (SDL has taken the bars off).
            const int id = fingerId(static_cast<long long>(event.tfinger.fingerId));
            const float x = event.tfinger.x * viewW, y = event.tfinger.y * viewH;
            if (event.type == SDL_FINGERDOWN) {
                touch(InputEvent::Kind::Down, id, x, y);
            } else if (event.type == SDL_FINGERMOTION) {
                touch(InputEvent::Kind::Move, id, x, y);
            } else {
                touch(InputEvent::Kind::Up, id, x, y);
                fingers_.erase(static_cast<long long>(event.tfinger.fingerId));
            }
            break;
        }
        case SDL_KEYDOWN:
            handleKey(event);
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERAXISMOTION:
            handleController(event);
            break;
        default:
            break;
    }
}

void WindowHost::handleKey(const SDL_Event& event) {
    const SDL_Keycode sym = event.key.keysym.sym;
    if ((sym == SDLK_F11 ||
         ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT))) &&
        !event.key.repeat) {
        toggleFullScreen();
        return;
    }
    Key k;
    if (background_ || !playKey(sym, k)) {
        return;
    }
    int dx = 0, dy = 0;
    if (event.key.repeat && !keyDirection(k, dx, dy)) {
        return;  // a held direction walks on; a held select or back does not press again
    }
    key(k);
}

void WindowHost::handleController(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
            const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
            if (!controllers_.emplace(id, pad).second) {
                SDL_GameControllerClose(pad);  // the same pad, announced again
            }
        }
        return;
    }
    if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        if (auto it = controllers_.find(event.cdevice.which); it != controllers_.end()) {
            SDL_GameControllerClose(it->second);
            controllers_.erase(it);
        }
        return;
    }
    if (background_) {
        return;
    }
    if (event.type == SDL_CONTROLLERBUTTONDOWN) {
        struct Binding {
            Uint8 button;
            Key key;
        };
        static constexpr Binding kButtons[] = {
            {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::Up},     {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::Down},
            {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::Left}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::Right},
            {SDL_CONTROLLER_BUTTON_A, Key::Select},       {SDL_CONTROLLER_BUTTON_B, Key::Escape},
            {SDL_CONTROLLER_BUTTON_Y, Key::Hint},         {SDL_CONTROLLER_BUTTON_START, Key::Pause},
        };
        for (const Binding& b : kButtons) {
            if (b.button == event.cbutton.button) {
                key(b.key);
            }
        }
        return;
    }
    // The left stick: a step each time it is pushed into a direction, diagonals included.
    if (event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX && event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) {
        return;
    }
    int& axis = event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ? stickX_ : stickY_;
    const int direction = stickDirection(event.caxis.value, axis);
    if (direction == axis) {
        return;
    }
    axis = direction;
    Key k;
    if (direction != 0 && directionKey(stickX_, stickY_, k)) {
        key(k);
    }
}

bool WindowHost::fullScreen() const {
    return window_ &&
           (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void WindowHost::toggleFullScreen() {
    if (!window_) {
        return;
    }
    const bool full = !fullScreen();
    rememberWindow();
    lastToggle_ = secondsNow();
    redraw_ = true;
    if (SDL_SetWindowFullscreen(window_, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
        if (settings_) {
            settings_->setBool(kSettingFullScreen, full);
        }
    }
}

void WindowHost::rememberWindow() {
    // The full-screen size is the screen's, not a size the player chose for the window; nor are
    // the sizes the window system reports while a switch settles.
    if (!window_ || !settings_ || fullScreen() ||
        (lastToggle_ >= 0.0 && secondsNow() - lastToggle_ < kToggleSettle)) {
        return;
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (settings_->getInt(kSettingWidth, -1) != w || settings_->getInt(kSettingHeight, -1) != h) {
        settings_->setInt(kSettingWidth, w);
        settings_->setInt(kSettingHeight, h);
    }
}

void WindowHost::enterBackground() {
    if (background_) {
        return;
    }
    background_ = true;
    recorder_.record({time_, InputEvent::Kind::Background, {}, 0});
    // A finger or button held while leaving never comes back up: let the receivers know.
    std::vector<TouchPoint> held;
    if (mouseDown_) {
        mouseDown_ = false;
        held.push_back({0, Point()});
    }
    for (const auto& [sdlFinger, id] : fingers_) {
        held.push_back({id, Point()});
    }
    fingers_.clear();
    for (int finger : scriptHeld_) {
        held.push_back({finger, Point()});
    }
    scriptHeld_.clear();
    if (!held.empty()) {
        Director::shared().getTouchDispatcher().touchesCancelled(held);
    }
    app_.applicationDidEnterBackground();
}

void WindowHost::enterForeground() {
    if (!background_) {
        return;
    }
    background_ = false;
    redraw_ = true;
    recorder_.record({time_, InputEvent::Kind::Foreground, {}, 0});
    app_.applicationWillEnterForeground();
}

void WindowHost::quit() {
    if (quitting_) {
        return;
    }
    quitting_ = true;
    app_.applicationWillQuit();
}

int runWindowed(const HostOptions& options, AppDelegate& app, const InputScript& script,
                InputRecorder recorder) {
    WindowHost host(options, app, script);
    host.setRecorder(std::move(recorder));
    host.setSettings(&SettingsStore::shared());
    std::string error;
    if (!host.open(error)) {
        const std::string& name = appIdentity().name;
        std::fprintf(stderr, "%s%s%s\n", name.c_str(), name.empty() ? "" : ": ", error.c_str());
        return 1;
    }
    const int status = host.run();
    // The scenes go while the device their textures live on is still there.
    Director::destroy();
    return status;
}

}  // namespace engine
