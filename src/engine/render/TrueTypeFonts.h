#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Texture;

// One rendered character: where it lies in the glyph atlas and where the pen puts it.
struct GlyphImage {
    Texture* page = nullptr;  // null for characters that show nothing (spaces)
    Rect pixels;              // in the page, texture pixels (origin top left)
    float left = 0.f;         // from the pen to the image's left edge
    float top = 0.f;          // from the baseline up to the image's top edge
    float advance = 0.f;
    int face = -1;  // the face that drew it (the fallback face for borrowed glyphs)
};

struct FaceMetrics {
    float ascent = 0.f;
    float descent = 0.f;  // below the baseline, positive
    float lineSkip = 0.f;
};

// TrueType faces opened from the font files of the assets, and one shared atlas of rendered
// glyphs, so the labels of a screen draw from a handful of textures and batch together.
//
// The font names the screens ask for map to the files shipped under "fonts/" in the assets (see
// fileForFontName). A character the chosen face lacks is taken from the CJK face at the same size;
// when neither has it, the chosen face's placeholder box is shown.
class TrueTypeFonts {
public:
    static constexpr const char* kFallbackFile = "wqy-microhei.ttc";

    static TrueTypeFonts& shared();

    // The font file (under "fonts/" in the assets) a font name is drawn with. A name that already
    // is a ".ttf"/".ttc"/".otf" file name is taken as it stands; unknown names draw as the sans face.
    static std::string fileForFontName(std::string_view name);

    // A face of the named font at a pixel size (1 .. 512); -1 when its file cannot be opened.
    int face(std::string_view fontName, float pixelSize);
    FaceMetrics metrics(int face) const;
    // The character's image, rendered on first use; null only for an unknown face.
    const GlyphImage* glyph(int face, uint32_t codePoint);
    float kerning(int face, uint32_t left, uint32_t right) const;

    // Where a font file missing from the asset tree is looked for next: the path of the file of that
    // name, or "" when there is none. Unset (the Android library), only the assets are read.
    using FontFinder = std::string (*)(std::string_view fileName);
    void setFontFinder(FontFinder finder) { finder_ = finder; }

    // Closes every face and drops the atlas (labels made earlier lay themselves out again).
    void purge();
    // Bumped by purge; labels compare it to know their glyph pointers are stale.
    uint32_t generation() const { return generation_; }
    int atlasPageCount() const { return static_cast<int>(pages_.size()); }

private:
    TrueTypeFonts() = default;
    struct Face {
        std::string file;
        int size = 0;
        TTF_Font* font = nullptr;
        int fallback = -2;  // -2 not looked up yet, -1 none
    };
    bool place(int width, int height, Texture*& page, int& x, int& y);
    int openFile(const std::string& file, int size);
    int fallbackOf(int face);

    std::vector<Face> faces_;
    std::unordered_map<std::string, int> faceIndex_;                           // "file@size"
    std::unordered_map<std::string, std::unique_ptr<std::string>> fileBytes_;  // by file, while open
    std::unordered_map<uint64_t, GlyphImage> glyphs_;
    std::vector<RefPtr<Texture>> pages_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    uint32_t generation_ = 1;
    FontFinder finder_ = nullptr;
};

}  // namespace engine
