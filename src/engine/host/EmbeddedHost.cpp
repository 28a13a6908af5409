/*
 * Runs the game for a host that owns the window and the loop. The first usable surface creates the
 * view and launches the game; from then on frames, touches, keys and life cycle calls pass to that
 * view only while running() holds.
 */
#include "engine/host/EmbeddedHost.h"

#include <algorithm>
#include <cmath>

#include "engine/host/AppDelegate.h"
#include "engine/host/HeadlessHost.h"
#include "engine/scene/Director.h"

namespace engine {

EmbeddedHost::EmbeddedHost(AppDelegate& app) : app_(app) {}

EmbeddedHost::~EmbeddedHost() {
    // Members are destroyed after this body, so the view still exists while the director is taken
    // down.
    if (view_) {
        Director::destroy();
    }
}

EmbeddedHost::Surface EmbeddedHost::surfaceReady(int width, int height) {
    if (width < 1 || height < 1) {
        return Surface::Refused;
    }
    if (view_) {
        if (!running()) {
            return Surface::Refused;  // the game has ended: the activity is on its way out
        }
        surfaceWidth_ = static_cast<float>(width);
        surfaceHeight_ = static_cast<float>(height);
        return Surface::ContextRecreated;
    }
    // Held locally until it proves usable: after a failure view_ stays null, and a later surface
    // can try again.
    auto view = std::make_unique<HeadlessHost>(width, height, &app_);
    if (!view->ok()) {
        return Surface::Refused;
    }
    view_ = std::move(view);
    surfaceWidth_ = static_cast<float>(width);
    surfaceHeight_ = static_cast<float>(height);
    // A failed launch is undone in the destructor's order, director first, then view.
    if (!app_.applicationDidFinishLaunching()) {
        Director::destroy();
        view_.reset();
        return Surface::Refused;
    }
    return Surface::Launched;
}

bool EmbeddedHost::running() const {
    // The view is tested first, so the director is not touched before the launch.
    return view_ && !Director::shared().isEnded();
}

void EmbeddedHost::frame(double seconds) {
    if (!running()) {
        return;
    }
    // Written so that NaN fails the test and counts as no time.
    const double step = seconds > 0.0 ? std::min(seconds, kMaxStep) : 0.0;
    view_->stepFrame(static_cast<float>(step));
}

Point EmbeddedHost::toView(float x, float y) const {
    if (!view_) {
        return {};
    }
    const float width = static_cast<float>(view_->viewWidth());
    const float height = static_cast<float>(view_->viewHeight());
    // The smaller ratio makes the whole view fit. A 800 x 400 view on a 2000 x 1200 surface gets
    // scale 2.5, left 0 and top 100, so pixel (1000, 100) lands at (400, 400), the view's top
    // edge. Touches on the bars give positions outside the view.
    const float scale = std::min(surfaceWidth_ / width, surfaceHeight_ / height);
    const float left = (surfaceWidth_ - width * scale) / 2.f;
    const float top = (surfaceHeight_ - height * scale) / 2.f;
    return {(x - left) / scale, height - (y - top) / scale};
}

void EmbeddedHost::touchDown(int id, float x, float y) {
    if (running() && std::isfinite(x) && std::isfinite(y)) {
        view_->touchDown(toView(x, y), id);
    }
}

void EmbeddedHost::touchMove(int id, float x, float y) {
    if (running() && std::isfinite(x) && std::isfinite(y)) {
        view_->touchMove(toView(x, y), id);
    }
}

void EmbeddedHost::touchUp(int id, float x, float y) {
    if (running() && std::isfinite(x) && std::isfinite(y)) {
        view_->touchUp(toView(x, y), id);
    }
}

void EmbeddedHost::touchCancel(int id) {
    if (running()) {
        view_->touchCancel(id);
    }
}

void EmbeddedHost::key(Key key) {
    if (running()) {
        view_->key(key);
    }
}

void EmbeddedHost::enterBackground() {
    if (running()) {
        view_->enterBackground();
    }
}

void EmbeddedHost::enterForeground() {
    if (running()) {
        view_->enterForeground();
    }
}

bool EmbeddedHost::inBackground() const {
    return view_ && view_->inBackground();
}

}  // namespace engine
