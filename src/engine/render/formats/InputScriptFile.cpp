#include "engine/render/formats/InputScriptFile.h"

#include <charconv>
#include <cmath>

#include "engine/core/FileUtils.h"

namespace engine {
namespace {

constexpr int kMaxFingers = 10;
constexpr double kMaxCoordinate = 1e6;
constexpr size_t kMaxScriptBytes = 1u << 20;

std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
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
    const auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size() && std::isfinite(out) &&
           std::fabs(out) <= kMaxCoordinate;
}

}  // namespace

bool InputScript::parse(std::string_view text, InputScript& out, std::string& error) {
    out = {};
    size_t pos = 0;
    int lineNumber = 0;
    while (pos <= text.size()) {
        size_t eol = text.find('\n', pos);
        if (eol == std::string_view::npos) {
            eol = text.size();
        }
        std::string_view line = text.substr(pos, eol - pos);
        pos = eol + 1;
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
        InputEvent e;
        if (!number(w[0], e.time) || e.time < 0.0) {
            return fail("expected a time in seconds");
        }
        if (!out.events.empty() && e.time < out.events.back().time) {
            return fail("times must not go back");
        }
        if (w.size() < 2) {
            return fail("expected down, move, up, key, background or foreground");
        }
        if (w[1] == "background" || w[1] == "foreground") {
            if (w.size() != 2) {
                return fail("background and foreground take nothing after them");
            }
            e.kind = w[1] == "background" ? InputEvent::Kind::Background : InputEvent::Kind::Foreground;
        } else if (w[1] == "key") {
            if (w.size() != 3 || (w[2] != "back" && w[2] != "menu")) {
                return fail("expected key back or key menu");
            }
            e.kind = w[2] == "back" ? InputEvent::Kind::KeyBack : InputEvent::Kind::KeyMenu;
        } else {
            if (w[1] == "down") {
                e.kind = InputEvent::Kind::Down;
            } else if (w[1] == "move") {
                e.kind = InputEvent::Kind::Move;
            } else if (w[1] == "up") {
                e.kind = InputEvent::Kind::Up;
            } else {
                return fail("expected down, move, up, key, background or foreground");
            }
            double x = 0, y = 0, finger = 0;
            if (w.size() < 4 || w.size() > 5 || !number(w[2], x) || !number(w[3], y)) {
                return fail("expected x and y after the touch kind");
            }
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
