/*
 * Plays the game frame by frame into a memory surface and feeds it touches and keys. The
 * constructor settles the view size and builds the surface and the two renderers on it; the
 * destructor takes them down in reverse. Input passes through deliver(), apart from cancels, and
 * held_ follows which fingers are down so that leaving for the background can release them. run()
 * ties it together: launch, then for each frame due events, a step and due screenshots, until the
 * frames run out or the game ends the shared director.
 */
#include "engine/host/HeadlessHost.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <vector>

#include "engine/core/AssetReport.h"
#include "engine/host/AppDelegate.h"
#include "engine/host/PngFile.h"
#include "engine/host/SdlLog.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {

HeadlessHost::HeadlessHost(int viewWidth, int viewHeight, AppDelegate* app)
    : app_(app), width_(viewWidth), height_(viewHeight) {
    routeLogToSdl();
    if (app_) {
        // Asked before anything is made, since the surface, both renderers and the director's
        // window size depend on the answer.
        const Size view = chooseViewSize(*app_, viewWidth, viewHeight);
        width_ = static_cast<int>(view.width);
        height_ = static_cast<int>(view.height);
    }
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) {
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
    }
    renderer_ = std::make_unique<Renderer>(sdl_, width_, height_);
    Director::shared().setWinSize({static_cast<float>(width_), static_cast<float>(height_)});
    if (sdl_) {
        TextureCache::shared().attach(sdl_);
        renderer_->beginFrame(clear_);
        renderer_->endFrame();
    }
}

HeadlessHost::~HeadlessHost() {
    // Textures belong to this device: let them go before it does.
    if (sdl_ && TextureCache::shared().device() == sdl_) {
        TextureCache::shared().detach();
    }
    // The order matters: the engine's renderer was given sdl_, and sdl_ draws into surface_, so
    // each goes before what it uses.
    renderer_.reset();
    if (sdl_) {
        SDL_DestroyRenderer(sdl_);
    }
    if (surface_) {
        SDL_FreeSurface(surface_);
    }
}

void HeadlessHost::stepFrame(float dt) {
    elapsed_ += dt;
    if (background_) {
        return;
    }
    Director& director = Director::shared();
    director.tick(dt);
    renderer_->beginFrame(clear_);
    director.drawScene(*renderer_);
    renderer_->endFrame();
    if (sdl_) {
        SDL_RenderPresent(sdl_);
    }
}

void HeadlessHost::stepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) {
        stepFrame(dt);
    }
}

void HeadlessHost::enterBackground() {
    if (background_) {
        return;
    }
    // Set first, so input or a second enterBackground() coming from a receiver or the delegate
    // during the calls below does nothing.
    background_ = true;
    // A finger held while leaving never comes back up: let the receivers know.
    cancelHeld(std::vector<int>(held_.begin(), held_.end()));
    if (app_) {
        app_->applicationDidEnterBackground();
    }
}

void HeadlessHost::enterForeground() {
    if (!background_) {
        return;
    }
    background_ = false;
    if (app_) {
        app_->applicationWillEnterForeground();
    }
}

void HeadlessHost::touchDown(Point p, int finger) {
    deliver({0.0, InputEvent::Kind::Down, p, finger});
}

void HeadlessHost::touchMove(Point p, int finger) {
    deliver({0.0, InputEvent::Kind::Move, p, finger});
}

void HeadlessHost::touchUp(Point p, int finger) {
    deliver({0.0, InputEvent::Kind::Up, p, finger});
}

void HeadlessHost::touchCancel(int finger) {
    if (!background_) {
        cancelHeld({finger});
    }
}

// erase() tells whether a finger was down, so unknown or repeated ids add nothing. held_ is up to
// date before the receivers run. Callers pass a separate list because the loop changes held_. The
// cancelled points carry a default position, not the last one.
void HeadlessHost::cancelHeld(const std::vector<int>& fingers) {
    std::vector<TouchPoint> cancelled;
    for (int finger : fingers) {
        if (held_.erase(finger) > 0) {
            cancelled.push_back({finger, Point()});
        }
    }
    if (!cancelled.empty()) {
        Director::shared().getTouchDispatcher().touchesCancelled(cancelled);
    }
}

// No frame passes between the two, so the director does not tick while the finger is down.
void HeadlessHost::tap(Point p, int finger) {
    touchDown(p, finger);
    touchUp(p, finger);
}

void HeadlessHost::key(Key k) {
    deliver({0.0, keyEventKind(k), {}, 0});
}

