#pragma once

#include <string>
#include <vector>

namespace engine {

// Command-line options of the game's hosts (headless and windowed):
//   --headless               draw off screen, no window
//   --frames N               stop after N frames (headless default: until the last scripted
//                            event and screenshot are done, at least one frame)
//   --fixed-dt S             seconds per frame (default 1/60); in the window every frame then
//                            steps the game by exactly S, paced at one frame per S, so a script
//                            plays as it does headless
//   --script FILE            timed touches and keys (see InputScript.h)
//   --record FILE            write the session's input as such a script when the run ends
//   --screenshot-at T:FILE   write a PNG of the view at T seconds; may be repeated
//   --data-dir DIR           the writable directory
//   --lang xx                the language, as a two-letter code
//   --low-textures           the 320 × 480 view at scale 1.0 (default 480 × 720 at scale 1.5)
//   --assets DIR             the asset folder (default: "assets" beside the executable)
// and the application's own start options, read here as plain values for the game to interpret:
//   --start-level N          a whole number, 1 or more
//   --mode WORD              any word
//   --continue               a switch
//   --lesson N               a whole number, 0 or more
//   --clock T                a whole number of seconds, 0 .. 4294967295
//   --trace FILE             a file name
//   --daily                  a switch
//   --date TEXT              any text
//   --help, --version        the application prints its usage or its version and ends
struct HostOptions {
    struct Screenshot {
        double time = 0.0;
        std::string file;
    };

    bool headless = false;
    int frames = -1;  // -1: not given
    double fixedDt = 1.0 / 60.0;
    bool fixedDtGiven = false;
    std::string scriptFile;
    std::string recordFile;
    std::vector<Screenshot> screenshots;
    std::string dataDir;
    std::string lang;
    bool lowTextures = false;
    std::string assetsDir;
    int startLevel = -1;  // -1: not given
    int lesson = -1;      // -1: not given
    std::string mode;
    bool continueGame = false;
    long long clock = -1;  // -1: not given
    std::string traceFile;
    bool daily = false;
    std::string date;
    bool help = false;
    bool version = false;

    int viewWidth() const { return lowTextures ? 320 : 480; }
    int viewHeight() const { return lowTextures ? 480 : 720; }
    float scale() const { return lowTextures ? 1.0f : 1.5f; }

    // Reads argv[1..]; false with a one-line reason on an unknown option or a bad value.
    static bool parse(int argc, const char* const* argv, HostOptions& out, std::string& error);

    // Without --frames a run lasts until its last screenshot or script event. One more than a day of
    // game time in is taken for a slip (1000000 for 1.000000) and refused: false with a one-line
    // reason. --frames asks for a run of any length explicitly.
    static constexpr double kMaxRunSecondsUnasked = 24.0 * 60.0 * 60.0;
    bool checkRunLength(double lastScriptEventTime, std::string& error) const;
};

}  // namespace engine
