#pragma once

#include <cstddef>
#include <functional>

#include "engine/render/formats/InputScriptFile.h"
#include "engine/scene/KeyDispatcher.h"

namespace engine {

// Frame times meant to coincide with an event or screenshot time (1/60 s steps adding up to 1.0 s)
// may miss it in binary by a rounding error; this much is treated as equal by both hosts.
inline constexpr double kFrameTimeSlack = 1e-6;

// Where a host stands in its script: each frame takes the events due at its start, in order.
class ScriptCursor {
public:
    // The next event due at a frame that starts at `frameStart` seconds, or nullptr.
    const InputEvent* nextDue(const InputScript& script, double frameStart);
    // The time of the next event not yet taken; infinity when none is left.
    double nextTime(const InputScript& script) const;

private:
    size_t next_ = 0;
};

// The script's event kind of a key.
InputEvent::Kind keyEventKind(Key key);

// Hands a touch or key event to the running director's dispatchers, as the hosts do with real
// input (a finger going down also tells the key receivers that the pointer is in use); the
// life-cycle kinds belong to the host and are ignored here.
void dispatchInput(const InputEvent& event);

// Sees every touch and key dispatchInput is handed, before the dispatchers, with the time left 0:
// it may keep the event (a recording) and returns false to hold it back (the player's own input
// while a recording plays). Empty: every event goes through.
void setInputTap(std::function<bool(const InputEvent&)> tap);
// dispatchInput past the tap: the input a recording plays back.
void dispatchInputUntapped(const InputEvent& event);

}  // namespace engine
