/*
 * Opens font faces, renders single glyphs on demand and packs them into shared atlas pages. face()
 * turns a name and size into an index into faces_. glyph() takes that index, renders a character
 * once, cuts away its empty border and stores it through place() and Texture::updateRegion, trying
 * the fallback face for characters the first one lacks. Indexes and glyph pointers hold until
 * purge(), which empties faces, glyphs and pages together and bumps the generation.
 */
#include "engine/render/TrueTypeFonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cerrno>
#include <cmath>

#include "engine/core/AssetReport.h"
#include "engine/core/FileUtils.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

constexpr int kPageSize = 1024;
constexpr int kPadding = 1;  // keeps neighbouring glyphs out of each other's filtered edges
constexpr int kMaxPixelSize = 512;
// The CJK face is about 5 MB; a font file far larger is not one of ours.
constexpr size_t kMaxFontFileBytes = 64u << 20;

struct NameToFile {
    std::string_view name;
    std::string_view file;
};

// The names the screens use, and the usual spellings around them.
constexpr NameToFile kFontFiles[] = {
    {"ArialMT", "LiberationSans-Regular.ttf"},
    {"Arial", "LiberationSans-Regular.ttf"},
    {"Helvetica", "LiberationSans-Regular.ttf"},
    {"Arial-BoldMT", "LiberationSans-Bold.ttf"},
    {"Arial Bold", "LiberationSans-Bold.ttf"},
    {"Helvetica-Bold", "LiberationSans-Bold.ttf"},
    {"Arial Rounded MT Bold", "Comfortaa-Bold.ttf"},
    {"ArialRoundedMTBold", "Comfortaa-Bold.ttf"},
    {"TimesNewRomanPS-BoldMT", "LiberationSerif-Bold.ttf"},
    {"Times New Roman Bold", "LiberationSerif-Bold.ttf"},
    {"AppleGothic", "wqy-microhei.ttc"},
};
constexpr std::string_view kDefaultFile = "LiberationSans-Regular.ttf";

bool endsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// The rows and columns of the surface that hold any coverage; false when it is empty.
bool coveredBox(SDL_Surface* s, SDL_Rect& box) {
    // Starts inverted, with the maxima at -1, so the first covered pixel sets all four edges and
    // an untouched x1 means an empty picture. Coverage in columns 3 to 7 gives x = 3 and a width
    // of 7 - 3 + 1 = 5.
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            // The top byte is the alpha in ARGB8888, so the surface must have that layout.
            if (row[x] >> 24) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    if (x1 < 0) {
        return false;
    }
    box = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    return true;
}

}  // namespace

TrueTypeFonts& TrueTypeFonts::shared() {
    static TrueTypeFonts* fonts = new TrueTypeFonts;
    return *fonts;
}

std::string TrueTypeFonts::fileForFontName(std::string_view name) {
    if (endsWith(name, ".ttf") || endsWith(name, ".ttc") || endsWith(name, ".otf")) {
        return std::string(name);
    }
    for (const NameToFile& entry : kFontFiles) {
        if (entry.name == name) {
            return std::string(entry.file);
        }
    }
    return std::string(kDefaultFile);
}

