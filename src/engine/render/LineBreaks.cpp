#include "engine/render/LineBreaks.h"

#include <algorithm>
#include <iterator>

namespace engine {
namespace {

// Ideographs, kana and the CJK punctuation and full-width forms: scripts written without spaces.
// Hangul is left out, as Korean puts spaces between its words.
bool withoutSpaces(uint32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

// Characters that must not begin a line (Japanese kinsoku shori, and the Chinese rules alike).
constexpr uint32_t kNoLineStart[] = {
    '!',    ')',    ',',    '.',    ':',    ';',    '?',    ']',    '}',    0x2019, 0x201D, 0x2025,
    0x2026, 0x3001, 0x3002, 0x3005, 0x3009, 0x300B, 0x300D, 0x300F, 0x3011, 0x3015, 0x3017, 0x3019,
    0x301F, 0x3041, 0x3043, 0x3045, 0x3047, 0x3049, 0x3063, 0x3083, 0x3085, 0x3087, 0x308E, 0x3095,
    0x3096, 0x309D, 0x309E, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30C3, 0x30E3, 0x30E5, 0x30E7,
    0x30EE, 0x30F5, 0x30F6, 0x30FB, 0x30FC, 0x30FD, 0x30FE, 0xFF01, 0xFF09, 0xFF0C, 0xFF0E, 0xFF1A,
    0xFF1B, 0xFF1F, 0xFF3D, 0xFF5D, 0xFF60, 0xFF61, 0xFF63, 0xFF64,
};
// Characters that must not end a line.
constexpr uint32_t kNoLineEnd[] = {
    '(',    '[',    '{',    0x2018, 0x201C, 0x3008, 0x300A, 0x300C, 0x300E, 0x3010,
    0x3014, 0x3016, 0x3018, 0x301D, 0xFF08, 0xFF3B, 0xFF5B, 0xFF5F, 0xFF62,
};

template <size_t N>
bool in(const uint32_t (&set)[N], uint32_t c) {
    return std::find(std::begin(set), std::end(set), c) != std::end(set);
}

}  // namespace

bool mayBreakBefore(uint32_t previous, uint32_t next) {
    if (next == ' ' || in(kNoLineStart, next) || in(kNoLineEnd, previous)) {
        return false;
    }
    return previous == ' ' || withoutSpaces(next);
}

std::vector<LineSpan> breakLines(const std::vector<uint32_t>& text, float width,
                                 const std::function<float(size_t i, size_t lineBegin)>& advance) {
    std::vector<LineSpan> lines;
    size_t begin = 0;
    size_t breakAt = 0;  // 0: no break opportunity in the current line yet
    float used = 0.f;
    for (size_t i = 0; i < text.size(); ++i) {
        const uint32_t c = text[i];
        if (c == '\n') {
            lines.push_back({begin, i});
            begin = i + 1;
            breakAt = 0;
            used = 0.f;
            continue;
        }
        if (i > begin && mayBreakBefore(text[i - 1], c)) {
            breakAt = i;
        }
        const float w = advance(i, begin);
        if (width > 0.f && c != ' ' && i > begin && used + w > width) {
            const size_t end = breakAt > begin ? breakAt : i;
            lines.push_back({begin, end});
            begin = end;
            while (begin < i && text[begin] == ' ') {
                ++begin;
            }
            breakAt = 0;
            used = 0.f;
            for (size_t k = begin; k <= i; ++k) {
                used += advance(k, begin);
            }
        } else {
            used += w;
        }
    }
    lines.push_back({begin, text.size()});
    return lines;
}

}  // namespace engine