// Life-cycle events come before the background check; after it, a scripted Foreground could never
// bring the game back.
void HeadlessHost::deliver(const InputEvent& event) {
    if (event.kind == InputEvent::Kind::Kill) {
        // SIGKILL cannot be caught: the process ends here with no destructor, delegate call or
        // save.
        std::raise(SIGKILL);
    }
    if (event.kind == InputEvent::Kind::Background) {
        enterBackground();
        return;
    }
    if (event.kind == InputEvent::Kind::Foreground) {
        enterForeground();
        return;
    }
    if (background_) {
        return;
    }
    // Recorded before dispatch, so a receiver that sends the host to the background during a Down
    // gets this finger cancelled too.
    if (event.kind == InputEvent::Kind::Down) {
        held_.insert(event.finger);
    } else if (event.kind == InputEvent::Kind::Up) {
        held_.erase(event.finger);
    }
    dispatchInput(event);
}

Color4B HeadlessHost::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) {
        return {0, 0, 0, 0};
    }
    // SDL may queue draw commands; the flush brings them to the surface before its memory is read.
    SDL_RenderFlush(sdl_);
    // Surface rows count from the top: in a view 720 high, y = 0 reads row 719. The pitch is in
    // bytes, hence the step through Uint8 before the cast to pixels.
    const int row = height_ - 1 - y;
    const auto* p =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) + row * surface_->pitch) +
        x;
    Uint8 r, g, b, a;
    SDL_GetRGBA(*p, surface_->format, &r, &g, &b, &a);
    return {r, g, b, a};
}

bool HeadlessHost::saveScreenshot(const std::string& path) const {
    if (!surface_ || path.empty()) {
        return false;
    }
    SDL_RenderFlush(sdl_);
    return writePngFile(surface_, path);
}

int HeadlessHost::run(const HostOptions& options, const InputScript& script) {
    const double dt = options.fixedDt;
    int frames = options.frames;
    if (frames < 0) {
        double last = 0.0;
        // Screenshots may come in any order, so all are compared; the script's last event is taken
        // as its latest, which needs events sorted by time.
        for (const auto& shot : options.screenshots) {
            last = std::max(last, shot.time);
        }
        if (!script.events.empty()) {
            last = std::max(last, script.events.back().time);
        }
        // An event at `last` needs a frame that starts then, hence the + 1. With dt 0.25 and last
        // 1.0, frames start at 0, 0.25, 0.5, 0.75 and 1.0, so 5 are needed. The slack keeps a
        // quotient a hair above 4 from adding a sixth.
        const double needed = std::ceil(last / dt - kFrameTimeSlack) + 1.0;
        // Compared as a double first, because converting a value beyond int's range is undefined.
        frames = needed >= static_cast<double>(INT_MAX) ? INT_MAX : std::max(1, static_cast<int>(needed));
    }
    if (app_ && !app_->applicationDidFinishLaunching()) {
        std::fprintf(stderr, "the game did not launch\n");
        return 1;
    }
    std::vector<bool> taken(options.screenshots.size(), false);
    ScriptCursor cursor;
    int status = 0;
    int i = 0;
    for (; i < frames && !Director::shared().isEnded(); ++i) {
        // Computed from the index, not summed, so rounding errors do not pile up over a long run.
        const double start = static_cast<double>(i) * dt;
        while (const InputEvent* event = cursor.nextDue(script, start)) {
            deliver(*event);
        }
        stepFrame(static_cast<float>(dt));
        const double end = static_cast<double>(i + 1) * dt;
        for (size_t s = 0; s < options.screenshots.size(); ++s) {
            // With dt 0.25 a shot at 0.5 follows the second frame, which ends at 0.5. One frame
            // can serve several shots.
            if (!taken[s] && options.screenshots[s].time <= end + kFrameTimeSlack) {
                taken[s] = true;
                if (!saveScreenshot(options.screenshots[s].file)) {
                    std::fprintf(stderr, "could not write the screenshot %s: %s\n",
                                 options.screenshots[s].file.c_str(), describeFileError(errno).c_str());
                    status = 1;
                }
            }
        }
    }
    // Running out of frames is the end of the application, as closing the window is; a game that
    // ended the director itself has already done what quitting needs.
    if (i == frames && app_ && !Director::shared().isEnded()) {
        // The director is checked besides the count because the game may end it in the very last
        // frame, when i equals frames too.
        app_->applicationWillQuit();
    }
    // Also catches shots lost because the game ended the director early.
    for (size_t s = 0; s < options.screenshots.size(); ++s) {
        if (!taken[s]) {
            std::fprintf(stderr, "the screenshot at %.3f s lies beyond the last frame\n",
                         options.screenshots[s].time);
            status = 1;
        }
    }
    return status;
}

}  // namespace engine