int TrueTypeFonts::openFile(const std::string& file, int size) {
    const std::string key = file + "@" + std::to_string(size);
    // One face per file and size: "Arial" and "Helvetica" at 24 pixels share the entry
    // "LiberationSans-Regular.ttf@24".
    if (const auto it = faceIndex_.find(key); it != faceIndex_.end()) {
        return it->second;
    }
    if (!TTF_WasInit() && TTF_Init() != 0) {
        return -1;
    }
    const std::string path = FileUtils::shared().fullPathForAsset("fonts/" + file);
    // Read through the file utilities (regular files only, never blocking), and kept in memory for
    // as long as a face of the file is open: the font library reads glyphs from it on demand.
    auto bytes = fileBytes_.find(file);
    if (bytes == fileBytes_.end()) {
        std::string read;
        if (!FileUtils::shared().readFile(path, read, kMaxFontFileBytes)) {
            // The installed game has no fonts/ of its own: the system's copy of the same file.
            const int assetError = errno;
            // The asset's errno is saved first, because the finder and the second read can
            // overwrite it. The report then names the asset path with its own error.
            const std::string system = finder_ ? finder_(file) : std::string();
            if (system.empty() || !FileUtils::shared().readFile(system, read, kMaxFontFileBytes)) {
                reportUnloadableAsset(path, describeFileError(assetError));
                return -1;
            }
        }
        bytes = fileBytes_.emplace(file, std::make_unique<std::string>(std::move(read))).first;
    }
    // The stream reads the stored bytes in place without copying them, so faces of one file at
    // several sizes share one buffer.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->second->data(), static_cast<int>(bytes->second->size()));
    // The 1 hands the stream to the font library, which closes it even when opening fails.
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, size) : nullptr;
    if (!font) {
        reportUnloadableAsset(path, std::string("not a font, or damaged: ") + TTF_GetError());
        return -1;
    }
    faces_.push_back(Face{file, size, font});
    // The id is the position in faces_. Faces are only appended until purge() clears the list, so
    // ids stay valid in between.
    const int id = static_cast<int>(faces_.size()) - 1;
    faceIndex_.emplace(key, id);
    return id;
}

int TrueTypeFonts::face(std::string_view fontName, float pixelSize) {
    if (!std::isfinite(pixelSize)) {
        return -1;
    }
    // Sizes become whole pixels, which lets near sizes share a face: 23.6 and 24.2 both open at
    // 24, 0 becomes 1 and 600 becomes 512.
    const int size = std::clamp(static_cast<int>(std::lround(pixelSize)), 1, kMaxPixelSize);
    return openFile(fileForFontName(fontName), size);
}

int TrueTypeFonts::fallbackOf(int face) {
    Face& f = faces_[static_cast<size_t>(face)];
    // The search runs once and its answer is kept, even a -1. The fallback file gets -1 for
    // itself, which ends the chain there.
    if (f.fallback == -2) {
        const int fb = f.file == kFallbackFile ? -1 : openFile(kFallbackFile, f.size);
        faces_[static_cast<size_t>(face)].fallback = fb;  // openFile may have moved faces_
    }
    return faces_[static_cast<size_t>(face)].fallback;
}

FaceMetrics TrueTypeFonts::metrics(int face) const {
    if (face < 0 || face >= static_cast<int>(faces_.size())) {
        return {};
    }
    TTF_Font* font = faces_[static_cast<size_t>(face)].font;
    // The library gives the descent as a negative number, so -5 becomes 5.
    return {static_cast<float>(TTF_FontAscent(font)), static_cast<float>(-TTF_FontDescent(font)),
            static_cast<float>(TTF_FontLineSkip(font))};
}

float TrueTypeFonts::kerning(int face, uint32_t left, uint32_t right) const {
    if (face < 0 || face >= static_cast<int>(faces_.size())) {
        return 0.f;
    }
    return static_cast<float>(
        TTF_GetFontKerningSizeGlyphs32(faces_[static_cast<size_t>(face)].font, left, right));
}

bool TrueTypeFonts::place(int width, int height, Texture*& page, int& x, int& y) {
    // The padding counts too, so 1023 pixels is the longest side that fits. Without this test a
    // larger glyph would start a fresh page and still run off it.
    if (width + kPadding > kPageSize || height + kPadding > kPageSize) {
        return false;
    }
    // A full shelf is closed and the next begins below its tallest glyph. At shelfX_ = 1010 a
    // glyph 20 wide needs 1010 + 20 + 1 = 1031, more than 1024, so it moves to x = 0.
    if (!pages_.empty() && shelfX_ + width + kPadding > kPageSize) {
        shelfX_ = 0;
        shelfY_ += shelfHeight_;
        shelfHeight_ = 0;
    }
    // Tested after the shelf step, because the new shelf may itself run past the bottom. Only the
    // last page is filled; gaps in earlier ones stay empty.
    if (pages_.empty() || shelfY_ + height + kPadding > kPageSize) {
        Texture* fresh = Texture::createBlank(kPageSize, kPageSize);
        if (!fresh) {
            return false;
        }
        pages_.emplace_back(fresh);
        shelfX_ = shelfY_ = shelfHeight_ = 0;
    }
    page = pages_.back().get();
    x = shelfX_;
    y = shelfY_;
    shelfX_ += width + kPadding;
    shelfHeight_ = std::max(shelfHeight_, height + kPadding);
    return true;
}

