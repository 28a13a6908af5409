#pragma once

#include <cairo.h>

#include <filesystem>
#include <string>

namespace assetgen {

// An ARGB32 cairo picture that owns its surface.
class Image {
public:
    Image(int width, int height);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    Image(Image&& other) noexcept;
    Image& operator=(Image&& other) noexcept;

    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool ok() const { return surface_ && cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }

private:
    cairo_surface_t* surface_ = nullptr;
    int width_ = 0, height_ = 0;
};

// PNG bytes of the picture (straight-alpha RGBA pixels, stored losslessly; see PngEncoder.h).
bool encodePng(cairo_surface_t* surface, std::string& out);
// Hands the picture to PngWriteQueue, which writes the file by the time its finish() returns.
bool writePng(cairo_surface_t* surface, const std::filesystem::path& file);
// Writes the PNG beside `file` under a temporary name, syncs it and renames it over `file`, for
// files written outside a staged asset tree.
bool writePngAtomically(cairo_surface_t* surface, const std::filesystem::path& file);

// Glow pictures are drawn with additive blending, which adds the stored colour whatever its alpha.
// This rewrites the pixels so that the PNG stores colour already multiplied by alpha: transparent
// parts add nothing and faint parts add little, with any of the blend modes the game uses.
void storeColourTimesAlpha(cairo_surface_t* surface);

}  // namespace assetgen
