/*
 * Reads and writes a line-based text form of timed input events. load() fetches a file and hands
 * it to parse(), which splits each line into words and gives header lines to header(); an event
 * line starts with a time, followed by its kind. serialize() writes the same grammar, headers
 * first, since parse() refuses them after an event. Keys and bare words go through the same tables
 * in both directions.
 */
#include "engine/render/formats/InputScriptFile.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/FileUtils.h"

namespace engine {
namespace {

constexpr int kMaxFingers = 10;
// number() applies this to times as well as coordinates, so an event later than 1000000 seconds is
// refused.
constexpr double kMaxCoordinate = 1e6;
constexpr size_t kMaxScriptBytes = 1u << 20;

std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        // Carriage returns count as blanks, so CRLF line ends do no harm: "0.5 down 10 20\r" gives
        // four words.
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) {
            ++i;
        }
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
            ++i;
        }
        if (i > start) {
            out.push_back(line.substr(start, i - start));
        }
    }
    return out;
}

bool number(std::string_view text, double& out) {
    // The whole word has to be used up, so "12px" fails. from_chars also reads "inf" and "nan",
    // which isfinite turns away. out may already have been written when the result is false.
    const auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size() && std::isfinite(out) &&
           std::fabs(out) <= kMaxCoordinate;
}

// The words after "key", in the order of the key kinds from KeyBack on.
constexpr std::string_view kKeyWords[] = {"back",   "menu",    "up",       "down",      "left",
                                          "right",  "up-left", "up-right", "down-left", "down-right",
                                          "select", "hint",    "pause",    "escape"};

bool keyKind(std::string_view word, InputEvent::Kind& out) {
    for (size_t i = 0; i < std::size(kKeyWords); ++i) {
        if (word == kKeyWords[i]) {
            // The position in the table is the offset from KeyBack: "menu" is at 1 and gives
            // KeyBack + 1. A new word must stand where its kind stands in the enum, or the keys
            // after it shift.
            out = static_cast<InputEvent::Kind>(static_cast<int>(InputEvent::Kind::KeyBack) +
                                                static_cast<int>(i));
            return true;
        }
    }
    return false;
}

// serialize() indexes this with the kind itself, so Down, Move and Up must have the values 0, 1
// and 2.
const char* const kTouchWords[] = {"down", "move", "up"};

// The events that are a word alone.
struct BareWord {
    InputEvent::Kind kind;
    const char* word;
};
constexpr BareWord kBareWords[] = {{InputEvent::Kind::Background, "background"},
                                   {InputEvent::Kind::Foreground, "foreground"},
                                   {InputEvent::Kind::Kill, "kill"}};

// Null tells the caller that the kind has more to write than one word, so it goes on to the other
// forms.
const BareWord* bareWordOf(InputEvent::Kind kind) {
    for (const BareWord& b : kBareWords) {
        if (b.kind == kind) {
            return &b;
        }
    }
    return nullptr;
}

const BareWord* bareWordOf(std::string_view word) {
    for (const BareWord& b : kBareWords) {
        if (word == b.word) {
            return &b;
        }
    }
    return nullptr;
}

// A header line ("version", "clock", "step"); false with a reason when it does not read. Headers
// come before the first event and once each.
bool header(const std::vector<std::string_view>& w, InputScript& out, const char*& reason) {
    if (!out.events.empty()) {
        reason = "version, clock and step come before the first event";
        return false;
    }
    if (w.size() != 2) {
        reason = "version, clock and step take one value";
        return false;
    }
    if (w[0] == "version") {
        if (!out.version.empty()) {
            reason = "the version is named twice";
            return false;
        }
        out.version = std::string(w[1]);
        return true;
    }
    if (w[0] == "clock") {
        long long clock = -1;
        const auto r = std::from_chars(w[1].data(), w[1].data() + w[1].size(), clock);
        // A negative clock means none was named yet, so 0 is a valid value and still blocks a
        // second clock line.
        if (out.clock >= 0 || r.ec != std::errc() || r.ptr != w[1].data() + w[1].size() || clock < 0 ||
            clock > 4294967295LL) {
            reason = "the clock must be named once, in whole seconds from 0 to 4294967295";
            return false;
        }
        out.clock = clock;
        return true;
    }
    // parse() passes on only three header words, so what is left here is "step". A step of 0
    // counts as not named, which is why the value must be above 0.
    double step = 0.0;
    if (out.step > 0.0 || !number(w[1], step) || step <= 0.0 || step > 1.0) {
        reason = "the step must be named once, in seconds above 0 and at most 1";
        return false;
    }
    out.step = step;
    return true;
}

}  // namespace

