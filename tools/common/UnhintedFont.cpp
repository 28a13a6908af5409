/*
 * Sets the face, size and font options of a cairo context together, replacing the font options set
 * on it before.
 */
#include "UnhintedFont.h"

void UseUnhintedFont(cairo_t* cr, cairo_font_face_t* face, double size) {
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    // Cairo has copied the options into the context, so this object can be freed.
    cairo_font_options_destroy(options);
}
