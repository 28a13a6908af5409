#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

// Frame times meant to coincide with an event or screenshot time (1/60 s steps adding up to 1.0 s)
// may miss it in binary by a rounding error; this much is treated as equal by both hosts.
inline constexpr double kFrameTimeSlack = 1e-6;

// Timed input for both hosts (headless and windowed), one event per line:
//
//   # a comment; blank lines are ignored
//   0.50 down 160 240      finger 0 touches the view at (160, 240)
//   0.55 move 170 240      ... moves there
//   0.60 up 170 240        ... lifts there
//   0.70 down 40 40 1      a trailing number picks another finger (0 .. 9)
//   1.00 key back          the back key (also: key menu)
//   2.00 background        the application goes to the background (minimised)
//   3.00 foreground        ... and comes back
//
// Times are seconds of host frames from the start (frames in the background count too), in
// non-decreasing order; an event is delivered at the first frame whose start time has reached it.
// Points are view pixels with the origin at the bottom left, y up, like every engine coordinate.
struct InputEvent {
    enum class Kind { Down, Move, Up, KeyBack, KeyMenu, Background, Foreground };
    double time = 0.0;
    Kind kind = Kind::Down;
    Point point;
    int finger = 0;
};

struct InputScript {
    std::vector<InputEvent> events;

    // False with "line N: reason" in `error` on the first line that does not read.
    static bool parse(std::string_view text, InputScript& out, std::string& error);
    // Reads and parses a script file; false with "cannot read the script FILE" or
    // "FILE, line N: reason" in `error`.
    static bool load(const std::string& file, InputScript& out, std::string& error);
};

// Where a host stands in its script: each frame takes the events due at its start, in order.
class ScriptCursor {
public:
    // The next event due at a frame that starts at `frameStart` seconds, or nullptr.
    const InputEvent* nextDue(const InputScript& script, double frameStart);

private:
    size_t next_ = 0;
};

// Hands a touch or key event to the running director's dispatchers, as the hosts do with real
// input; the life-cycle kinds belong to the host and are ignored here.
void dispatchInput(const InputEvent& event);

}  // namespace engine
