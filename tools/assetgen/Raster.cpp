/*
 * Owns cairo pictures and turns their pixels into PNG files. The encoding functions first copy the
 * surface into straight-alpha rows, then either encode at once or pass the copy to the write
 * queue. Glow pictures take one more step, which changes the surface in place and so has to come
 * after the drawing and before the encoding.
 */
#include "Raster.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "PngEncoder.h"
#include "PngWriteQueue.h"
#include "engine/core/FileUtils.h"

namespace assetgen {

Image::Image(int width, int height)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      width_(width),
      height_(height) {}

Image::~Image() {
    if (surface_)
        cairo_surface_destroy(surface_);
}

// The source is left with a null surface, which its destructor skips and ok() reports as false;
// its width and height keep their old values.
Image::Image(Image&& other) noexcept
    : surface_(std::exchange(other.surface_, nullptr)), width_(other.width_), height_(other.height_) {}

Image& Image::operator=(Image&& other) noexcept {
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

// Straight-alpha RGBA rows of cairo's premultiplied pixels; empty for a broken surface.
std::vector<unsigned char> straightRgba(cairo_surface_t* surface) {
    // Pending drawing has to reach the pixel memory before it is read directly.
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    if (!data || w <= 0 || h <= 0)
        return {};
    std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by cairo's stride, which may be larger than w * 4 bytes, while the
        // output rows are packed without padding.
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        unsigned char* dst = rgba.data() + static_cast<size_t>(y) * w * 4;
        for (int x = 0; x < w; ++x) {
            const uint32_t p = row[x], a = p >> 24;
            // Undoes the premultiplication, rounding to nearest: a stored 64 at alpha 128 gives
            // (64 * 255 + 64) / 128 = 128. A premultiplied colour never exceeds its alpha, so the
            // result fits a byte. Alpha 0 gives black and avoids a division by zero.
            const auto straight = [a](uint32_t c) { return a == 0 ? 0u : (c * 255 + a / 2) / a; };
            dst[4 * x] = static_cast<unsigned char>(straight((p >> 16) & 0xff));
            dst[4 * x + 1] = static_cast<unsigned char>(straight((p >> 8) & 0xff));
            dst[4 * x + 2] = static_cast<unsigned char>(straight(p & 0xff));
            dst[4 * x + 3] = static_cast<unsigned char>(a);
        }
    }
    return rgba;
}

}  // namespace

bool encodePng(cairo_surface_t* surface, std::string& out) {
    out.clear();
    const std::vector<unsigned char> rgba = straightRgba(surface);
    return !rgba.empty() && encodeRgbaPng(rgba, cairo_image_surface_get_width(surface),
                                          cairo_image_surface_get_height(surface), out);
}

bool writePng(cairo_surface_t* surface, const std::filesystem::path& file) {
    // The pixels are copied here, so the caller may redraw or destroy the surface as soon as this
    // returns. A true result means queued, not written; a failed write shows up in the queue's
    // finish().
    std::vector<unsigned char> rgba = straightRgba(surface);
    if (rgba.empty())
        return false;
    PngWriteQueue::shared().add(std::move(rgba), cairo_image_surface_get_width(surface),
                                cairo_image_surface_get_height(surface), file);
    return true;
}

// Bypasses the queue: encoding and writing happen in this call, so the result is final.
bool writePngAtomically(cairo_surface_t* surface, const std::filesystem::path& file) {
    std::string bytes;
    return encodePng(surface, bytes) && engine::FileUtils::shared().writeFileAtomic(
                                            file.string(), bytes, false, engine::FileUtils::kSharedFile);
}

// Works in place, and each further call multiplies by alpha again, so it must run just once per
// picture.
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
            // A stored 64 at alpha 128 becomes (64 * 128 + 127) / 255 = 32; straightRgba() later
            // turns that into 64, which is the original colour 128 times 128/255.
            const auto scale = [a](uint32_t c) { return (c * a + 127) / 255; };
            row[x] =
                (a << 24) | (scale((p >> 16) & 0xff) << 16) | (scale((p >> 8) & 0xff) << 8) | scale(p & 0xff);
        }
    }
    // Tells cairo the pixels changed behind its back, so that later use of the surface sees the
    // new values.
    cairo_surface_mark_dirty(surface);
}

}  // namespace assetgen
