/*
 * Owns cairo image surfaces and turns them into PNG files. encodePng builds the complete file in
 * memory, and the two writers differ in how the bytes reach the disk: through a plain truncating
 * stream or through the engine's atomic write. storeColourTimesAlpha alters the pixels in place,
 * so it has to run after the drawing, before the encoding, and once per surface, since each run
 * multiplies by alpha again.
 */
#include "Raster.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <utility>
#include <vector>

#include "engine/core/FileUtils.h"

namespace assetgen {

// cairo does not return null for a bad size or lack of memory but a surface in an error state.
// That surface has no pixel data, so encodePng reports the failure.
Image::Image(int width, int height)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      width_(width),
      height_(height) {}

Image::~Image() {
    if (surface_)
        cairo_surface_destroy(surface_);
}

// The source keeps its width and height but loses its surface, which its destructor then skips.
Image::Image(Image&& other) noexcept
    : surface_(std::exchange(other.surface_, nullptr)), width_(other.width_), height_(other.height_) {}

Image& Image::operator=(Image&& other) noexcept {
    // Assigning an image to itself would otherwise destroy the surface and keep the dangling
    // pointer.
    if (this != &other) {
        if (surface_)
            cairo_surface_destroy(surface_);
        surface_ = std::exchange(other.surface_, nullptr);
        width_ = other.width_;
        height_ = other.height_;
    }
    return *this;
}

namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

void flushNothing(png_structp) {}

}  // namespace

bool encodePng(cairo_surface_t* surface, std::string& out) {
    out.clear();
    // Pending drawing has to reach the pixel memory before it is read directly.
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    if (!data || w <= 0 || h <= 0)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        // Also reached when png is null, which this call accepts.
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Straight-alpha RGBA rows, converted from cairo's premultiplied pixels.
    std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        // Rows are stride bytes apart, which can be more than w * 4. A pixel is one 32-bit word in
        // the machine's byte order, so the shifts below find alpha at the top on any machine.
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        unsigned char* dst = rgba.data() + static_cast<size_t>(y) * w * 4;
        for (int x = 0; x < w; ++x) {
            const uint32_t p = row[x], a = p >> 24;
            // Adding a / 2 rounds to the nearest value: with alpha 128 a stored 64 gives (16320 +
            // 64) / 128 = 128. At alpha 0 no colour can be recovered, and the test avoids the
            // division by zero.
            const auto straight = [a](uint32_t c) { return a == 0 ? 0u : (c * 255 + a / 2) / a; };
            dst[4 * x] = static_cast<unsigned char>(straight((p >> 16) & 0xff));
            dst[4 * x + 1] = static_cast<unsigned char>(straight((p >> 8) & 0xff));
            dst[4 * x + 2] = static_cast<unsigned char>(straight(p & 0xff));
            dst[4 * x + 3] = static_cast<unsigned char>(a);
        }
    }
    std::vector<png_bytep> rows(static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
        rows[static_cast<size_t>(y)] = rgba.data() + static_cast<size_t>(y) * w * 4;
    // libpng reports an error in the calls below by jumping back here. rgba and rows are built
    // before this point, so the return frees them as usual; out may then hold part of a file.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, appendBytes, flushNothing);
    // A quick deflate level: the noisy art hardly compresses better at the slow ones.
    png_set_compression_level(png, 3);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool writePng(cairo_surface_t* surface, const std::filesystem::path& file) {
    std::string bytes;
    if (!encodePng(surface, bytes))
        return false;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open or write leaves the stream in a failed state, so this one result covers
    // opening, writing and flushing.
    return static_cast<bool>(out.flush());
}

bool writePngAtomically(cairo_surface_t* surface, const std::filesystem::path& file) {
    std::string bytes;
    // Encoding comes first, so a picture that cannot be encoded leaves an existing file untouched.
    return encodePng(surface, bytes) && engine::FileUtils::shared().writeFileAtomic(
                                            file.string(), bytes, false, engine::FileUtils::kSharedFile);
}

void storeColourTimesAlpha(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            // cairo keeps premultiplied pixels and divides by alpha when it writes the PNG; one more
            // multiplication makes the file hold colour x alpha.
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            // Adding 127 rounds the division. White at alpha 128 is held as 128 and becomes (16384
            // + 127) / 255 = 64; encodePng turns that into 128, which is the colour 255 times 128
            // / 255. Alpha itself stays as it is.
            const auto scale = [a](uint32_t c) { return (c * a + 127) / 255; };
            row[x] =
                (a << 24) | (scale((p >> 16) & 0xff) << 16) | (scale((p >> 8) & 0xff) << 8) | scale(p & 0xff);
        }
    }
    // Tells cairo that the pixels were changed directly, so it does not go on using anything it
    // cached from them.
    cairo_surface_mark_dirty(surface);
}

}  // namespace assetgen
