// The generator's PNG encoder is lossless: whatever colour type it picks, the game's decoder gives
// back exactly the pixels it was handed, and the game's structure check accepts the file.
#include "PngEncoder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/formats/PngCheck.h"

namespace {

using Pixel = std::function<uint32_t(int x, int y)>;  // 0xRRGGBBAA

std::vector<unsigned char> picture(int w, int h, const Pixel& pixel) {
    std::vector<unsigned char> rgba;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint32_t p = pixel(x, y);
            rgba.insert(rgba.end(), {static_cast<unsigned char>(p >> 24), static_cast<unsigned char>(p >> 16),
                                     static_cast<unsigned char>(p >> 8), static_cast<unsigned char>(p)});
        }
    }
    return rgba;
}

// The pixels SDL_image decodes from the bytes, as RGBA bytes; empty when it cannot.
std::vector<unsigned char> decoded(const std::string& png) {
    SDL_Surface* loaded =
        IMG_LoadTyped_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1, "PNG");
    if (!loaded) {
        return {};
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    std::vector<unsigned char> out;
    for (int y = 0; rgba && y < rgba->h; ++y) {
        const auto* row = static_cast<const unsigned char*>(rgba->pixels) + y * rgba->pitch;
        out.insert(out.end(), row, row + rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return out;
}

uint32_t noise(int x, int y) {
    uint32_t v = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u;
    v ^= v >> 13;
    return v * 0x9e3779b1u;
}

TEST(PngEncoder, DecodesToTheSamePixelsInEveryColourType) {
    struct Case {
        const char* name;
        int w, h;
        Pixel pixel;
        int colourType;  // what the file should be stored as
    };
    const Case cases[] = {
        // Three colours, two of them translucent, one transparent with a colour of its own.
        {"few colours", 200, 60,
         [](int x, int y) {
             return (x + y) % 3 == 0 ? 0xff000000u : (x + y) % 3 == 1 ? 0x20c0ff80u : 0x12345600u;
         },
         3},
        {"opaque noise", 64, 40, [](int x, int y) { return noise(x, y) | 0xffu; }, 2},
        {"translucent noise", 64, 40, [](int x, int y) { return noise(x, y); }, 6},
        // 257 colours: one too many for a palette.
        {"257 colours", 257, 3,
         [](int x, int) { return 0x80000000u | static_cast<uint32_t>(x) << 8 | 0xffu; }, 2},
        {"one pixel", 1, 1, [](int, int) { return 0x11223344u; }, 6},
        {"one column", 1, 300, [](int, int y) { return noise(0, y) & 0xffffff7fu; }, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<unsigned char> rgba = picture(c.w, c.h, c.pixel);
        std::string png;
        ASSERT_TRUE(assetgen::encodeRgbaPng(rgba, c.w, c.h, png));
        uint32_t w = 0, h = 0;
        EXPECT_EQ(engine::checkPng(png, w, h), engine::PngCheck::ok);
        EXPECT_EQ(w, static_cast<uint32_t>(c.w));
        EXPECT_EQ(h, static_cast<uint32_t>(c.h));
        EXPECT_EQ(static_cast<unsigned char>(png[25]), c.colourType);
        EXPECT_TRUE(decoded(png) == rgba);
        std::string again;
        ASSERT_TRUE(assetgen::encodeRgbaPng(rgba, c.w, c.h, again));
        EXPECT_EQ(again, png);
    }
}

TEST(PngEncoder, RefusesPixelsThatDoNotFillThePicture) {
    std::string png = "old";
    EXPECT_FALSE(assetgen::encodeRgbaPng(std::vector<unsigned char>(4 * 5, 0), 2, 3, png));
    EXPECT_TRUE(png.empty());
    EXPECT_FALSE(assetgen::encodeRgbaPng({}, 0, 0, png));
}

}  // namespace
