/*
 * Draws a chart of values by level with cairo and returns it as PNG bytes in memory.
 * RenderChartPng paints from back to front: the axes, the curves clipped to the plot, a note when
 * there are no points, then legend, title and footer. Grid lines and curves both go through
 * ChartPosition, which keeps them on one scale. Colour, font and dashes are state of the shared
 * context, so each step sets what it needs before drawing.
 */
#include "SimChart.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "UnhintedFont.h"

namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
constexpr double kLeft = 76;
constexpr double kRight = 24;
// Room for the title and two rows of legend.
constexpr double kTop = 76;
constexpr double kLegendRow = 18;
constexpr double kBottom = 70;

// The chart face, opened once and kept for the process. Without the font file (fonts-liberation2)
// the charts fall back to cairo's own sans face, which is still the same on every run of one machine.
cairo_font_face_t* ChartFace() {
    // The first call runs the lambda and later ones reuse its face. The FreeType library and face
    // stay open on purpose, since the cairo face goes on reading from them.
    static cairo_font_face_t* face = [] {
        FT_Library library = nullptr;
        FT_Face ft = nullptr;
        if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, kFontFile, 0, &ft) != 0) {
            return cairo_toy_font_face_create("sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        }
        return cairo_ft_font_face_create_for_ft_face(ft, 0);
    }();
    return face;
}

void UseFont(cairo_t* cr, double size) {
    UseUnhintedFont(cr, ChartFace(), size);
}

// Takes 0xRRGGBB: 0xff8000 becomes 1.0, about 0.5 and 0.
void SetColour(cairo_t* cr, uint32_t rgb) {
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0);
}

enum class Align { Left, Centre, Right };

// Text with its baseline at y; returns its width.
double Text(cairo_t* cr, const std::string& text, double x, double y, Align align) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // The shift comes from the advance in the font set at the moment: a text 40 wide centred on x
    // = 100 starts at 80.
    const double dx = align == Align::Left ? 0 : align == Align::Centre ? e.x_advance / 2 : e.x_advance;
    cairo_move_to(cr, x - dx, y);
    cairo_show_text(cr, text.c_str());
    return e.x_advance;
}

// Percent charts hold fractions, so 0.25 reads "25 %". Otherwise the step sets the decimals: a
// step of 0.5 needs "1.5", a step of 20 only "40".
std::string ValueLabel(const Chart& chart, double v, double step) {
    char text[32];
    if (chart.percent) {
        std::snprintf(text, sizeof text, "%.0f %%", v * 100.0);
    } else if (step >= 1.0) {
        std::snprintf(text, sizeof text, "%.0f", v);
    } else {
        std::snprintf(text, sizeof text, "%.1f", v);
    }
    return text;
}

// The span is last level minus first: levels 1 to 13 are all labelled, levels 1 to 20 at multiples
// of 5.
int LevelStep(int span) {
    return span <= 12 ? 1 : span <= 30 ? 5 : 10;
}

void DrawAxes(cairo_t* cr, const Chart& chart) {
    const double plotW = Chart::kWidth - kLeft - kRight;
    const double plotH = Chart::kHeight - kTop - kBottom;
    cairo_set_source_rgb(cr, 0.98, 0.98, 0.98);
    cairo_rectangle(cr, kLeft, kTop, plotW, plotH);
    cairo_fill(cr);
    UseFont(cr, 12);
    cairo_set_line_width(cr, 1);
    const double step = NiceStep(chart.yMax);
    // The small allowance keeps the top line when rounding overshoots: for yMax 0.3 the step is
    // 0.1, and 3 * 0.1 comes out just above 0.3.
    for (int i = 0; i * step <= chart.yMax * (1 + 1e-9); ++i) {
        const double v = i * step;
        // Half a pixel more puts the one pixel wide line on a pixel's centre; on a whole number it
        // would blur over two rows.
        const double y = std::round(ChartPosition(chart, chart.firstLevel, v).second) + 0.5;
        cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
        cairo_move_to(cr, kLeft, y);
        cairo_line_to(cr, kLeft + plotW, y);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.25, 0.25, 0.25);
        Text(cr, ValueLabel(chart, v, step), kLeft - 8, y + 4, Align::Right);
    }
    const int levelStep = LevelStep(chart.lastLevel - chart.firstLevel);
    for (int level = chart.firstLevel; level <= chart.lastLevel; ++level) {
        // The first level is labelled even off the step: 1 to 30 shows 1, 5, 10 and so on to 30.
        if (level != chart.firstLevel && level % levelStep != 0) {
            continue;
        }
        const double x = std::round(ChartPosition(chart, level, 0).first) + 0.5;
        cairo_set_source_rgb(cr, 0.25, 0.25, 0.25);
        cairo_move_to(cr, x, kTop + plotH);
        cairo_line_to(cr, x, kTop + plotH + 5);
        cairo_stroke(cr);
        Text(cr, std::to_string(level), x, kTop + plotH + 18, Align::Centre);
    }
    cairo_set_source_rgb(cr, 0.25, 0.25, 0.25);
    cairo_rectangle(cr, kLeft + 0.5, kTop + 0.5, plotW - 1, plotH - 1);
    cairo_stroke(cr);
    Text(cr, "level", kLeft + plotW / 2, kTop + plotH + 36, Align::Centre);
    // The label is turned to read upwards, and the restore keeps the turn from everything drawn
    // later.
    cairo_save(cr);
    cairo_translate(cr, 18, kTop + plotH / 2);
    cairo_rotate(cr, -M_PI / 2);
    Text(cr, chart.yLabel, 0, 0, Align::Centre);
    cairo_restore(cr);
}

