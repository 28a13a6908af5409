#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

// Timed input for both hosts (headless and windowed), one event per line:
//
//   # a comment; blank lines are ignored
//   0.50 down 160 240      finger 0 touches the view at (160, 240)
//   0.55 move 170 240      ... moves there
//   0.60 up 170 240        ... lifts there
//   0.70 down 40 40 1      a trailing number picks another finger (0 .. 9)
//   1.00 key back          the back key (also: key menu)
//   1.10 key left          a direction key: up, down, left, right, up-left, up-right, down-left,
//                          down-right; and key select, key hint, key pause
//   2.00 background        the application goes to the background (minimised)
//   3.00 foreground        ... and comes back
//   4.00 kill              the process kills itself (SIGKILL), as a crash or a power button would:
//                          a test facility for what the saves leave behind
//
// A recorded session also names, once each and before its first event, what it needs to play back
// the same: "version 0.1" (the game version that recorded it), "clock 1000" (the seed clock, whole
// seconds) and "step 0.0166666667" (the seconds of every frame).
//
// Times are seconds of host frames from the start (frames in the background count too), in
// non-decreasing order; an event is delivered at the first frame whose start time has reached it.
// Points are view pixels with the origin at the bottom left, y up, like every engine coordinate.
// The reader takes bytes and gives plain data, without SDL, so the fuzz build links it on its own.
struct InputEvent {
    // The key kinds run in the order of the engine's keys (KeyBack first), so a key is KeyBack plus
    // its number.
    enum class Kind {
        Down,
        Move,
        Up,
        KeyBack,
        KeyMenu,
        KeyUp,
        KeyDown,
        KeyLeft,
        KeyRight,
        KeyUpLeft,
        KeyUpRight,
        KeyDownLeft,
        KeyDownRight,
        KeySelect,
        KeyHint,
        KeyPause,
        KeyEscape,
        Background,
        Foreground,
        Hover,  // the mouse moved with no button down (it shows where a button would be pressed)
        Kill
    };
    bool isKey() const { return kind >= Kind::KeyBack && kind <= Kind::KeyEscape; }
    double time = 0.0;
    Kind kind = Kind::Down;
    Point point;
    int finger = 0;
};

struct InputScript {
    std::vector<InputEvent> events;
    std::string version;   // empty: not named
    long long clock = -1;  // -1: not named
    double step = 0.0;     // 0: not named

    // The text of the script, header lines first, that parse reads back to the same script: times
    // and points are written with every digit they need.
    static std::string serialize(const InputScript& script);

    // False with "line N: reason" in `error` on the first line that does not read.
    static bool parse(std::string_view text, InputScript& out, std::string& error);
    // Reads and parses a script file; false with "cannot read the script FILE" or
    // "FILE, line N: reason" in `error`.
    static bool load(const std::string& file, InputScript& out, std::string& error);
};

}  // namespace engine
