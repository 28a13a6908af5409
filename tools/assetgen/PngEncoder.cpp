/*
 * Turns a block of RGBA bytes into a complete PNG file in memory and favours small size over
 * speed. encodeRgbaPng() checks the input, encodes it once with direct colours, again with a
 * palette if there are few enough colours, and keeps the smaller file. Each attempt runs through
 * encodeAs(), which converts the pixels, filters them row by row, compresses the result with
 * libdeflate and wraps it in chunks.
 */
#include "PngEncoder.h"

#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>

namespace assetgen {

namespace {

// libdeflate's slowest, smallest level.
constexpr int kLevel = 12;

// The numbers are the PNG format's own colour type codes and go into the header as they are.
enum ColourType : unsigned char { kRgb = 2, kPalette = 3, kRgba = 6 };

// PNG stores its numbers with the highest byte first, whatever the machine's own order.
void put32(std::string& out, uint32_t v) {
    out.push_back(static_cast<char>(v >> 24));
    out.push_back(static_cast<char>(v >> 16));
    out.push_back(static_cast<char>(v >> 8));
    out.push_back(static_cast<char>(v));
}

void chunk(std::string& out, const char* type, const std::string& data) {
    put32(out, static_cast<uint32_t>(data.size()));
    // The checksum covers the type and the data but not the length, so those two are joined first.
    const std::string body = std::string(type, 4) + data;
    out += body;
    put32(out, libdeflate_crc32(0, body.data(), body.size()));
}

// Red ends up in the highest byte and alpha in the lowest; the palette sort and the palette chunks
// rely on that layout.
uint32_t pixelAt(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
           static_cast<uint32_t>(p[2]) << 8 | p[3];
}

// The palette when the picture has at most 256 colours: translucent entries first, so that the
// transparency chunk stays short; else empty.
std::vector<uint32_t> paletteOf(const std::vector<unsigned char>& rgba) {
    std::map<uint32_t, int> seen;
    for (size_t i = 0; i < rgba.size(); i += 4) {
        seen.emplace(pixelAt(&rgba[i]), 0);
        // Gives up at the 257th colour, since a palette index has only one byte.
        if (seen.size() > 256) {
            return {};
        }
    }
    std::vector<uint32_t> palette;
    for (const auto& [colour, unused] : seen) {
        palette.push_back(colour);
    }
    // Ascending alpha moves the opaque entries to the end. The stable sort keeps the map's colour
    // order among equal alphas.
    std::stable_sort(palette.begin(), palette.end(),
                     [](uint32_t a, uint32_t b) { return (a & 0xff) < (b & 0xff); });
    return palette;
}

unsigned char paeth(int a, int b, int c) {
    // Picks whichever of left (a), above (b) and upper left (c) is nearest to a + b - c, with ties
    // going to a, then b. For 10, 20 and 15 the estimate is 15, so c wins. The decoder repeats
    // this choice, so the tie order must not change.
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return static_cast<unsigned char>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// Appends the row with each of the five filters tried and keeps the one whose bytes, taken as
// signed, sum smallest: the usual guess at what deflates best. Palette rows stay unfiltered.
void filterRow(const unsigned char* row, const unsigned char* above, size_t size, int bpp, bool palette,
               std::string& out) {
    std::array<std::string, 5> tries;
    const int filters = palette ? 1 : 5;
    long best = -1;
    int chosen = 0;
    for (int f = 0; f < filters; ++f) {
        std::string& t = tries[static_cast<size_t>(f)];
        // One extra byte in front holds the filter number, which the decoder needs to undo the
        // row.
        t.resize(size + 1);
        t[0] = static_cast<char>(f);
        long cost = 0;
        for (size_t i = 0; i < size; ++i) {
            // The same channel of the pixel to the left, hence bpp bytes back; neighbours outside
            // the picture count as 0. All neighbours come from the unfiltered rows.
            const int a = i >= static_cast<size_t>(bpp) ? row[i - static_cast<size_t>(bpp)] : 0;
            const int b = above ? above[i] : 0;
            const int c = above && i >= static_cast<size_t>(bpp) ? above[i - static_cast<size_t>(bpp)] : 0;
            const int predicted = f == 0   ? 0
                                  : f == 1 ? a
                                  : f == 2 ? b
                                  : f == 3 ? (a + b) / 2
                                           : paeth(a, b, c);
            // The difference wraps modulo 256, and the decoder's addition wraps back: 3 - 5 is
            // stored as 254. The cost below counts that as 2, its distance from zero.
            const auto v = static_cast<unsigned char>(row[i] - predicted);
            t[i + 1] = static_cast<char>(v);
            cost += v < 128 ? v : 256 - v;
        }
        // The strict comparison leaves a tie with the lower filter number.
        if (best < 0 || cost < best) {
            best = cost;
            chosen = f;
        }
    }
    out += tries[static_cast<size_t>(chosen)];
}

// The file in one colour type (a palette when `palette` is not empty).
bool encodeAs(const std::vector<unsigned char>& rgba, int width, int height,
              const std::vector<uint32_t>& palette, bool opaque, std::string& out) {
    const ColourType type = !palette.empty() ? kPalette : opaque ? kRgb : kRgba;
    // Bytes per pixel: one index, three colours, or colours with alpha.
    const int bpp = type == kPalette ? 1 : type == kRgb ? 3 : 4;
    std::unordered_map<uint32_t, unsigned char> index;
    for (size_t i = 0; i < palette.size(); ++i) {
        index.emplace(palette[i], static_cast<unsigned char>(i));
    }
    // The pixels in that type, row after row.
    std::vector<unsigned char> pixels;
    pixels.reserve(static_cast<size_t>(width) * height * bpp);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        if (type == kPalette) {
            pixels.push_back(index.at(pixelAt(&rgba[i])));
        } else {
            // With three bytes per pixel this drops the alpha, which is why kRgb is chosen only
            // for opaque pictures.
            pixels.insert(pixels.end(), &rgba[i], &rgba[i] + bpp);
        }
    }
    const size_t stride = static_cast<size_t>(width) * bpp;
    std::string filtered;
    filtered.reserve((stride + 1) * height);
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = pixels.data() + stride * y;
        // The first row has no row above it, so it passes null.
        filterRow(row, y > 0 ? row - stride : nullptr, stride, bpp, type == kPalette, filtered);
    }
    const std::unique_ptr<libdeflate_compressor, decltype(&libdeflate_free_compressor)> compressor(
        libdeflate_alloc_compressor(kLevel), libdeflate_free_compressor);
    if (!compressor) {
        return false;
    }
    // Room for the worst case, trimmed to the real size after compression; a result of 0 means
    // failure.
    std::string idat(libdeflate_zlib_compress_bound(compressor.get(), filtered.size()), '\0');
    const size_t size = libdeflate_zlib_compress(compressor.get(), filtered.data(), filtered.size(),
                                                 idat.data(), idat.size());
    if (size == 0) {
        return false;
    }
    idat.resize(size);