std::string InputScript::serialize(const InputScript& script) {
    std::string text;
    char line[128];
    if (!script.version.empty()) {
        text += "version " + script.version + "\n";
    }
    if (script.clock >= 0) {
        text += "clock " + std::to_string(script.clock) + "\n";
    }
    if (script.step > 0.0) {
        // 17 significant digits bring a double back exactly, and the 9 used for coordinates below
        // do the same for a float.
        std::snprintf(line, sizeof line, "step %.17g\n", script.step);
        text += line;
    }
    for (const InputEvent& e : script.events) {
        const int kind = static_cast<int>(e.kind);
        if (const BareWord* bare = bareWordOf(e.kind)) {
            std::snprintf(line, sizeof line, "%.17g %s\n", e.time, bare->word);
        } else if (e.kind == InputEvent::Kind::Hover) {
            std::snprintf(line, sizeof line, "%.17g hover %.9g %.9g\n", e.time,
                          static_cast<double>(e.point.x), static_cast<double>(e.point.y));
        } else if (e.isKey()) {
            const std::string_view word = kKeyWords[kind - static_cast<int>(InputEvent::Kind::KeyBack)];
            std::snprintf(line, sizeof line, "%.17g key %.*s\n", e.time, static_cast<int>(word.size()),
                          word.data());
        } else {
            // What reaches this branch must be a touch, because the kind indexes kTouchWords. A
            // press at 0.5 seconds on (10, 20) with finger 0 becomes "0.5 down 10 20 0"; the
            // finger is written even when it is 0.
            std::snprintf(line, sizeof line, "%.17g %s %.9g %.9g %d\n", e.time, kTouchWords[kind],
                          static_cast<double>(e.point.x), static_cast<double>(e.point.y), e.finger);
        }
        text += line;
    }
    return text;
}

bool InputScript::parse(std::string_view text, InputScript& out, std::string& error) {
    // Cleared first, so nothing is left of an earlier script. After a failure it holds what was
    // read up to the bad line.
    out = {};
    size_t pos = 0;
    int lineNumber = 0;
    // The <= lets empty text count as one empty line, which gives true and a script without
    // events. A last line needs no newline, because eol then falls on the end of the text.
    while (pos <= text.size()) {
        size_t eol = text.find('\n', pos);
        if (eol == std::string_view::npos) {
            eol = text.size();
        }
        std::string_view line = text.substr(pos, eol - pos);
        pos = eol + 1;
        // Counted before blank and comment lines are skipped, so the number in an error matches
        // the line in the file.
        ++lineNumber;
        if (const size_t hash = line.find('#'); hash != std::string_view::npos) {
            line = line.substr(0, hash);
        }
        const std::vector<std::string_view> w = words(line);
        if (w.empty()) {
            continue;
        }
        auto fail = [&](const char* reason) {
            error = "line " + std::to_string(lineNumber) + ": " + reason;
            return false;
        };
        if (w[0] == "version" || w[0] == "clock" || w[0] == "step") {
            const char* reason = "";
            if (!header(w, out, reason)) {
                return fail(reason);
            }
            continue;
        }
        InputEvent e;
        if (!number(w[0], e.time) || e.time < 0.0) {
            return fail("expected a time in seconds");
        }
        // Equal times are allowed, so several events can share one moment and keep their order in
        // the file.
        if (!out.events.empty() && e.time < out.events.back().time) {
            return fail("times must not go back");
        }
        if (w.size() < 2) {
            return fail("expected down, move, up, hover, key, background, foreground or kill");
        }
        if (const BareWord* bare = bareWordOf(w[1])) {
            if (w.size() != 2) {
                return fail("background, foreground and kill take nothing after them");
            }
            e.kind = bare->kind;
        } else if (w[1] == "key") {
            if (w.size() != 3 || !keyKind(w[2], e.kind)) {
                return fail("expected a key: back, menu, a direction, select, hint or pause");
            }
        } else if (w[1] == "hover") {
            double x = 0, y = 0;
            if (w.size() != 4 || !number(w[2], x) || !number(w[3], y)) {
                return fail("expected x and y after hover");
            }
            e.kind = InputEvent::Kind::Hover;
            e.point = {static_cast<float>(x), static_cast<float>(y)};
        } else {
            if (w[1] == "down") {
                e.kind = InputEvent::Kind::Down;
            } else if (w[1] == "move") {
                e.kind = InputEvent::Kind::Move;
            } else if (w[1] == "up") {
                e.kind = InputEvent::Kind::Up;
            } else {
                return fail("expected down, move, up, hover, key, background, foreground or kill");
            }
            double x = 0, y = 0, finger = 0;
            if (w.size() < 4 || w.size() > 5 || !number(w[2], x) || !number(w[3], y)) {
                return fail("expected x and y after the touch kind");
            }
            // The finger may be left out and is then 0. It is read as a double, so the floor test
            // has to refuse 2.5 before the cast would cut it to 2.
            if (w.size() == 5 && (!number(w[4], finger) || finger < 0 || finger >= kMaxFingers ||
                                  finger != std::floor(finger))) {
                return fail("the finger must be a whole number 0 to 9");
            }
            e.point = {static_cast<float>(x), static_cast<float>(y)};
            e.finger = static_cast<int>(finger);
        }
        out.events.push_back(e);
    }
    return true;
}

bool InputScript::load(const std::string& file, InputScript& out, std::string& error) {
    std::string text;
    // Reads at most 1 MiB. When this fails out is left as it was, since parse() has not run yet.
    if (!FileUtils::shared().readFile(file, text, kMaxScriptBytes)) {
        error = "cannot read the script " + file;
        return false;
    }
    std::string reason;
    if (!parse(text, out, reason)) {
        error = file + ", " + reason;
        return false;
    }
    return true;
}

}  // namespace engine
