/*
 * Reads a sprite sheet's property list into frames, accepting four layouts of the frame
 * dictionary. parseSpriteSheetPlist reads the metadata first, because the format number picks the
 * reader for each frame and the picture size bounds its rectangle. The readers fill one SheetFrame
 * each, and frameUsable then decides whether it is kept. A damaged document or unknown format
 * fails the whole sheet, while a bad frame is only skipped and counted.
 */
#include "engine/render/formats/SpriteSheetPlist.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <pugixml.hpp>

namespace engine {
namespace {

// Pictures larger than this on a side are not something a sheet could describe; values beyond it
// are treated as damage rather than trusted.
constexpr float kMaxCoordinate = 16384.f;

void setError(std::string* error, const char* text) {
    if (error) {
        *error = text;
    }
}

// Reads up to `count` numbers separated by braces, commas and spaces; false unless exactly `count`
// finite numbers are found and nothing else.
bool parseNumbers(std::string_view text, float* values, int count) {
    int found = 0;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        const char c = *p;
        if (c == '{' || c == '}' || c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            ++p;
            continue;
        }
        // One number too many stops here, before it could be written past the caller's array.
        if (found == count) {
            return false;
        }
        float v = 0.f;
        const auto result = std::from_chars(p, end, v);
        if (result.ec != std::errc() || !std::isfinite(v)) {
            return false;
        }
        values[found++] = v;
        // Braces count as separators only, so "{{2,3},{10,20}}" and "2 3 10 20" both give 2, 3,
        // 10, 20. On failure the numbers read so far stay in values.
        p = result.ptr;
    }
    return found == count;
}

bool inRange(float v) {
    return v >= -kMaxCoordinate && v <= kMaxCoordinate;
}

// The value element that follows <key>name</key> in a plist dictionary, or an empty node.
pugi::xml_node dictValue(pugi::xml_node dict, const char* name) {
    // A key and its value are neighbouring siblings. Taking the very next node works because the
    // default parse options drop comments and whitespace-only text between elements. With
    // duplicate keys the first one wins.
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        if (std::strcmp(key.child_value(), name) == 0) {
            return key.next_sibling();
        }
    }
    return {};
}

std::string_view text(pugi::xml_node value) {
    return value ? value.child_value() : "";
}

bool readNumber(pugi::xml_node value, float& out) {
    // A number may also be stored as a string element, but other element types are refused.
    if (!value || (std::strcmp(value.name(), "real") != 0 && std::strcmp(value.name(), "integer") != 0 &&
                   std::strcmp(value.name(), "string") != 0)) {
        return false;
    }
    return parseNumbers(text(value), &out, 1) && inRange(out);
}

// A missing key counts as false, the same as a false element.
bool readBool(pugi::xml_node value) {
    return value && std::strcmp(value.name(), "true") == 0;
}

bool readRect(pugi::xml_node value, Rect& out) {
    return value && parsePlistRect(text(value), out);
}
bool readPoint(pugi::xml_node value, Point& out) {
    return value && parsePlistPoint(text(value), out);
}

// A size is written like a point, "{width,height}", so the point parser does the work.
bool readSize(pugi::xml_node value, Size& out) {
    Point p;
    if (!readPoint(value, p)) {
        return false;
    }
    out = {p.x, p.y};
    return true;
}

bool readFormat0(pugi::xml_node dict, SheetFrame& f) {
    float x, y, w, h, ox = 0.f, oy = 0.f, ow = 0.f, oh = 0.f;
    if (!readNumber(dictValue(dict, "x"), x) || !readNumber(dictValue(dict, "y"), y) ||
        !readNumber(dictValue(dict, "width"), w) || !readNumber(dictValue(dict, "height"), h)) {
        return false;
    }
    // These four are optional, so the results are ignored and a missing key leaves 0. An
    // out-of-range value is still stored, and frameUsable then refuses the frame.
    readNumber(dictValue(dict, "offsetX"), ox);
    readNumber(dictValue(dict, "offsetY"), oy);
    readNumber(dictValue(dict, "originalWidth"), ow);
    readNumber(dictValue(dict, "originalHeight"), oh);
    f.frame = {x, y, w, h};
    f.offset = {ox, oy};
    // Only the magnitude is kept, so a negative original size does not make frameUsable drop the
    // frame.
    f.sourceSize = {std::fabs(ow), std::fabs(oh)};
    return true;
}

bool readFormat12(pugi::xml_node dict, SheetFrame& f, int format) {
    if (!readRect(dictValue(dict, "frame"), f.frame)) {
        return false;
    }
    // A missing optional key is fine, but one that is present and unreadable fails the frame. The
    // next two keys follow the same rule.
    if (const pugi::xml_node v = dictValue(dict, "offset"); v && !readPoint(v, f.offset)) {
        return false;
    }
    if (const pugi::xml_node v = dictValue(dict, "sourceColorRect"); v && !readRect(v, f.sourceColorRect)) {
        return false;
    }
    if (const pugi::xml_node v = dictValue(dict, "sourceSize"); v && !readSize(v, f.sourceSize)) {
        return false;
    }
    // The turn is read in format 2 only; in format 1 a "rotated" key has no effect.
    f.rotated = format == 2 && readBool(dictValue(dict, "rotated"));
    return true;
}

