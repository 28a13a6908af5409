/*
 * Turns the command line into a SimOptions and answers what the chosen mode means for a game:
 * first level, last level and difficulty. ParseSimOptions reads the arguments one by one into a
 * local copy, then checks the combinations that depend on several of them, and hands the copy over
 * only when everything fits. ModeName and BotName are the way back from the enums to the words of
 * the command line, used in error texts and in the rerun command of a violation.
 */
#include "SimOptions.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "SimStats.h"
#include "engine/core/OptionHelp.h"
#include "rules/LevelBands.h"

namespace {

// Only the help text comes from this table. An option also needs its branch in ParseSimOptions and
// its place in the synopsis in SimUsage; the three lists are kept in step by hand.
constexpr engine::OptionHelp kSimOptions[] = {
    {"--games N", "Play N games (default 100)."},
    {"--seed S", "Game g plays from seed S + g (default 1)."},
    {"--mode easy|normal|hard", "The difficulty the games are played in (default normal)."},
    {"--level L", "Start every game at level L of the mode instead of its first level."},
    {"--bot greedy|random|hint",
     "The player: greedy takes the swap that gives the most mana, random any "
     "possible swap, hint the first swap of the game's own hint (default greedy)."},
    {"--items", "Take items into the stages and use them (greedy bot only)."},
    {"--jobs J", "Share the games among J worker processes (1 to 64); the figures do not depend on J."},
    {"--check",
     "Check the board, queue and counter invariants and a save and load round trip at every "
     "turn end; a violation exits 1 with the command line that replays it."},
    {"--json", "Print one JSON object instead of the table."},
    {"--report DIR",
     "Play every mode and bot (those named by --mode and --bot; with --items the greedy bot once more "
     "with items) and write the balancing report into DIR: index.html with its charts, the charts as "
     "PNG files and report-data.txt with their numbers."},
    {"--compare DIR_A DIR_B",
     "With --report OUT: draw the curves of the reports in DIR_A and DIR_B on the same axes into OUT "
     "instead of playing."},
    {"--quiet", "No progress bar on standard error (it shows only when standard error is a terminal)."},
    {"--help", "Print this help and exit."},
    {"--version", "Print the version and exit."},
};

}  // namespace

// The text is built on the first call and kept, so the returned reference stays valid for the rest
// of the run.
const std::string& SimUsage() {
    static const std::string text = engine::usageText(
        "stonewright-sim",
        "[--games N] [--seed S] [--mode easy|normal|hard] [--level L]\n"
        "                       [--bot greedy|random|hint] [--items] [--jobs J] [--check] [--json]\n"
        "                       [--report DIR] [--compare DIR_A DIR_B] [--quiet] [--help] [--version]",
        kSimOptions);
    return text;
}

namespace {

constexpr int kMaxJobs = 64;
constexpr int64_t kMaxGames = 1'000'000'000;

// A whole decimal number within [lo, hi]; nothing else may follow it.
bool ParseNumber(const char* text, int64_t lo, int64_t hi, int64_t& out) {
    // strtoull would accept a sign and skip a leading space; it even turns "-1" into the largest
    // unsigned value. These are refused before it is called.
    if (text == nullptr || *text == '\0' || *text == '-' || *text == '+' || *text == ' ') {
        return false;
    }
    // strtoull reports overflow only through errno and does not clear it on success, so an old
    // error has to be removed first.
    errno = 0;
    char* end = nullptr;
    const unsigned long long v = std::strtoull(text, &end, 10);
    // end == text means no digit was read, and a character left at end means trailing text, as in
    // "12x". The upper bound is tested before the lower one, so that v fits a signed number when
    // it is cast; hi must therefore not be negative.
    if (errno != 0 || end == text || *end != '\0' || v > static_cast<unsigned long long>(hi) ||
        static_cast<long long>(v) < lo) {
        return false;
    }
    out = static_cast<int64_t>(v);
    return true;
}

// Hard continues the numbering where normal ends, while easy and normal share the levels 1 to
// kNormalLastLevel.
int ModeFirstLevel(SimMode mode) {
    return mode == SimMode::Hard ? kNormalLastLevel + 1 : 1;
}
int ModeLastLevel(SimMode mode) {
    return mode == SimMode::Hard ? kSimMaxLevel : kNormalLastLevel;
}

// The combinations a report or a comparison refuses, because they would leave out or ignore something.
bool CheckReportOptions(const SimOptions& parsed, std::string& error) {
    const bool report = !parsed.reportDir.empty();
    // The parser sets compareA and compareB together and refuses empty names, so testing one of
    // them is enough.
    if (!parsed.compareA.empty()) {
        if (!report) {
            error = "--compare needs --report OUT for the comparison page";
        } else if (parsed.json || parsed.check) {
            error = "--compare plays no games: it takes no --json or --check";
        }
        // The verdict is read from error itself, so error must be empty when this function is
        // called.
        return error.empty();
    }
    if (report && parsed.json) {
        // A level belongs to the range of one mode, but a report without --mode covers all of
        // them.
        error = "--report and --json do not go together";
    } else if (report && parsed.level != 0 && !parsed.modeGiven) {
        error = "--report with --level needs --mode";
    }
    return error.empty();
}

}  // namespace

