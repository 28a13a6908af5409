#include "engine/host/WindowHost.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/AppIdentity.h"
#include "engine/host/AppDelegate.h"
#include "engine/host/PngFile.h"
#include "engine/host/SdlLog.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

double secondsNow() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

double FramePacer::beginFrame(double now) {
    const double dt = last_ < 0.0 ? interval_ : std::clamp(now - last_, 0.0, maxStep_);
    last_ = now;
    // A frame that starts more than a slot late starts the slots again from itself.
    if (slot_ < 0.0 || now - slot_ > interval_) {
        slot_ = now;
    }
    slot_ += interval_;
    return dt;
}

double FramePacer::sleepTime(double now) const {
    return slot_ < 0.0 ? 0.0 : std::max(0.0, slot_ - now);
}

WindowHost::WindowHost(const HostOptions& options, AppDelegate& app, InputScript script)
    : options_(options), app_(app), script_(std::move(script)) {}

WindowHost::~WindowHost() {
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
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

bool WindowHost::open(std::string& error) {
    routeLogToSdl();
    // Touches arrive as touches; the mouse events SDL would make from them are not wanted.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    videoStarted_ = true;
    const Size view = chooseViewSize(app_, options_.viewWidth(), options_.viewHeight());
    viewWidth_ = static_cast<int>(view.width);
    viewHeight_ = static_cast<int>(view.height);
    const int w = viewWidth_;
    const int h = viewHeight_;
    window_ = SDL_CreateWindow(appIdentity().title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                               h, SDL_WINDOW_RESIZABLE);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdl_) {
        sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!sdl_) {
        error = std::string("cannot draw into the window: ") + SDL_GetError();
        return false;
    }
    // SDL letterboxes the view into the window and maps mouse and finger positions back to it.
    SDL_RenderSetLogicalSize(sdl_, w, h);
    TextureCache::shared().attach(sdl_);
    renderer_ = std::make_unique<Renderer>(sdl_, w, h);

    Director& director = Director::shared();
    director.setWinSize(Size(static_cast<float>(w), static_cast<float>(h)));
    director.setAnimationInterval(1.0 / 60.0);
    return true;
}

int WindowHost::run() {
    if (!app_.applicationDidFinishLaunching()) {
        return 1;
    }
    // A fixed step makes the game's time independent of the machine: a slow frame slows the game
    // down instead of making it skip ahead. Otherwise the interval is read after the launch, since
    // the game sets its own then.
    const bool fixed = options_.fixedDtGiven;
    FramePacer pacer(fixed ? options_.fixedDt : Director::shared().getAnimationInterval());
    for (int frames = 0;;) {
        const double elapsed = pacer.beginFrame(secondsNow());
        if (!frame(fixed ? options_.fixedDt : elapsed)) {
            break;
        }
        if (options_.frames > 0 && ++frames >= options_.frames) {
            quit();
            break;
        }
        // With vsync the present has already waited for the slot and this is about zero; without
        // it (or with a vsync that does not block, as on a virtual display) the sleep paces.
        const double sleep = pacer.sleepTime(secondsNow());
        if (sleep > 0.0005) {
            std::this_thread::sleep_for(std::chrono::duration<double>(sleep));
        }
    }
    return 0;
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
        if (scripted->kind == InputEvent::Kind::Background) {
            enterBackground();
        } else if (scripted->kind == InputEvent::Kind::Foreground) {
            enterForeground();
        } else if (!background_) {
            if (scripted->kind == InputEvent::Kind::Down) {
                scriptHeld_.insert(scripted->finger);
            } else if (scripted->kind == InputEvent::Kind::Up) {
                scriptHeld_.erase(scripted->finger);
            }
            dispatchInput(*scripted);
        }
    }
    time_ += dt;
    if (background_) {
        return true;  // nothing moves or draws until the window comes back
    }
    director.tick(static_cast<float>(dt));
    renderer_->beginFrame({0, 0, 0, 255});
    director.drawScene(*renderer_);
    renderer_->endFrame();
    while (nextScreenshot_ < options_.screenshots.size() &&
           options_.screenshots[nextScreenshot_].time <= time_ + kFrameTimeSlack) {
        saveScreenshot(options_.screenshots[nextScreenshot_++].file);
    }
    SDL_RenderPresent(sdl_);
    return !director.isEnded();
}

bool WindowHost::saveScreenshot(const std::string& file) {
    if (!sdl_) {
        return false;
    }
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

void WindowHost::handle(const SDL_Event& event) {
    TouchDispatcher& touches = Director::shared().getTouchDispatcher();
    const float viewW = static_cast<float>(viewWidth_);
    const float viewH = static_cast<float>(viewHeight_);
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
                    touches.touchesMoved(
                        {{0, Point(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))}});
                }
                break;
            }
            if (event.button.button != SDL_BUTTON_LEFT) {
                break;
            }
            const TouchPoint point{
                0, Point(static_cast<float>(event.button.x), static_cast<float>(event.button.y))};
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                mouseDown_ = true;
                touches.touchesBegan({point});
            } else if (mouseDown_) {
                mouseDown_ = false;
                touches.touchesEnded({point});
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
            const TouchPoint point{fingerId(static_cast<long long>(event.tfinger.fingerId)),
                                   Point(event.tfinger.x * viewW, event.tfinger.y * viewH)};
            if (event.type == SDL_FINGERDOWN) {
                touches.touchesBegan({point});
            } else if (event.type == SDL_FINGERMOTION) {
                touches.touchesMoved({point});
            } else {
                touches.touchesEnded({point});
                fingers_.erase(static_cast<long long>(event.tfinger.fingerId));
            }
            break;
        }
        case SDL_KEYDOWN:
            if (event.key.repeat) {
                break;
            }
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
                Director::shared().getKeyDispatcher().dispatchKey(Key::Back);
            } else if (event.key.keysym.sym == SDLK_MENU) {
                Director::shared().getKeyDispatcher().dispatchKey(Key::Menu);
            }
            break;
        default:
            break;
    }
}

void WindowHost::enterBackground() {
    if (background_) {
        return;
    }
    background_ = true;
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
    app_.applicationWillEnterForeground();
}

void WindowHost::quit() {
    if (quitting_) {
        return;
    }
    quitting_ = true;
    app_.applicationWillQuit();
}

int runWindowed(const HostOptions& options, AppDelegate& app, const InputScript& script) {
    WindowHost host(options, app, script);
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
