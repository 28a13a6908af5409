#pragma once

#include <cairo.h>

// Selects face at size user units with options that do not depend on the machine (no hinting, grey
// antialiasing), so that the same text gives the same pixels everywhere.
void UseUnhintedFont(cairo_t* cr, cairo_font_face_t* face, double size);
