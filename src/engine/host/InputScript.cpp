#include "engine/host/InputScript.h"

#include "engine/scene/Director.h"

namespace engine {

const InputEvent* ScriptCursor::nextDue(const InputScript& script, double frameStart) {
    if (next_ < script.events.size() && script.events[next_].time <= frameStart + kFrameTimeSlack) {
        return &script.events[next_++];
    }
    return nullptr;
}

void dispatchInput(const InputEvent& event) {
    Director& d = Director::shared();
    const auto touch = [&](void (TouchDispatcher::*phase)(const std::vector<TouchPoint>&)) {
        (d.getTouchDispatcher().*phase)({TouchPoint{event.finger, d.convertToUI(event.point)}});
    };
    switch (event.kind) {
        case InputEvent::Kind::Down:
            touch(&TouchDispatcher::touchesBegan);
            break;
        case InputEvent::Kind::Move:
            touch(&TouchDispatcher::touchesMoved);
            break;
        case InputEvent::Kind::Up:
            touch(&TouchDispatcher::touchesEnded);
            break;
        case InputEvent::Kind::KeyBack:
            d.getKeyDispatcher().dispatchKey(Key::Back);
            break;
        case InputEvent::Kind::KeyMenu:
            d.getKeyDispatcher().dispatchKey(Key::Menu);
            break;
        case InputEvent::Kind::Background:
        case InputEvent::Kind::Foreground:
            break;
    }
}

}  // namespace engine