bool readFormat3(pugi::xml_node dict, SheetFrame& f) {
    Size spriteSize;
    if (!readRect(dictValue(dict, "textureRect"), f.frame)) {
        return false;
    }
    // A readable spriteSize replaces the size part of textureRect, while the position still comes
    // from textureRect.
    if (readSize(dictValue(dict, "spriteSize"), spriteSize)) {
        f.frame.size = spriteSize;
    }
    if (const pugi::xml_node v = dictValue(dict, "spriteOffset"); v && !readPoint(v, f.offset)) {
        return false;
    }
    if (const pugi::xml_node v = dictValue(dict, "spriteSourceSize"); v && !readSize(v, f.sourceSize)) {
        return false;
    }
    f.rotated = readBool(dictValue(dict, "textureRotated"));
    return true;
}

// A frame is usable when its rectangle is non-negative and, once the picture size is known, lies
// inside the picture (taking the 90-degree turn into account).
bool frameUsable(const SheetFrame& f, Size textureSize) {
    const Rect& r = f.frame;
    if (!inRange(r.origin.x) || !inRange(r.origin.y) || !inRange(r.size.width) || !inRange(r.size.height) ||
        r.origin.x < 0.f || r.origin.y < 0.f || r.size.width < 0.f || r.size.height < 0.f) {
        return false;
    }
    if (!inRange(f.offset.x) || !inRange(f.offset.y) || !inRange(f.sourceSize.width) ||
        !inRange(f.sourceSize.height) || f.sourceSize.width < 0.f || f.sourceSize.height < 0.f) {
        return false;
    }
    // A width or height of 0 means the picture size is unknown, and the bounds test is then
    // skipped.
    return textureSize.width <= 0.f || textureSize.height <= 0.f || f.fitsIn(textureSize);
}

}  // namespace

bool SheetFrame::fitsIn(Size picture) const {
    // The frame stores the unturned size, so a rotated one swaps its sides on the picture. A 30 x
    // 50 frame at x 90 ends at 140 when rotated and does not fit a width of 128; unrotated it ends
    // at 120.
    const float w = rotated ? frame.size.height : frame.size.width;
    const float h = rotated ? frame.size.width : frame.size.height;
    return frame.origin.x + w <= picture.width && frame.origin.y + h <= picture.height;
}

bool parsePlistPoint(std::string_view text, Point& out) {
    float v[2];
    if (!parseNumbers(text, v, 2)) {
        return false;
    }
    out = {v[0], v[1]};
    return true;
}

bool parsePlistRect(std::string_view text, Rect& out) {
    float v[4];
    if (!parseNumbers(text, v, 4)) {
        return false;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool parseSpriteSheetPlist(std::string_view bytes, SpriteSheetData& out, std::string* error) {
    out = {};
    pugi::xml_document doc;
    if (!doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_utf8)) {
        setError(error, "not well-formed XML");
        return false;
    }
    const pugi::xml_node root = doc.child("plist").child("dict");
    if (!root) {
        setError(error, "no plist dictionary");
        return false;
    }
    const pugi::xml_node frames = dictValue(root, "frames");
    if (!frames || std::strcmp(frames.name(), "dict") != 0) {
        setError(error, "no frames dictionary");
        return false;
    }
    const pugi::xml_node meta = dictValue(root, "metadata");
    if (meta) {
        float format = 0.f;
        if (readNumber(dictValue(meta, "format"), format)) {
            out.format = static_cast<int>(format);
        }
        if (out.format < 0 || out.format > 3) {
            setError(error, "unknown frame format");
            return false;
        }
        // The real file name is preferred, and the plain one is used only when that is missing or
        // empty.
        std::string_view name = text(dictValue(meta, "realTextureFileName"));
        if (name.empty()) {
            name = text(dictValue(meta, "textureFileName"));
        }
        out.textureFileName = std::string(name);
        Size size;
        // An unreadable or negative size is ignored rather than failing the sheet.
        if (readSize(dictValue(meta, "size"), size) && size.width >= 0.f && size.height >= 0.f) {
            out.textureSize = size;
        }
    }

    for (pugi::xml_node key = frames.child("key"); key; key = key.next_sibling("key")) {
        const pugi::xml_node dict = key.next_sibling();
        SheetFrame f;
        f.name = key.child_value();
        bool read = false;
        // A frame without a name or whose value is not a dictionary leaves read false and is
        // counted as skipped below.
        if (dict && std::strcmp(dict.name(), "dict") == 0 && !f.name.empty()) {
            switch (out.format) {
                case 0:
                    read = readFormat0(dict, f);
                    break;
                case 3:
                    read = readFormat3(dict, f);
                    break;
                default:
                    read = readFormat12(dict, f, out.format);
                    break;
            }
        }
        // A frame without a source size is taken as untrimmed, so its own size stands in.
        if (read && f.sourceSize.width == 0.f && f.sourceSize.height == 0.f) {
            f.sourceSize = f.frame.size;
        }
        if (!read || !frameUsable(f, out.textureSize)) {
            ++out.skippedFrames;
            continue;
        }
        out.frames.push_back(std::move(f));
    }
    // Skipped frames do not change the result: even a sheet with no usable frame returns true, so
    // callers that care must look at frames or skippedFrames.
    return true;
}

}  // namespace engine
