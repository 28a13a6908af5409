#pragma once

#include <cairo.h>

#include "Style.h"

namespace assetgen {

// The five runes carved in the stones, in colour order (yellow, blue, green, red, magenta).
enum class Rune { Daguz, Laguz, Eiwaz, Kenaz, Nautiz };

// Builds the rune's strokes as an open path, `height` tall, centred on (cx, cy).
void runePath(cairo_t* cr, Rune rune, double cx, double cy, double height);

// A rune cut into stone: a dark groove with a glowing core of `light`.
void carvedRune(cairo_t* cr, Rune rune, double cx, double cy, double height, const Rgba& light,
                double glowAmount);

// A rune drawn with a pen in `ink`.
void inkRune(cairo_t* cr, Rune rune, double cx, double cy, double height, const Rgba& ink);

// Small symbols used on icons.
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points);
void heartPath(cairo_t* cr, double cx, double cy, double size);
void padlock(cairo_t* cr, const Art& art, double cx, double cy, double size, bool open);
void arrowPath(cairo_t* cr, double x0, double y0, double x1, double y1, double shaft, double head);

}  // namespace assetgen
