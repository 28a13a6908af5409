#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

#include "Fonts.h"
#include "Palette.h"

namespace assetgen {

// What a drawing function gets: the colours, the typefaces and the pixels per design unit of the
// picture it draws into. The cairo context is already scaled, so drawing is in design units.
struct Art {
    const Palette& pal;
    const Fonts& fonts;
    double scale;
};

// Draws one picture of w x h design units with its origin at the top left.
using DrawFn = std::function<void(cairo_t* cr, const Art& art, double w, double h)>;

// The shared look: parchment, leather, brass, glows and lettering.
namespace style {

void setColour(cairo_t* cr, const Rgba& c);

// One colour stop of a gradient, at an offset from 0 to 1.
struct GradientStop {
    double offset;
    Rgba colour;
};
// Adds the stops to a gradient, each with its colour's alpha.
void addStops(cairo_pattern_t* pattern, std::initializer_list<GradientStop> stops);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);

// Deterministic noise in 0..1 at integer lattice points.
double hashNoise(int x, int y, uint32_t seed);
// Smooth noise in 0..1 with features of about `cell` units.
double valueNoise(double x, double y, double cell, uint32_t seed);

// Speckles and blotches over the rectangle, inside the current clip, one value per device pixel.
void grain(cairo_t* cr, double x, double y, double w, double h, double strength, uint32_t seed);

// A parchment surface over the rectangle (clipped to the current clip), with a soft dark vignette.
void parchment(cairo_t* cr, const Art& art, double x, double y, double w, double h, uint32_t seed);
// Dark tooled leather over the rectangle (clipped to the current clip).
void leather(cairo_t* cr, const Art& art, double x, double y, double w, double h, uint32_t seed);

// A brass gradient running from (x0, y0) to (x1, y1); the caller destroys it.
cairo_pattern_t* brassPattern(const Art& art, double x0, double y0, double x1, double y1);
// Makes that brass gradient the source of `cr`.
void setBrass(cairo_t* cr, const Art& art, double x0, double y0, double x1, double y1);
// A bevelled brass plate.
void brassPlate(cairo_t* cr, const Art& art, double x, double y, double w, double h, double r);
// A leather button or panel with a brass rim and stitching.
void leatherPanel(cairo_t* cr, const Art& art, double x, double y, double w, double h, double r, double rim,
                  uint32_t seed);
// A thin brass ring.
void brassRing(cairo_t* cr, const Art& art, double cx, double cy, double radius, double width);

// A soft radial glow of `colour` fading to nothing at `radius`.
void glow(cairo_t* cr, double cx, double cy, double radius, const Rgba& colour);

// Selects `face` at `size`, shrunk so that `text` fits `maxWidth`; returns the size used and fills
// `ext` with the text's extents at it.
double fitText(cairo_t* cr, const Art& art, const std::string& text, double size, double maxWidth, Face face,
               cairo_text_extents_t& ext);
// Starts a new path holding `text` centred on (cx, cy), placed by its extents `ext`.
void centredTextPath(cairo_t* cr, const std::string& text, double cx, double cy,
                     const cairo_text_extents_t& ext);

// Brass lettering with a dark outline and a soft shadow, centred on (cx, cy) and shrunk to fit
// `maxWidth`.
void titleText(cairo_t* cr, const Art& art, const std::string& text, double cx, double cy, double size,
               double maxWidth, Face face = Face::Title);
// Filled lettering centred on (cx, cy) in one colour, shrunk to fit `maxWidth`.
void plainText(cairo_t* cr, const Art& art, const std::string& text, double cx, double cy, double size,
               double maxWidth, const Rgba& colour, Face face);
// Left-aligned lines starting at (x, y) (the first baseline), wrapped at `maxWidth`; returns the y
// after the last line.
double paragraph(cairo_t* cr, const Art& art, const std::string& text, double x, double y, double size,
                 double maxWidth, const Rgba& colour, Face face);

}  // namespace style
}  // namespace assetgen
