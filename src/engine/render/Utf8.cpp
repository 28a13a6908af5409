/*
 * Turns bytes into code points in one left-to-right pass: the lead byte sets how many continuation
 * bytes must follow and the smallest value a sequence of that length may carry.
 */
#include "engine/render/Utf8.h"

namespace engine {

std::vector<uint32_t> decodeUtf8(std::string_view text) {
    std::vector<uint32_t> out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<uint8_t>(text[i]);
        int extra = 0;
        uint32_t cp = 0;
        uint32_t min = 0;
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1, cp = lead & 0x1F, min = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, cp = lead & 0x0F, min = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, cp = lead & 0x07, min = 0x10000;
        } else {
            out.push_back(kReplacementCharacter);
            ++i;
            continue;
        }
        size_t j = i + 1;
        for (; j < text.size() && j <= i + static_cast<size_t>(extra); ++j) {
            const auto c = static_cast<uint8_t>(text[j]);
            if ((c & 0xC0) != 0x80) {
                break;
            }
            cp = cp << 6 | (c & 0x3F);
        }
        // The min test catches overlong forms: C0 80 decodes to 0, which is below 0x80.
        if (j != i + 1 + static_cast<size_t>(extra) || cp < min || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(kReplacementCharacter);
            // Resume at the byte that broke the sequence, so E2 41 gives U+FFFD and then 'A'
            // instead of swallowing the letter.
            i = j > i + 1 ? j : i + 1;
            continue;
        }
        out.push_back(cp);
        i = j;
    }
    return out;
}

}  // namespace engine
