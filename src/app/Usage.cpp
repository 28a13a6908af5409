/*
 * Holds the command line's help as constant text and joins it into one string. kSynopsis shows
 * which options go together, kOptions explains them one at a time, and gameUsage hands both to
 * engine::usageText. main prints the result on standard output for --help, and on standard error
 * after the reason when it rejects the options.
 */
#include "Usage.h"

#include "engine/core/OptionHelp.h"

namespace {

// Adjacent literals join into one string, so a line of the help ends only at a newline escape, not
// where a literal ends. The bars separate the starts that stageStartFromOptions refuses to mix: a
// level with its mode, --continue, --lesson and --daily.
constexpr const char* kSynopsis =
    "[--headless] [--frames N] [--fixed-dt S] [--script FILE] [--record FILE]\n"
    "                   [--screenshot-at T:FILE]... [--data-dir DIR] [--lang xx] [--low-textures]\n"
    "                   [--assets DIR] [--start-level L [--mode easy|normal|hard] | --continue | --lesson N "
    "|\n"
    "                    --daily [--date YYYY-MM-DD]] [--clock T] [--trace FILE] [--help] [--version]";

// Pairs each option, as typed, with its description. The limits are plain text, so a change to the
// level or lesson range in stageStartFromOptions has to be repeated here and in its error
// messages.
constexpr engine::OptionHelp kOptions[] = {
    {"--headless", "Draw off screen with the software renderer at a fixed time step, without a window."},
    {"--frames N",
     "Stop after N frames. Headless, the run otherwise lasts until the last screenshot or "
     "script event."},
    {"--fixed-dt S",
     "Step every frame by S seconds (default 1/60). In the window the frames are then "
     "paced at one per S, so a script plays as it does headless."},
    {"--script FILE", "Play the timed touches and keys of FILE, an input script or a recording."},
    {"--record FILE", "Write the session's input to FILE as an input script when the run ends."},
    {"--screenshot-at T:FILE",
     "Write a PNG of the view after the first frame ending at or after T "
     "seconds. May be repeated."},
    {"--data-dir DIR",
     "Keep the settings, the progress and the saved game in DIR (default "
     "$XDG_DATA_HOME/stonewright, else ~/.local/share/stonewright)."},
    {"--lang xx", "Show the texts in the language of the two-letter code xx (default from LANG)."},
    {"--low-textures", "Use the 320 x 480 view with the low-resolution pictures (default 480 x 720)."},
    {"--assets DIR", "Load the assets from DIR instead of those installed with the game."},
    {"--start-level L",
     "Go straight into a new stage of level L after the start-up scene: levels 1 to "
     "99 of normal play, those above 50 being the hard ones."},
    {"--mode easy|normal|hard",
     "The difficulty of --start-level: easy levels 1 to 50, or hard levels "
     "counted from 51."},
    {"--continue", "Resume the saved game, or start the current level of the saved difficulty anew."},
    {"--lesson N", "Start tutorial lesson N (0 to 5)."},
    {"--daily",
     "Play the daily stage, the same for every player: the level and board of the date's "
     "daily rule, without items. Its result is kept in the daily records, not the progress."},
    {"--date YYYY-MM-DD", "The date of --daily (default: the UTC date of --clock, else today's)."},
    {"--clock T",
     "Take every seed the game takes from the clock as T seconds, so that a run can be "
     "repeated exactly."},
    {"--trace FILE",
     "Write every logic message the game screen handles, and the board after each turn, "
     "to FILE."},
    {"--help", "Print this help and exit."},
    {"--version", "Print the version and exit."},
};

}  // namespace

const std::string& gameUsage() {
    // Built once, on the first call; later calls return the same string, so the reference stays
    // valid after the call.
    static const std::string text = engine::usageText("stonewright", kSynopsis, kOptions);
    return text;
}
