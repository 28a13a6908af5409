/*
 * Parses a text bitmap font line by line into lookup tables and answers glyph and kerning queries
 * from them. Line cuts a line into a tag and key=value views, and parseBitmapFont picks the
 * handling by tag. Order matters: the first common line sets the page size and the number of page
 * slots, page lines fill those slots, and a char line is accepted only once its page is named. A
 * broken first common line or a broken page line ends the parse, while bad char and kerning lines
 * are only counted.
 */
#include "engine/render/formats/BitmapFontFile.h"

#include <charconv>

namespace engine {
namespace {

constexpr int kMaxPages = 256;
// Also keeps the sums in readChar small: x + width is at most 32768, so it cannot overflow an int.
constexpr int kMaxCoordinate = 16384;
constexpr uint32_t kMaxCodePoint = 0x10FFFF;

void setError(std::string* error, const char* text) {
    if (error) {
        *error = text;
    }
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// One line of the file: its tag and its key=value pairs (values may be quoted and hold spaces).
class Line {
public:
    // The tag, keys and values are views into the text passed in, so a Line must not outlive that
    // text.
    explicit Line(std::string_view line) {
        size_t i = 0;
        while (i < line.size() && isSpace(line[i])) {
            ++i;
        }
        const size_t tagStart = i;
        while (i < line.size() && !isSpace(line[i])) {
            ++i;
        }
        tag_ = line.substr(tagStart, i - tagStart);
        while (i < line.size() && count_ < kMaxPairs) {
            while (i < line.size() && isSpace(line[i])) {
                ++i;
            }
            const size_t keyStart = i;
            while (i < line.size() && line[i] != '=' && !isSpace(line[i])) {
                ++i;
            }
            const std::string_view key = line.substr(keyStart, i - keyStart);
            std::string_view value;
            if (i < line.size() && line[i] == '=') {
                ++i;
                if (i < line.size() && line[i] == '"') {
                    const size_t close = line.find('"', i + 1);
                    // A quote that is never closed takes the rest of the line as its value.
                    const size_t stop = close == std::string_view::npos ? line.size() : close;
                    value = line.substr(i + 1, stop - i - 1);
                    i = close == std::string_view::npos ? line.size() : close + 1;
                } else {
                    const size_t valueStart = i;
                    while (i < line.size() && !isSpace(line[i])) {
                        ++i;
                    }
                    value = line.substr(valueStart, i - valueStart);
                }
            }
            // Trailing spaces or a stray "=5" give an empty key, which is dropped. A key without
            // '=' is kept with an empty value.
            if (!key.empty()) {
                pairs_[count_++] = {key, value};
            }
        }
    }

    std::string_view tag() const { return tag_; }

    bool has(std::string_view key) const { return find(key) != nullptr; }

    std::string_view text(std::string_view key) const {
        const Pair* p = find(key);
        return p ? p->value : std::string_view();
    }

    // False when the key is missing or its value is not a whole number in range.
    bool number(std::string_view key, int& out, int lo = -kMaxCoordinate, int hi = kMaxCoordinate) const {
        const Pair* p = find(key);
        if (!p) {
            return false;
        }
        long long v = 0;
        const auto r = std::from_chars(p->value.data(), p->value.data() + p->value.size(), v);
        // The whole value must be consumed, so "12px" and "1.5" fail. On failure out keeps what it
        // held, which lets callers preset a default and ignore the result.
        if (r.ec != std::errc() || r.ptr != p->value.data() + p->value.size() || v < lo || v > hi) {
            return false;
        }
        out = static_cast<int>(v);
        return true;
    }

private:
    struct Pair {
        std::string_view key, value;
    };
    static constexpr int kMaxPairs = 24;  // more than any line of the format carries

    const Pair* find(std::string_view key) const {
        for (int i = 0; i < count_; ++i) {
            if (pairs_[i].key == key) {
                return &pairs_[i];
            }
        }
        return nullptr;
    }

    std::string_view tag_;
    Pair pairs_[kMaxPairs];
    int count_ = 0;
};

// Needs id, position and size to read properly, and the glyph's page to be named already by a page
// line.
bool readChar(const Line& line, const BitmapFontData& font, uint32_t& id, BitmapGlyph& g) {
    int rawId = 0;
    if (!line.number("id", rawId, 0, static_cast<int>(kMaxCodePoint)) || !line.number("x", g.x, 0) ||
        !line.number("y", g.y, 0) || !line.number("width", g.width, 0) ||
        !line.number("height", g.height, 0)) {
        return false;
    }
    // These four are optional: a missing or unreadable value leaves the zero from BitmapGlyph, so
    // the glyph then sits on page 0.
    line.number("xoffset", g.xOffset);
    line.number("yoffset", g.yOffset);
    line.number("xadvance", g.xAdvance);
    line.number("page", g.page, 0, kMaxPages - 1);
    id = static_cast<uint32_t>(rawId);
    // The page number is compared with the slot count first, because the next test indexes pages
    // with it. With scaleW 256, a glyph at x 250 and width 10 ends at 260 and is refused.
    return g.page < static_cast<int>(font.pages.size()) && !font.pages[g.page].empty() &&
           g.x + g.width <= font.scaleW && g.y + g.height <= font.scaleH;
}

}  // namespace

const BitmapGlyph* BitmapFontData::glyph(uint32_t id) const {
    const auto it = glyphs.find(id);
    return it == glyphs.end() ? nullptr : &it->second;
}

int BitmapFontData::kerningAmount(uint32_t first, uint32_t second) const {
    if (kerning.empty()) {
        return 0;
    }
    // The first character fills the upper 32 bits and the second the lower, so the pair (65, 86)
    // differs from (86, 65). The key must be built just as parseBitmapFont builds it.
    const auto it = kerning.find(static_cast<uint64_t>(first) << 32 | second);
    return it == kerning.end() ? 0 : it->second;
}

bool parseBitmapFont(std::string_view bytes, BitmapFontData& out, std::string* error) {
    out = {};
    bool haveCommon = false;
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t eol = bytes.find('\n', pos);
        if (eol == std::string_view::npos) {
            eol = bytes.size();
        }
        const Line line(bytes.substr(pos, eol - pos));
        // For a last line without a newline this lands one past the end, which also ends the loop.
        pos = eol + 1;

        if (line.tag() == "info") {
            out.face = std::string(line.text("face"));
            line.number("size", out.size);
        } else if (line.tag() == "common" && !haveCommon) {
            // Only the first common line counts: the chars already read were checked against it.
            int pages = 1;
            if (!line.number("lineHeight", out.lineHeight, 1) || !line.number("scaleW", out.scaleW, 1) ||
                !line.number("scaleH", out.scaleH, 1) ||
                (line.has("pages") && !line.number("pages", pages, 1, kMaxPages))) {
                setError(error, "broken common line");
                return false;
            }
            // Without a usable base, the baseline is put at the bottom of the line.
            if (!line.number("base", out.base, 0)) {
                out.base = out.lineHeight;
            }
            // The slots start empty, and an empty name marks a page that has not been described
            // yet; readChar relies on that.
            out.pages.assign(static_cast<size_t>(pages), std::string());
            haveCommon = true;
        } else if (line.tag() == "page") {
            int id = 0;
            const std::string_view file = line.text("file");
            if (!haveCommon || !line.number("id", id, 0, kMaxPages - 1) ||
                id >= static_cast<int>(out.pages.size()) || file.empty()) {
                setError(error, "broken page line");
                return false;
            }
            out.pages[static_cast<size_t>(id)] = std::string(file);
        } else if (line.tag() == "char") {
            uint32_t id = 0;
            BitmapGlyph g;
            if (haveCommon && readChar(line, out, id, g)) {
                // A repeated id replaces the earlier glyph.
                out.glyphs[id] = g;
            } else {
                ++out.skippedEntries;
            }
        } else if (line.tag() == "kerning") {
            int first = 0, second = 0, amount = 0;
            if (line.number("first", first, 0, static_cast<int>(kMaxCodePoint)) &&
                line.number("second", second, 0, static_cast<int>(kMaxCodePoint)) &&
                line.number("amount", amount)) {
                out.kerning[static_cast<uint64_t>(first) << 32 | static_cast<uint32_t>(second)] = amount;
            } else {
                ++out.skippedEntries;
            }
        }
    }
    if (!haveCommon) {
        setError(error, "no common line");
        return false;
    }
    // Only page 0 is required. Other slots may stay empty, since no accepted glyph can refer to
    // them.
    if (out.pages.empty() || out.pages[0].empty()) {
        setError(error, "no page picture");
        return false;
    }
    if (out.glyphs.empty()) {
        setError(error, "no characters");
        return false;
    }
    return true;
}

}  // namespace engine
