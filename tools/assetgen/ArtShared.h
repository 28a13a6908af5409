#pragma once

#include <cairo.h>

#include "Style.h"

namespace assetgen {

// Pieces of art that other pictures reuse (icons, help and rule pages show stones and spirits).

// A resting rune stone of colour 0..4 with body radius r, centred on (cx, cy).
void drawRuneStone(cairo_t* cr, const Art& art, int colour, double cx, double cy, double r);

// A spirit wisp filling w x h; `strength` 0..1 sets how brightly it burns.
void drawWisp(cairo_t* cr, const Rgba& colour, double w, double h, double strength);

// The earned token of item picture 1..10, `size` across, centred on (cx, cy).
void drawItemToken(cairo_t* cr, const Art& art, int picture, double cx, double cy, double size);

}  // namespace assetgen

namespace assetgen {

// The menu box: a brass band around a dark leather middle. Corners are frames of the sheet, edges
// and the middle are picture files; all share this profile so that they join. The box puts every
// piece 8 screen pixels in from its outline and cuts the edges to 8 pixels, in both sheets, so the
// band is 8 pixels thick whatever the scale.
enum class BoxCorner { TopLeft, TopRight, BottomLeft, BottomRight };
constexpr double kBoxBandPixels = 8;
// A corner frame `size` design units square. The box centres it 4 pixels in from its outline, so at
// a scale above 1 it overhangs the outline and the band lies inside a margin of 4 x (scale - 1) pixels.
void drawBoxCorner(cairo_t* cr, const Art& art, BoxCorner corner, double size);
// An edge `length` long. The box shows only its first 8 pixels across: horizontal edges have the outer
// side there at the top for the top edge (`outerFirst`) and at the bottom for the bottom edge,
// vertical ones at the left or the right.
void drawBoxEdge(cairo_t* cr, const Art& art, bool horizontal, bool outerFirst, double length);
void drawBoxMiddle(cairo_t* cr, const Art& art, double w, double h);

// A leather button with a brass rim, w x h.
void drawButton(cairo_t* cr, const Art& art, double w, double h, uint32_t seed);

}  // namespace assetgen