const GlyphImage* TrueTypeFonts::glyph(int face, uint32_t codePoint) {
    if (face < 0 || face >= static_cast<int>(faces_.size())) {
        return nullptr;
    }
    // Face 2 with code point 0x41 gives 0x200000041. The code point has the low 32 bits to itself,
    // so no two pairs share a key.
    const uint64_t key = static_cast<uint64_t>(face) << 32 | codePoint;
    if (const auto it = glyphs_.find(key); it != glyphs_.end()) {
        return &it->second;
    }
    int drawing = face;
    if (!TTF_GlyphIsProvided32(faces_[static_cast<size_t>(face)].font, codePoint)) {
        const int fb = fallbackOf(face);
        if (fb >= 0 && TTF_GlyphIsProvided32(faces_[static_cast<size_t>(fb)].font, codePoint)) {
            drawing = fb;
        }
    }
    TTF_Font* font = faces_[static_cast<size_t>(drawing)].font;
    GlyphImage image;
    image.face = drawing;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, codePoint, &minx, &maxx, &miny, &maxy, &advance) == 0) {
        image.advance = static_cast<float>(advance);
    }
    // Control characters and spaces have no picture; only their advance matters.
    if (codePoint > 0x20 && codePoint != 0x7F && codePoint != 0xA0) {
        SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, codePoint, SDL_Color{255, 255, 255, 255});
        SDL_Surface* argb =
            rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        SDL_Rect box;
        if (argb && SDL_LockSurface(argb) == 0) {
            const bool covered = coveredBox(argb, box);
            SDL_UnlockSurface(argb);
            Texture* page = nullptr;
            int x = 0, y = 0;
            if (covered && place(box.w, box.h, page, x, y)) {
                SDL_Surface* cut =
                    SDL_CreateRGBSurfaceWithFormat(0, box.w, box.h, 32, SDL_PIXELFORMAT_ARGB8888);
                if (cut) {
                    // Blending over the zeroed cut-out would multiply the white by its alpha and
                    // darken the soft edges; a plain copy keeps the colour white.
                    SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_NONE);
                    SDL_BlitSurface(argb, &box, cut, nullptr);
                    if (page->updateRegion(x, y, cut)) {
                        image.page = page;
                        image.pixels = {static_cast<float>(x), static_cast<float>(y),
                                        static_cast<float>(box.w), static_cast<float>(box.h)};
                        // The rendered picture spans the face's full height, its first row at the
                        // ascent line; the cut-out keeps its place relative to the baseline.
                        image.left = static_cast<float>(std::min(0, minx) + box.x);
                        // With an ascent of 20 and the first covered row at 6, the top lies 14
                        // above the baseline. For left, a minx of -2 and box.x = 0 give -2, so the
                        // glyph starts before the pen.
                        image.top = static_cast<float>(TTF_FontAscent(font) - box.y);
                    }
                    SDL_FreeSurface(cut);
                }
            }
        }
        SDL_FreeSurface(argb);
        SDL_FreeSurface(rendered);
    }
    // Stored even without a picture, so a space is measured once. Map elements do not move when
    // others are added, so the pointer stays good until purge().
    return &glyphs_.emplace(key, image).first->second;
}

void TrueTypeFonts::purge() {
    glyphs_.clear();
    pages_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    // Fonts are closed while fileBytes_ still holds their data, because they read from that
    // memory.
    for (Face& f : faces_) {
        TTF_CloseFont(f.font);
    }
    faces_.clear();
    faceIndex_.clear();
    fileBytes_.clear();
    ++generation_;
}

}  // namespace engine
