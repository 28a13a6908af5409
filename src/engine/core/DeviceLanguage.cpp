/*
 * Answers with the language set by the host, else the one read from LANG at each call, else "en".
 * Both sources go through the same parser, so the stored code is either empty or two lower-case
 * letters.
 */
#include "engine/core/DeviceLanguage.h"

#include <cstdlib>

namespace engine {

namespace {

std::string g_language;

// The leading two letters of a locale name such as "ko_KR.UTF-8", or nothing.
std::string twoLetters(const char* text) {
    if (!text) {
        return {};
    }
    std::string code;
    for (int i = 0; i < 2; ++i) {
        const char c = text[i];
        if (c >= 'A' && c <= 'Z') {
            code += static_cast<char>(c - 'A' + 'a');
        } else if (c >= 'a' && c <= 'z') {
            code += c;
        } else {
            return {};
        }
    }
    // Reached only after two letters, so text[2] is at worst the terminator. "ko_KR" gives "ko",
    // but "POSIX" gives nothing.
    const char next = text[2];
    const bool letter = (next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z');
    return letter ? std::string() : code;
}

}  // namespace

std::string deviceLanguage() {
    if (!g_language.empty()) {
        return g_language;
    }
    const std::string fromEnvironment = twoLetters(std::getenv("LANG"));
    return fromEnvironment.empty() ? "en" : fromEnvironment;
}

void setDeviceLanguage(const std::string& code) {
    g_language = twoLetters(code.c_str());
}

}  // namespace engine
