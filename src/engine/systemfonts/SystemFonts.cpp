/*
 * Finds a font file by listing the fonts fontconfig knows and comparing the last part of each path
 * with the wanted name; the first match wins. useSystemFonts hands this search to the shared
 * TrueType fonts.
 */
#include "engine/systemfonts/SystemFonts.h"

#include <fontconfig/fontconfig.h>

#include "engine/render/TrueTypeFonts.h"

namespace engine {

std::string systemFontPath(std::string_view fileName) {
    std::string found;
    // Only the part after the last slash is compared, so such names could not match; returning
    // here also spares loading the configuration.
    if (fileName.empty() || fileName.find('/') != std::string_view::npos) {
        return found;
    }
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) {
        return found;
    }
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, static_cast<char*>(nullptr));
    // The empty pattern sets no condition, so the list covers all fonts of this configuration.
    FcFontSet* fonts = (pattern && objects) ? FcFontList(config, pattern, objects) : nullptr;
    for (int i = 0; fonts && i < fonts->nfont && found.empty(); ++i) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch || !file) {
            continue;
        }
        const std::string_view path(reinterpret_cast<const char*>(file));
        const size_t slash = path.rfind('/');
        if (slash != std::string_view::npos && path.substr(slash + 1) == fileName) {
            // The path points into the font set, so it is copied before the set is destroyed.
            found = std::string(path);
        }
    }
    if (fonts) {
        FcFontSetDestroy(fonts);
    }
    if (objects) {
        FcObjectSetDestroy(objects);
    }
    if (pattern) {
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
    return found;
}

void useSystemFonts() {
    TrueTypeFonts::shared().setFontFinder(systemFontPath);
}

}  // namespace engine
