// Sprite-sheet property lists come from asset files; any bytes must parse or fail cleanly, and
// every frame that is kept must lie inside the picture the list declares.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/render/formats/SpriteSheetPlist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::SpriteSheetData sheet;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (engine::parseSpriteSheetPlist(bytes, sheet)) {
        for (const engine::SheetFrame& f : sheet.frames) {
            if (f.frame.size.width < 0.f || f.frame.size.height < 0.f || f.frame.origin.x < 0.f ||
                f.frame.origin.y < 0.f) {
                std::abort();
            }
            if (sheet.textureSize.width > 0.f && sheet.textureSize.height > 0.f) {
                const float w = f.rotated ? f.frame.size.height : f.frame.size.width;
                const float h = f.rotated ? f.frame.size.width : f.frame.size.height;
                if (f.frame.origin.x + w > sheet.textureSize.width ||
                    f.frame.origin.y + h > sheet.textureSize.height) {
                    std::abort();
                }
            }
        }
    }
    engine::Rect r;
    engine::parsePlistRect(bytes, r);
    return 0;
}
