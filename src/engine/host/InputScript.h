#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

// Timed input for the headless host, one event per line:
//
//   # a comment; blank lines are ignored
//   0.50 down 160 240      finger 0 touches the view at (160, 240)
//   0.55 move 170 240      ... moves there
//   0.60 up 170 240        ... lifts there
//   0.70 down 40 40 1      a trailing number picks another finger (0 .. 9)
//   1.00 key back          the back key (also: key menu)
//
// Times are seconds from the start, in non-decreasing order; an event is delivered at the first
// frame whose start time has reached it. Points are view pixels with the origin at the bottom left,
// y up, like every engine coordinate.
struct InputEvent {
    enum class Kind { Down, Move, Up, KeyBack, KeyMenu };
    double time = 0.0;
    Kind kind = Kind::Down;
    Point point;
    int finger = 0;
};

struct InputScript {
    std::vector<InputEvent> events;

    // False with "line N: reason" in `error` on the first line that does not read.
    static bool parse(std::string_view text, InputScript& out, std::string& error);
};

}  // namespace engine
