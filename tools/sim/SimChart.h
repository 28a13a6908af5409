#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// One curve of a chart: a value per level, drawn as a line through a dot at each level; levels that
// are missing break the line.
struct ChartSeries {
    std::string label;
    uint32_t rgb = 0;  // 0xRRGGBB
    bool dashed = false;
    std::vector<std::pair<int, double>> points;  // (level, value), levels ascending
};

// A line chart of values over the levels of a mode, drawn with cairo into a PNG. The text is lettered
// in one TrueType file through FreeType without hinting, so the same chart gives the same bytes run
// after run.
struct Chart {
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 400;

    std::string title;
    std::string yLabel;
    std::string footer;                   // the options and seed of the run(s) the chart shows
    std::string emptyNote = "no values";  // shown across a chart without a single point
    int firstLevel = 1;
    int lastLevel = 1;
    double yMax = 1.0;     // the top of the value axis; values above it are drawn at the top
    bool percent = false;  // the values are shares, labelled in per cent
    std::vector<ChartSeries> series;
};

// The pixel at which a value of a level is drawn (the centre of its dot).
std::pair<double, double> ChartPosition(const Chart& chart, double level, double value);

// The chart as PNG bytes; empty when cairo could not draw or encode it.
std::string RenderChartPng(const Chart& chart);

// A round number near span / 5 for the steps of a value axis (1, 2 or 5 times a power of ten).
double NiceStep(double span);
