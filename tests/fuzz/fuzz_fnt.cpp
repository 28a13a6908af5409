// Bitmap-font descriptions come from asset files; any bytes must parse or fail cleanly, and every
// character kept must lie on a page that exists, inside the page size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/render/formats/BitmapFontFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::BitmapFontData font;
    if (engine::parseBitmapFont(std::string_view(reinterpret_cast<const char*>(data), size), font)) {
        if (font.lineHeight <= 0 || font.pages.empty()) {
            std::abort();
        }
        for (const auto& [id, g] : font.glyphs) {
            if (g.page < 0 || g.page >= static_cast<int>(font.pages.size()) || g.x < 0 || g.y < 0 ||
                g.width < 0 || g.height < 0 || g.x + g.width > font.scaleW || g.y + g.height > font.scaleH) {
                std::abort();
            }
        }
        font.kerningAmount('A', 'V');
    }
    return 0;
}
