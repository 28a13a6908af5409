/*
 * Doles out script events as their time comes and passes input on to the running director. A
 * cursor gives one due event per call, so a frame asks again until it gets nullptr. dispatchInput
 * first consults the single global tap, which can stop an event; dispatchInputUntapped goes
 * straight to the dispatchers.
 */
#include "engine/host/InputScript.h"

#include <limits>

#include "engine/scene/Director.h"

namespace engine {

const InputEvent* ScriptCursor::nextDue(const InputScript& script, double frameStart) {
    // Only the front event is tested, so a script must be in time order; an event at 1.0 is
    // already due at 0.9999995.
    if (next_ < script.events.size() && script.events[next_].time <= frameStart + kFrameTimeSlack) {
        return &script.events[next_++];
    }
    return nullptr;
}

double ScriptCursor::nextTime(const InputScript& script) const {
    return next_ < script.events.size() ? script.events[next_].time : std::numeric_limits<double>::infinity();
}

InputEvent::Kind keyEventKind(Key key) {
    // Needs the key kinds to run on from KeyBack in Key's own order; dispatchInputUntapped
    // subtracts the same base.
    return static_cast<InputEvent::Kind>(static_cast<int>(InputEvent::Kind::KeyBack) + static_cast<int>(key));
}

namespace {
std::function<bool(const InputEvent&)> g_tap;
}  // namespace

void setInputTap(std::function<bool(const InputEvent&)> tap) {
    g_tap = std::move(tap);
}

void dispatchInput(const InputEvent& event) {
    if (g_tap) {
        // A copy: the tap may replace itself.
        const std::function<bool(const InputEvent&)> tap = g_tap;
        if (!tap(event)) {
            return;
        }
    }
    dispatchInputUntapped(event);
}

void dispatchInputUntapped(const InputEvent& event) {
    Director& d = Director::shared();
    const auto touch = [&](void (TouchDispatcher::*phase)(const std::vector<TouchPoint>&)) {
        (d.getTouchDispatcher().*phase)({TouchPoint{event.finger, d.convertToUI(event.point)}});
    };
    if (event.isKey()) {
        d.getKeyDispatcher().dispatchKey(
            static_cast<Key>(static_cast<int>(event.kind) - static_cast<int>(InputEvent::Kind::KeyBack)));
        return;
    }
    switch (event.kind) {
        case InputEvent::Kind::Down:
            // Key receivers learn of the pointer before the touch itself is handed out.
            d.getKeyDispatcher().dispatchPointerUsed();
            touch(&TouchDispatcher::touchesBegan);
            break;
        case InputEvent::Kind::Move:
            touch(&TouchDispatcher::touchesMoved);
            break;
        case InputEvent::Kind::Up:
            touch(&TouchDispatcher::touchesEnded);
            break;
        case InputEvent::Kind::Hover:
            d.getKeyDispatcher().dispatchHover(event.point);
            break;
        default:
            break;  // the life-cycle kinds belong to the host
    }
}

}  // namespace engine