// Later arguments overwrite earlier ones, so with "--jobs 2 --jobs 4" the 4 counts. The first
// error ends the reading and leaves options as the caller passed it. The caller has to pass error
// empty, because the last check reads its verdict from it.
bool ParseSimOptions(int argc, const char* const* argv, SimOptions& options, std::string& error) {
    SimOptions parsed;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument and moves i past it, so the loop does not read the value as an
        // option. arg is a copy and still names the option for the error text.
        auto value = [&](const char*& out) {
            if (i + 1 >= argc) {
                error = "missing value for " + arg;
                return false;
            }
            out = argv[++i];
            return true;
        };
        // Reads a value and checks it against lo and hi, both inclusive. On failure error is
        // already filled, so the branches below only return false.
        auto number = [&](int64_t lo, int64_t hi, int64_t& out) {
            const char* text = nullptr;
            if (!value(text)) {
                return false;
            }
            if (!ParseNumber(text, lo, hi, out)) {
                error = "bad value for " + arg + ": '" + text + "' (expected " + std::to_string(lo) + ".." +
                        std::to_string(hi) + ")";
                return false;
            }
            return true;
        };
        int64_t n = 0;
        const char* text = nullptr;
        if (arg == "--games") {
            if (!number(1, kMaxGames, n)) {
                return false;
            }
            parsed.games = n;
        } else if (arg == "--seed") {
            if (!number(0, UINT32_MAX, n)) {
                return false;
            }
            parsed.seed = static_cast<uint32_t>(n);
        } else if (arg == "--level") {
            // 0 is refused here because SimOptions keeps it for "no level given".
            if (!number(1, kSimMaxLevel, n)) {
                return false;
            }
            parsed.level = static_cast<int>(n);
        } else if (arg == "--jobs") {
            if (!number(1, kMaxJobs, n)) {
                return false;
            }
            parsed.jobs = static_cast<int>(n);
        } else if (arg == "--mode") {
            if (!value(text)) {
                return false;
            }
            // Remembered separately, because "--mode normal" leaves the same mode as the default,
            // yet it narrows a report to that mode.
            parsed.modeGiven = true;
            if (std::strcmp(text, "easy") == 0) {
                parsed.mode = SimMode::Easy;
            } else if (std::strcmp(text, "normal") == 0) {
                parsed.mode = SimMode::Normal;
            } else if (std::strcmp(text, "hard") == 0) {
                parsed.mode = SimMode::Hard;
            } else {
                error = std::string("bad value for --mode: '") + text + "' (expected easy, normal or hard)";
                return false;
            }
        } else if (arg == "--bot") {
            if (!value(text)) {
                return false;
            }
            // Noted for the same reason: greedy is also the default bot.
            parsed.botGiven = true;
            if (std::strcmp(text, "greedy") == 0) {
                parsed.bot = SimBot::Greedy;
            } else if (std::strcmp(text, "random") == 0) {
                parsed.bot = SimBot::Random;
            } else if (std::strcmp(text, "hint") == 0) {
                parsed.bot = SimBot::Hint;
            } else {
                error = std::string("bad value for --bot: '") + text + "' (expected greedy, random or hint)";
                return false;
            }
        } else if (arg == "--items") {
            parsed.items = true;
        } else if (arg == "--check") {
            parsed.check = true;
        } else if (arg == "--json") {
            parsed.json = true;
        } else if (arg == "--quiet") {
            parsed.quiet = true;
        } else if (arg == "--report") {
            if (!value(text)) {
                return false;
            }
            if (*text == '\0') {
                error = "--report needs a folder";
                return false;
            }
            parsed.reportDir = text;
        } else if (arg == "--compare") {
            const char* other = nullptr;
            // The two names are read in order, and a missing first one stops before the second is
            // tried.
            if (!value(text) || !value(other)) {
                return false;
            }
            if (*text == '\0' || *other == '\0') {
                error = "--compare needs two report folders";
                return false;
            }
            parsed.compareA = text;
            parsed.compareB = other;
        } else if (arg == "--help" || arg == "-h") {
            // Only sets a flag. The remaining arguments are still read, so an unknown one after
            // --help fails all the same.
            parsed.help = true;
        } else if (arg == "--version") {
            parsed.version = true;
        } else {
            error = "unknown argument '" + arg + "'";
            return false;
        }
    }
    // Has to wait until all arguments are read, because --mode may follow --level. For example,
    // --level 1 fits easy and normal but is refused with --mode hard.
    if (parsed.level != 0 &&
        (parsed.level < ModeFirstLevel(parsed.mode) || parsed.level > ModeLastLevel(parsed.mode))) {
        error = "--level " + std::to_string(parsed.level) + " is outside the " + ModeName(parsed.mode) +
                " levels " + std::to_string(ModeFirstLevel(parsed.mode)) + ".." +
                std::to_string(ModeLastLevel(parsed.mode));
        return false;
    }
    // The default bot is greedy, so --items passes on its own and fails only together with another
    // bot.
    if (parsed.items && parsed.bot != SimBot::Greedy) {
        error = "--items needs --bot greedy";
        return false;
    }
    if (!CheckReportOptions(parsed, error)) {
        return false;
    }
    // The only place that writes to the caller's options, reached after every check has passed.
    options = parsed;
    return true;
}

// Relies on ParseSimOptions having checked the level against the mode; it is not checked again
// here.
int StartLevel(const SimOptions& options) {
    return options.level != 0 ? options.level : ModeFirstLevel(options.mode);
}

int LastLevel(const SimOptions& options) {
    return ModeLastLevel(options.mode);
}

// Hard shares 0 with normal, so the two differ only in the levels they play.
int Difficulty(const SimOptions& options) {
    return options.mode == SimMode::Easy ? 1 : 0;
}

const char* ModeName(SimMode mode) {
    switch (mode) {
        case SimMode::Easy:
            return "easy";
        case SimMode::Normal:
            return "normal";
        case SimMode::Hard:
            return "hard";
    }
    // Reached only for a value outside the enumerators; it falls back to the default mode.
    return "normal";
}

const char* BotName(SimBot bot) {
    switch (bot) {
        case SimBot::Greedy:
            return "greedy";
        case SimBot::Random:
            return "random";
        case SimBot::Hint:
            return "hint";
    }
    return "greedy";
}
