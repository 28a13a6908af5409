/*
 * Turns the command line into a HostOptions value and limits how long a run without a frame count
 * may last. parse() walks the arguments once, left to right, and stops at the first bad one with
 * the reason in `error`; number texts go through two strict helpers before their range is checked.
 * checkRunLength() works on the parsed result and gets the last script event's time from its
 * caller, since parse() only stores the script's file name.
 */
#include "engine/host/HostOptions.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace engine {
namespace {

// The whole text must be one finite number. from_chars() skips no leading spaces, takes no plus
// sign and ignores the locale; the pointer check refuses a tail, as in "1.5s", and isfinite()
// refuses "inf" and "nan", which from_chars() accepts.
bool parseDouble(std::string_view text, double& out) {
    const auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size() && std::isfinite(out);
}

// A number too large for Int is an error, not a wrapped value: 3000000000 fails for a 32-bit int.
template <class Int>
bool parseInt(std::string_view text, Int& out) {
    const auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

}  // namespace

bool HostOptions::parse(int argc, const char* const* argv, HostOptions& out, std::string& error) {
    // Clears what an earlier parse left. After a failure `out` holds the options read up to the
    // bad one, so it is not a usable result.
    out = {};
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Moves the loop's own index, so the value is not read again as an option. It takes the
        // next argument whatever it looks like: "--mode --daily" sets the mode to "--daily" and
        // leaves daily off.
        auto value = [&](std::string_view& v) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--help") {
            out.help = true;
        } else if (arg == "--version") {
            out.version = true;
        } else if (arg == "--low-textures") {
            out.lowTextures = true;
        } else if (arg == "--continue") {
            out.continueGame = true;
        } else if (arg == "--daily") {
            out.daily = true;
        } else if (arg == "--start-level") {
            if (!value(v)) {
                return false;
            }
            // The range keeps a given value apart from -1, which means not given.
            if (!parseInt(v, out.startLevel) || out.startLevel < 1) {
                error = "--start-level needs a whole number, 1 or more";
                return false;
            }
        } else if (arg == "--lesson") {
            if (!value(v)) {
                return false;
            }
            if (!parseInt(v, out.lesson) || out.lesson < 0) {
                error = "--lesson needs a whole number, 0 or more";
                return false;
            }
        } else if (arg == "--clock") {
            if (!value(v)) {
                return false;
            }
            // The field is a long long, so the upper limit fits and larger numbers reach the
            // comparison.
            if (!parseInt(v, out.clock) || out.clock < 0 || out.clock > 4294967295LL) {
                error = "--clock needs whole seconds from 0 to 4294967295";
                return false;
            }
        } else if (arg == "--frames") {
            if (!value(v)) {
                return false;
            }
            // Zero is a valid count, but a negative one would read as "not given" in run() and
            // checkRunLength().
            if (!parseInt(v, out.frames) || out.frames < 0) {
                error = "--frames needs a whole number of frames, 0 or more";
                return false;
            }
        } else if (arg == "--fixed-dt") {
            if (!value(v)) {
                return false;
            }
            // Zero must be refused: HeadlessHost::run() divides by this step.
            if (!parseDouble(v, out.fixedDt) || out.fixedDt <= 0.0 || out.fixedDt > 1.0) {
                error = "--fixed-dt needs seconds above 0 and at most 1";
                return false;
            }
            // Tells an explicit 1/60 from the default, which the value alone cannot.
            out.fixedDtGiven = true;
        } else if (arg == "--screenshot-at") {
            if (!value(v)) {
                return false;
            }
            // Splits at the first colon, so the file name may hold more: "1.0:a:b.png" gives 1.0
            // and "a:b.png". A colon at the very end means no file name and is refused.
            const size_t colon = v.find(':');
            Screenshot shot;
            if (colon == std::string_view::npos || !parseDouble(v.substr(0, colon), shot.time) ||
                shot.time < 0.0 || colon + 1 == v.size()) {
                error = "--screenshot-at needs TIME:FILE, e.g. 1.0:shot.png";
                return false;
            }
            shot.file = std::string(v.substr(colon + 1));
            out.screenshots.push_back(std::move(shot));
        } else if (arg == "--script" || arg == "--record" || arg == "--data-dir" || arg == "--lang" ||
                   arg == "--assets" || arg == "--mode" || arg == "--trace" || arg == "--date") {
            if (!value(v)) {
                return false;
            }
            // The last branch stands for --assets, so an option added to the condition above but
            // not here would overwrite assetsDir.
            std::string& target = arg == "--script"     ? out.scriptFile
                                  : arg == "--record"   ? out.recordFile
                                  : arg == "--data-dir" ? out.dataDir
                                  : arg == "--lang"     ? out.lang
                                  : arg == "--mode"     ? out.mode
                                  : arg == "--trace"    ? out.traceFile
                                  : arg == "--date"     ? out.date
                                                        : out.assetsDir;
            target = std::string(v);
            // Checks only for two letters, not for a known language, and keeps their case. The
            // casts are needed because isalpha() is undefined for negative char values.
            if (arg == "--lang" && (v.size() != 2 || !std::isalpha(static_cast<unsigned char>(v[0])) ||
                                    !std::isalpha(static_cast<unsigned char>(v[1])))) {
                error = "--lang needs a two-letter language code";
                return false;
            }
        } else {
            error = "unknown option " + std::string(arg);
            return false;
        }
    }
    return true;
}

// Any given --frames, even 0, skips the check.
bool HostOptions::checkRunLength(double lastScriptEventTime, std::string& error) const {
    if (frames >= 0) {
        return true;
    }
    const auto refuse = [&](const char* what, double time) {
        char line[160];
        // A time such as 1e300 prints some 300 digits; snprintf() cuts the text to the buffer and
        // still terminates it.
        std::snprintf(line, sizeof line,
                      "%s at %.3f s lies more than a day of game time in; give --frames to run that long",
                      what, time);
        error = line;
        return false;
    };
    for (const Screenshot& shot : screenshots) {
        // Exactly 86400 s still passes; only more is refused.
        if (shot.time > kMaxRunSecondsUnasked) {
            return refuse("the screenshot", shot.time);
        }
    }
    if (lastScriptEventTime > kMaxRunSecondsUnasked) {
        return refuse("the script's last event", lastScriptEventTime);
    }
    return true;
}

}  // namespace engine
