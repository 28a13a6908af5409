#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Fonts.h"
#include "Palette.h"

namespace assetgen {

// One glyph as placed on the font's page.
struct FontGlyph {
    unsigned id = 0;
    int x = 0, y = 0, width = 0, height = 0;
    int xOffset = 0, yOffset = 0, xAdvance = 0;
};

// The ".fnt" text (common text format) of a font with one page.
std::string fntText(const std::string& face, int size, int lineHeight, int base, int pageW, int pageH,
                    const std::string& pageFile, const std::vector<FontGlyph>& glyphs);

// Draws and writes every bitmap font of the game (".fnt" plus its PNG page; the mana-number
// fonts share one page, "number_all.png") into `dir`.
bool writeBitmapFonts(const Palette& pal, const Fonts& fonts, const std::filesystem::path& dir,
                      std::string& error);

}  // namespace assetgen