void DrawSeries(cairo_t* cr, const Chart& chart, const ChartSeries& series) {
    SetColour(cr, series.rgb);
    cairo_set_line_width(cr, 2);
    const double dash[] = {7, 4};
    // A dash count of 0 gives a solid line.
    cairo_set_dash(cr, dash, series.dashed ? 2 : 0, 0);
    for (size_t i = 0; i < series.points.size(); ++i) {
        const auto [x, y] = ChartPosition(chart, series.points[i].first, series.points[i].second);
        // Only neighbouring levels are joined: after level 3 a point at level 5 starts a new
        // piece, so a missing level shows as a gap. This needs the points in rising level order.
        if (i > 0 && series.points[i - 1].first == series.points[i].first - 1) {
            cairo_line_to(cr, x, y);
        } else {
            cairo_move_to(cr, x, y);
        }
    }
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    // The dots also show a level with no neighbour, for which the line above draws nothing.
    for (const auto& [level, value] : series.points) {
        const auto [x, y] = ChartPosition(chart, level, value);
        cairo_arc(cr, x, y, 3.2, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

void DrawLegend(cairo_t* cr, const Chart& chart) {
    UseFont(cr, 12);
    double x = kLeft;
    double y = 44;
    for (const ChartSeries& s : chart.series) {
        cairo_text_extents_t e;
        cairo_text_extents(cr, s.label.c_str(), &e);
        // An entry that would pass the right margin moves to the next row, unless it is the first
        // in its row, where moving would not help. Rows have their baselines at 44 and 62; a third
        // at 80 would run into the plot, which begins at 76.
        if (x > kLeft && x + 32 + e.x_advance > Chart::kWidth - kRight) {
            x = kLeft;
            y += kLegendRow;
        }
        SetColour(cr, s.rgb);
        cairo_set_line_width(cr, 2);
        const double dash[] = {7, 4};
        cairo_set_dash(cr, dash, s.dashed ? 2 : 0, 0);
        cairo_move_to(cr, x, y - 4);
        cairo_line_to(cr, x + 26, y - 4);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
        cairo_set_source_rgb(cr, 0.15, 0.15, 0.15);
        x += 32 + Text(cr, s.label, x + 32, y, Align::Left) + 18;
    }
}

// Cairo hands over the PNG in pieces, so each one is appended.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

// Rounds a fifth of the span up to 1, 2, 5 or 10 times a power of ten, which gives at most five
// steps: 12 gives 2.4 and so 5, 37 gives 7.4 and so 10. Zero, negative, NaN and infinite spans
// give 1, so a caller's loop always moves on.
double NiceStep(double span) {
    if (!(span > 0) || !std::isfinite(span)) {
        return 1;
    }
    const double raw = span / 5;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0}) {
        if (m * power >= raw) {
            return m * power;
        }
    }
    return 10 * power;
}

std::pair<double, double> ChartPosition(const Chart& chart, double level, double value) {
    const double plotW = Chart::kWidth - kLeft - kRight;
    const double plotH = Chart::kHeight - kTop - kBottom;
    const double levels = std::max(1, chart.lastLevel - chart.firstLevel + 1);
    // Each level owns an equal slice of the width and its point sits in the middle, so the first
    // and last dots keep clear of the frame.
    const double x = kLeft + (level - chart.firstLevel + 0.5) * plotW / levels;
    // A yMax of 0 would divide by zero below, so 1 takes its place. Values above the top are drawn
    // at the top, negative or non-finite ones at the bottom.
    const double top = chart.yMax > 0 ? chart.yMax : 1;
    const double v = std::clamp(std::isfinite(value) ? value : 0.0, 0.0, top);
    // A dot at the top or the bottom stays whole inside the frame.
    const double y = kTop + 4 + (plotH - 8) * (1 - v / top);
    return {x, y};
}

// Returns an empty string when drawing or encoding fails.
std::string RenderChartPng(const Chart& chart) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, Chart::kWidth, Chart::kHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    DrawAxes(cr, chart);
    // The clip holds only up to the restore; legend, title and footer lie outside the plot and
    // would vanish under it.
    cairo_save(cr);
    cairo_rectangle(cr, kLeft, kTop, Chart::kWidth - kLeft - kRight, Chart::kHeight - kTop - kBottom);
    cairo_clip(cr);
    for (const ChartSeries& s : chart.series) {
        DrawSeries(cr, chart, s);
    }
    cairo_restore(cr);
    // This is also true for a chart with no series at all, which then shows the note too.
    const bool empty = std::all_of(chart.series.begin(), chart.series.end(),
                                   [](const ChartSeries& s) { return s.points.empty(); });
    if (empty) {
        cairo_set_source_rgb(cr, 0.45, 0.45, 0.45);
        UseFont(cr, 14);
        Text(cr, chart.emptyNote, kLeft + (Chart::kWidth - kLeft - kRight) / 2,
             kTop + (Chart::kHeight - kTop - kBottom) / 2, Align::Centre);
    }
    DrawLegend(cr, chart);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    UseFont(cr, 16);
    Text(cr, chart.title, kLeft, 22, Align::Left);
    cairo_set_source_rgb(cr, 0.45, 0.45, 0.45);
    UseFont(cr, 11);
    Text(cr, chart.footer, kLeft, Chart::kHeight - 10, Align::Left);
    std::string png;
    // A cairo context keeps its first error, so one check covers all the drawing, but it has to
    // come before the context is destroyed.
    const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    if (!drawn || cairo_surface_write_to_png_stream(surface, AppendBytes, &png) != CAIRO_STATUS_SUCCESS) {
        // A failed write may have left some bytes behind, which must not pass for a picture.
        png.clear();
    }
    cairo_surface_destroy(surface);
    return png;
}
