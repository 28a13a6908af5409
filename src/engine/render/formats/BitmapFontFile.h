#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// One character of a bitmap font: its rectangle on a page (pixels, origin top left) and where the
// pen puts it.
struct BitmapGlyph {
    int x = 0, y = 0, width = 0, height = 0;
    int xOffset = 0, yOffset = 0;  // from the pen position to the glyph's top left, y down
    int xAdvance = 0;
    int page = 0;
};

// The contents of a bitmap font description in the common text format (".fnt").
struct BitmapFontData {
    std::string face;
    int size = 0;
    int lineHeight = 0;
    int base = 0;
    int scaleW = 0, scaleH = 0;      // page size in pixels
    std::vector<std::string> pages;  // picture files by page id, relative to the .fnt file
    std::unordered_map<uint32_t, BitmapGlyph> glyphs;
    std::unordered_map<uint64_t, int> kerning;  // key: first << 32 | second
    int skippedEntries = 0;  // chars and kerning pairs left out because they were out of range

    const BitmapGlyph* glyph(uint32_t id) const;
    int kerningAmount(uint32_t first, uint32_t second) const;
};

// Reads a ".fnt" text file. Returns false, with a short reason in `error`, when the lines needed to
// draw with the font (common, page, at least one char) are missing or broken; characters whose
// rectangle lies outside their page, or that name a missing page, are skipped and counted.
bool parseBitmapFont(std::string_view bytes, BitmapFontData& out, std::string* error = nullptr);

}  // namespace engine