    out = "\x89PNG\r\n\x1a\n";
    std::string header;
    put32(header, static_cast<uint32_t>(width));
    put32(header, static_cast<uint32_t>(height));
    // The braces list five separate bytes: 8 bits per sample, the colour type, then zeros for the
    // standard compression, the standard filtering and no interlacing.
    header += std::string{8, static_cast<char>(type), 0, 0, 0};
    chunk(out, "IHDR", header);
    if (type == kPalette) {
        std::string plte, trns;
        for (uint32_t c : palette) {
            plte += std::string{static_cast<char>(c >> 24), static_cast<char>(c >> 16),
                                static_cast<char>(c >> 8)};
            // PNG treats palette entries beyond the end of tRNS as opaque. As the translucent ones
            // come first, alphas of 0, 128, 255 and 255 need only two bytes here.
            if ((c & 0xff) != 255) {
                trns.push_back(static_cast<char>(c));
            }
        }
        chunk(out, "PLTE", plte);
        if (!trns.empty()) {
            chunk(out, "tRNS", trns);
        }
    }
    chunk(out, "IDAT", idat);
    chunk(out, "IEND", "");
    return true;
}

}  // namespace

// Returns false with an empty out when the size is not positive, the buffer does not hold exactly
// four bytes per pixel, or the compression fails.
bool encodeRgbaPng(const std::vector<unsigned char>& rgba, int width, int height, std::string& out) {
    out.clear();
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
        return false;
    }
    bool opaque = true;
    // Looks at the alpha bytes only and ends at the first one that is not 255.
    for (size_t i = 3; i < rgba.size() && opaque; i += 4) {
        opaque = rgba[i] == 255;
    }
    if (!encodeAs(rgba, width, height, {}, opaque, out)) {
        return false;
    }
    // A few colours usually store smaller as a palette, but not always (a smooth ramp of them
    // filters better as colours): the smaller file wins.
    const std::vector<uint32_t> palette = paletteOf(rgba);
    std::string indexed;
    // A failed palette attempt is no error, because the direct file in out is already complete.
    if (!palette.empty() && encodeAs(rgba, width, height, palette, opaque, indexed) &&
        indexed.size() < out.size()) {
        out = std::move(indexed);
    }
    return true;
}

}  // namespace assetgen
