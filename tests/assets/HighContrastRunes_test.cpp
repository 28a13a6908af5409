// The high-contrast stones are told apart by brightness alone: their mean greyscale brightness
// differs by at least 25 of 255 between any two colours, as drawn, and as a viewer with
// deuteranopia or protanopia sees them (Machado, Oliveira and Fernandes 2009, full severity,
// applied to linear RGB), in both sprite sheets.
#include <array>
#include <cmath>
#include <string>

#include "SheetPixels.h"

namespace {

using namespace sheetpixels;
using Matrix = std::array<std::array<double, 3>, 3>;

// Each stone's frame is averaged to a single brightness under three colour matrices, and the
// stones are then compared pair by pair. A pixel's colour is made linear, multiplied by the matrix
// and encoded again before it is weighed into the mean. The identity matrix takes the same path
// and gives back the drawn colour, so the three views share one calculation.
constexpr Matrix kIdentity = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
// Each row adds up to 1 within rounding, so greys pass through unchanged and only hues shift.
constexpr Matrix kDeuteranopia = {
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix kProtanopia = {
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};

// The sRGB curve, with its straight part near black; encoded is its inverse.
double linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double encoded(double c) {
    // The matrices have negative entries and can leave the range: pure red under deuteranopia
    // gives blue -0.01182, which is cut to 0.
    c = std::clamp(c, 0.0, 1.0);
    return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

// The alpha-weighted mean brightness (Rec. 601 luma, 0..255) of a frame's pixels as seen through m.
double meanBrightness(cairo_surface_t* sheet, const engine::SheetFrame& f, const Matrix& m) {
    // A rotated frame lies on its side in the sheet, so the area to read has width and height
    // swapped.
    const int w = static_cast<int>(f.rotated ? f.frame.size.height : f.frame.size.width);
    const int h = static_cast<int>(f.rotated ? f.frame.size.width : f.frame.size.height);
    const int x0 = static_cast<int>(f.frame.origin.x), y0 = static_cast<int>(f.frame.origin.y);
    double sum = 0, weight = 0;
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            const Pixel p = pixelAt(sheet, x, y);
            // A fully transparent pixel has no colour, and dividing by its alpha would be a
            // division by zero.
            if (p.a == 0) {
                continue;
            }
            // Cairo stores colours already multiplied by alpha, so dividing gives the plain colour
            // from 0 to 1: red 64 at alpha 128 is 0.5.
            const double in[3] = {linear(p.r / static_cast<double>(p.a)),
                                  linear(p.g / static_cast<double>(p.a)),
                                  linear(p.b / static_cast<double>(p.a))};
            double out[3];
            for (int i = 0; i < 3; ++i) {
                out[i] = encoded(m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2]);
            }
            const double a = p.a / 255.0;
            // Weighing by alpha lets soft edge pixels count only in part; an opaque white pixel
            // adds 255 to sum and 1 to weight.
            sum += a * 255 * (0.299 * out[0] + 0.587 * out[1] + 0.114 * out[2]);
            weight += a;
        }
    }
    return weight > 0 ? sum / weight : 0;
}

TEST(HighContrastRunes, TheFiveStonesDifferInBrightnessInGreyscaleAndWithoutRedOrGreen) {
    const char* const stones[] = {"daguz_hc.png", "laguz_hc.png", "eiwaz_hc.png", "kenaz_hc.png",
                                  "nautiz_hc.png"};
    struct View {
        const char* name;
        const Matrix& matrix;
    };
    const View views[] = {
        {"greyscale", kIdentity}, {"deuteranopia", kDeuteranopia}, {"protanopia", kProtanopia}};
    for (const char* stem : {"imgAll", "imgMin"}) {
        const Surface sheet = loadPng(kTree / (std::string(stem) + ".png"));
        ASSERT_EQ(cairo_surface_status(sheet.get()), CAIRO_STATUS_SUCCESS) << stem;
        for (const View& view : views) {
            double brightness[5];
            for (int c = 0; c < 5; ++c) {
                brightness[c] = meanBrightness(sheet.get(), frameOf(stem, stones[c]), view.matrix);
            }
            for (int a = 0; a < 5; ++a) {
                // Starting at a + 1 takes each pair once, ten pairs for five stones.
                for (int b = a + 1; b < 5; ++b) {
                    EXPECT_GE(std::fabs(brightness[a] - brightness[b]), 25.0)
                        << stem << ", " << view.name << ": " << stones[a] << " " << brightness[a]
                        << " against " << stones[b] << " " << brightness[b];
                }
            }
        }
    }
}

}  // namespace
