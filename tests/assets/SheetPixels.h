#pragma once

// Reading the generated pictures in the asset tests: PNG files through cairo, their pixels, and
// the frames of a sprite sheet's property list.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/render/formats/SpriteSheetPlist.h"

namespace sheetpixels {

namespace fs = std::filesystem;
inline const fs::path kTree = fs::path(SW_TEST_ASSET_DIR);

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

inline Surface loadPng(const fs::path& file) {
    return Surface(cairo_image_surface_create_from_png(file.c_str()), &cairo_surface_destroy);
}

// Components as cairo stores them: premultiplied by alpha.
struct Pixel {
    int r, g, b, a;
};

inline Pixel pixelAt(cairo_surface_t* s, int x, int y) {
    cairo_surface_flush(s);
    const unsigned char* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    const uint32_t v = reinterpret_cast<const uint32_t*>(row)[x];
    return {static_cast<int>((v >> 16) & 255), static_cast<int>((v >> 8) & 255), static_cast<int>(v & 255),
            static_cast<int>(v >> 24)};
}

inline engine::SheetFrame frameOf(const std::string& stem, const std::string& name) {
    std::ifstream in(kTree / (stem + ".plist"), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    engine::SpriteSheetData sheet;
    EXPECT_TRUE(engine::parseSpriteSheetPlist(text.str(), sheet));
    for (const engine::SheetFrame& f : sheet.frames)
        if (f.name == name)
            return f;
    ADD_FAILURE() << name << " not in " << stem;
    return {};
}

}  // namespace sheetpixels
