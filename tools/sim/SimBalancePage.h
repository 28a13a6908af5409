#pragma once

#include <string>
#include <vector>

#include "SimBalanceData.h"
#include "SimChart.h"

// A report shown on a page. A comparison shows two on the same axes: the second one's curves dashed.
struct PageSource {
    const BalanceReport* report = nullptr;
    std::string name;   // empty for a page of one report; "A", "B" in a comparison
    std::string where;  // the report's folder, named on a comparison page
};

// A picture of the page and the PNG file it is kept in beside the page.
struct PageChart {
    std::string file;
    Chart chart;
};

// The charts of a mode in page order: the clear rate, the moves of every bot, the life left, the ice
// storm's reach and, when a run took items, the items' effect. None when no run played the mode.
std::vector<PageChart> ModeCharts(const std::vector<PageSource>& sources, SimMode mode);

// Makes the report folder when missing; false with a reason when it cannot be made or is no folder.
bool MakeReportDir(const std::string& dir, std::string& error);

// Writes the charts' PNGs and index.html (which embeds them, so that the page alone is the whole
// report) into dir, made when missing; and the data file when data is not empty. Every file is
// replaced atomically. False with a reason when any could not be written.
constexpr const char* kBalanceDataFile = "report-data.txt";
bool WriteBalancePage(const std::string& dir, const std::vector<PageSource>& sources, const std::string& data,
                      std::string& error);
