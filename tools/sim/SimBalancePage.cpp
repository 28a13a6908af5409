/*
 * Turns one or more balancing reports into a web page of charts and tables. For each mode in turn,
 * ModeCharts picks the runs and builds the charts; WriteBalancePage renders each to PNG, writes it
 * as a file and also embeds it in the page, then adds the tables. The helpers look runs and levels
 * up by pointer into the reports, so these must stay alive and unchanged throughout. A source's
 * place in the list decides its line style and, with two sources, whether it is A or B.
 */
#include "SimBalancePage.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>

#include "MarkupEscape.h"
#include "SimBase64.h"
#include "engine/core/FileUtils.h"

namespace {

// The order here is the order of the sections on the page; that of kBots is the order of the
// curves and of the moves charts.
constexpr SimMode kModes[] = {SimMode::Easy, SimMode::Normal, SimMode::Hard};
constexpr SimBot kBots[] = {SimBot::Greedy, SimBot::Random, SimBot::Hint};
constexpr uint32_t kItemsColour = 0x9467bd;
constexpr uint32_t kMedianColour = 0x1f77b4;
constexpr uint32_t kP90Colour = 0xd62728;
constexpr uint32_t kLimitColour = 0x7f7f7f;
constexpr size_t kSharpest = 10;

// The colour belongs to the bot, not to the report, so in a comparison both curves of a bot match
// and only the dashes tell them apart.
uint32_t BotColour(SimBot bot) {
    switch (bot) {
        case SimBot::Greedy:
            return 0x1f77b4;
        case SimBot::Random:
            return 0xff7f0e;
        case SimBot::Hint:
            return 0x2ca02c;
    }
    return 0;
}

// For text people read only; file names use BotName.
const char* BotTitle(SimBot bot) {
    return bot == SimBot::Hint ? "hint-first" : BotName(bot);
}

std::string RunTitle(const BalanceRun& run) {
    return std::string(BotTitle(run.bot)) + (run.items ? " with items" : "");
}

// A series label: the run, and in a comparison which report it comes from.
std::string Label(const PageSource& source, const std::string& what) {
    // For a source named A, "median" becomes "median (A)"; a single unnamed report keeps the plain
    // text.
    return source.name.empty() ? what : what + " (" + source.name + ")";
}

// Returns the first match as a pointer into the report, or null if it has no such run.
const BalanceRun* FindRun(const BalanceReport& report, SimMode mode, SimBot bot, bool items) {
    for (const BalanceRun& run : report.runs) {
        if (run.mode == mode && run.bot == bot && run.items == items) {
            return &run;
        }
    }
    return nullptr;
}

// A run that reached no level does not count, so a mode with only such runs gets no section.
bool HasMode(const std::vector<PageSource>& sources, SimMode mode) {
    for (const PageSource& s : sources) {
        for (const BalanceRun& run : s.report->runs) {
            if (run.mode == mode && !run.levels.empty()) {
                return true;
            }
        }
    }
    return false;
}

ChartSeries Series(const std::string& label, uint32_t rgb, bool dashed, const BalanceRun& run,
                   const std::function<double(const BalanceLevel&)>& value) {
    ChartSeries s{label, rgb, dashed, {}};
    for (const BalanceLevel& l : run.levels) {
        const double v = value(l);
        // A value function returns NaN to say that a level has nothing to show; the level then
        // gets no point, rather than a misleading zero.
        if (std::isfinite(v)) {
            s.points.emplace_back(l.level, v);
        }
    }
    return s;
}

std::string Footer(const std::vector<PageSource>& sources, SimMode mode) {
    std::string footer;
    for (const PageSource& s : sources) {
        footer += (footer.empty() ? "" : "   ") + (s.name.empty() ? "" : s.name + ": ") + "stonewright-sim " +
                  s.report->options;
    }
    // Without "--mode" the options do not tell which mode the chart shows, so it is added. One
    // source that has the option is enough to leave it out for all.
    return footer.find("--mode") == std::string::npos ? footer + "   mode " + ModeName(mode) : footer;
}

// The x range covers every level a run of the mode reached (so that the charts of a mode share it,
// even one without a point, as life left when nobody cleared); the value axis ends on a round step
// above the largest value.
void FitAxes(const std::vector<PageSource>& sources, SimMode mode, Chart& chart) {
    // The bounds start crossed, so the first level found sets both. If no run has levels, last
    // stays 1 and the range becomes 1 to 1.
    int first = kSimMaxLevel;
    int last = 1;
    for (const PageSource& s : sources) {
        for (const BalanceRun& run : s.report->runs) {
            if (run.mode == mode && !run.levels.empty()) {
                first = std::min(first, run.levels.front().level);
                // front and back are the lowest and highest level because the levels of a run are
                // ascending.
                last = std::max(last, run.levels.back().level);
            }
        }
    }
    double top = 0;
    for (const ChartSeries& s : chart.series) {
        for (const auto& point : s.points) {
            top = std::max(top, point.second);
        }
    }
    chart.firstLevel = std::min(first, last);
    chart.lastLevel = last;
    if (chart.percent) {
        // Shares keep the full 0 to 1 axis whatever their largest value, so charts can be compared
        // by eye.
        chart.yMax = 1;
    } else {
        // With a step of 5, a largest value of 23 ends the axis at 25, while 20 stays at 20. The
        // floor of 1 keeps the step and the axis from collapsing when there are no points or only
        // zeros.
        const double step = NiceStep(std::max(top, 1.0));
        chart.yMax = std::max(1.0, std::ceil(top / step) * step);
    }
}

// One chart per mode with a curve per run (the runs without items).
PageChart PerBotChart(const std::vector<PageSource>& sources, SimMode mode, const std::string& key,
                      const std::string& title, const std::string& yLabel, bool percent,
                      const std::function<double(const BalanceLevel&)>& value) {
    PageChart pc;
    pc.file = std::string(ModeName(mode)) + "-" + key + ".png";
    pc.chart.title = title + ", " + ModeName(mode);
    pc.chart.yLabel = yLabel;
    pc.chart.percent = percent;
    pc.chart.footer = Footer(sources, mode);
    // Bots outside, sources inside: in a comparison the two curves of one bot stand next to each
    // other in the series.
    for (SimBot bot : kBots) {
        for (size_t i = 0; i < sources.size(); ++i) {
            if (const BalanceRun* run = FindRun(*sources[i].report, mode, bot, false)) {
                // i > 0 makes the line dashed, which is what PageHead tells the reader about every
                // source after the first.
                pc.chart.series.push_back(
                    Series(Label(sources[i], BotTitle(bot)), BotColour(bot), i > 0, *run, value));
            }
        }
    }
    // Must come after the series are added, since the top of the value axis is taken from their
    // points.
    FitAxes(sources, mode, pc.chart);
    return pc;
}

// Three curves from one run, so here the colour stands for the figure and not for the bot. A
// source without the run adds none, and the others are still drawn.
PageChart MovesChart(const std::vector<PageSource>& sources, SimMode mode, SimBot bot) {
    PageChart pc;
    pc.file = std::string(ModeName(mode)) + "-moves-" + BotName(bot) + ".png";
    pc.chart.title = std::string("Moves per attempt, ") + ModeName(mode) + ", " + BotTitle(bot) + " bot";
    pc.chart.yLabel = "moves";
    pc.chart.footer = Footer(sources, mode);
    for (size_t i = 0; i < sources.size(); ++i) {
        const BalanceRun* run = FindRun(*sources[i].report, mode, bot, false);
        if (run == nullptr) {
            continue;
        }
        const PageSource& s = sources[i];
        pc.chart.series.push_back(Series(Label(s, "move limit"), kLimitColour, i > 0, *run,
                                         [](const BalanceLevel& l) { return l.moveLimit; }));
        pc.chart.series.push_back(Series(Label(s, "90th percentile"), kP90Colour, i > 0, *run,
                                         [](const BalanceLevel& l) { return l.p90Moves; }));
        pc.chart.series.push_back(Series(Label(s, "median"), kMedianColour, i > 0, *run,
                                         [](const BalanceLevel& l) { return l.medianMoves; }));
    }
    FitAxes(sources, mode, pc.chart);
    return pc;
}

PageChart ItemsChart(const std::vector<PageSource>& sources, SimMode mode) {
    PageChart pc;
    pc.file = std::string(ModeName(mode)) + "-items.png";
    pc.chart.title = std::string("Items' effect on the clear rate, ") + ModeName(mode) + ", greedy bot";
    pc.chart.yLabel = "games that cleared the level";
    pc.chart.percent = true;
    pc.chart.footer = Footer(sources, mode);
    for (size_t i = 0; i < sources.size(); ++i) {
        for (bool items : {false, true}) {
            // A report made without items simply lacks the second curve.
            if (const BalanceRun* run = FindRun(*sources[i].report, mode, SimBot::Greedy, items)) {
                pc.chart.series.push_back(Series(Label(sources[i], items ? "with items" : "without items"),
                                                 items ? kItemsColour : BotColour(SimBot::Greedy), i > 0,
                                                 *run, ClearRate));
            }
        }
    }
    FitAxes(sources, mode, pc.chart);
    return pc;
}

// One source with an items run is enough for the chart, even if the other has none.
bool HasItems(const std::vector<PageSource>& sources, SimMode mode) {
    for (const PageSource& s : sources) {
        if (FindRun(*s.report, mode, SimBot::Greedy, true) != nullptr) {
            return true;
        }
    }
    return false;
}

// A level's clear rate against another one's: the level before it, or the same level in the other
// report of a comparison.
struct RateChange {
    // Points into a run's levels, so the run must outlive the table being built.
    const BalanceLevel* level;
    double before;
};

// The kSharpest changes of largest size (ties: the lower level first) as a table.
std::string ChangeTable(std::vector<RateChange> changes, const char* beforeTitle) {
    const auto size = [](const RateChange& c) { return std::fabs(ClearRate(*c.level) - c.before); };
    // The changes arrive in ascending level order, and the stable sort keeps that order among
    // equal sizes.
    std::stable_sort(changes.begin(), changes.end(),
                     [&](const RateChange& a, const RateChange& b) { return size(a) > size(b); });
    // Can only shrink the list; a shorter one stays as it is.
    changes.resize(std::min(changes.size(), kSharpest));
    std::string html = std::string("<table><tr><th>level</th><th>games</th><th>clear rate</th><th>") +
                       beforeTitle + "</th><th>change</th><th>median moves</th><th>move limit</th></tr>\n";
    char row[320];
    for (const RateChange& c : changes) {
        const BalanceLevel& l = *c.level;
        // The change is in percentage points, not relative: 0.70 before and 0.62 now print as
        // "62.0 %", "70.0 %" and "-8.0".
        std::snprintf(row, sizeof row,
                      "<tr><td>%d</td><td>%lld</td><td>%.1f %%</td><td>%.1f %%</td><td>%+.1f</td><td>%d</td>"
                      "<td>%d</td></tr>\n",
                      l.level, static_cast<long long>(l.stats.reached), 100 * ClearRate(l), 100 * c.before,
                      100 * (ClearRate(l) - c.before), l.medianMoves, l.moveLimit);
        html += row;
    }
    return html + "</table>\n";
}

std::string SharpestTable(const BalanceRun& run) {
    std::vector<RateChange> changes;
    for (size_t i = 1; i < run.levels.size(); ++i) {
        // Only direct neighbours are compared. With levels 3, 4 and 6 there is a row for 4 but
        // none for 6, whose level before is missing.
        if (run.levels[i].level == run.levels[i - 1].level + 1) {
            changes.push_back({&run.levels[i], ClearRate(run.levels[i - 1])});
        }
    }
    return ChangeTable(std::move(changes), "level before");
}

// The levels both runs reached, B's figures against A's rate.
std::string ComparisonTable(const BalanceRun& a, const BalanceRun& b) {
    std::vector<RateChange> changes;
    // Each run holds a level at most once, so a shared level gives one row. Levels that only one
    // of the runs reached are dropped.
    for (const BalanceLevel& lb : b.levels) {
        for (const BalanceLevel& la : a.levels) {
            if (la.level == lb.level) {
                changes.push_back({&lb, ClearRate(la)});
            }
        }
    }
    return ChangeTable(std::move(changes), "in A");
}

// One line per run: how far its games went.
std::string SummaryTable(const std::vector<PageSource>& sources, SimMode mode) {
    std::string html =
        "<table><tr><th>run</th><th>games</th><th>levels cleared per game</th><th>furthest level</th>"
        "<th>items used per game</th></tr>\n";
    char row[320];
    for (const PageSource& s : sources) {
        for (const BalanceRun& run : s.report->runs) {
            if (run.mode != mode) {
                continue;
            }
            int64_t cleared = 0;
            for (const BalanceLevel& l : run.levels) {
                // Each game that clears a level counts once there, so the sum over the levels
                // divided by the games is the mean number cleared. With 10 games, 10 clears of
                // level 1 and 5 of level 2 give 1.50.
                cleared += l.stats.cleared;
            }
            // At least 1, so that a run of zero games does not divide by zero.
            const double games = static_cast<double>(std::max<int64_t>(run.games, 1));
            const std::string name = RunTitle(run) + (s.name.empty() ? "" : " (" + s.name + ")");
            std::snprintf(
                row, sizeof row, "<tr><td>%s</td><td>%lld</td><td>%.2f</td><td>%d</td><td>%.2f</td></tr>\n",
                MarkupEscape(name).c_str(), static_cast<long long>(run.games),
                static_cast<double>(cleared) / games, run.levels.empty() ? 0 : run.levels.back().level,
                static_cast<double>(run.itemsUsed) / games);
            html += row;
        }
    }
    return html + "</table>\n";
}

constexpr const char* kStyle =
    "body{font-family:sans-serif;margin:24px;color:#222;max-width:840px}"
    "img{display:block;margin:12px 0;border:1px solid #ccc}"
    "table{border-collapse:collapse;margin:8px 0 20px}"
    "td,th{border:1px solid #ccc;padding:3px 8px;text-align:right}td:first-child{text-align:left}"
    "code{background:#f3f3f3;padding:1px 4px}";

std::string PageHead(const std::vector<PageSource>& sources) {
    const char* title = sources.size() > 1 ? "balancing comparison" : "balancing report";
    std::string html = "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Stonewright ";
    html += std::string(title) + "</title><style>" + kStyle + "</style></head><body>\n<h1>Stonewright " +
            title + "</h1>\n";
    for (size_t i = 0; i < sources.size(); ++i) {
        const PageSource& s = sources[i];
        html += "<p>";
        if (!s.name.empty()) {
            // Names, places and options are escaped because they are free text: ParseBalanceData
            // refuses control characters in the options but lets "<" and "&" through.
            html += MarkupEscape(s.name) + (i == 0 ? ", solid lines: " : ", dashed lines: ");
            html += "<code>" + MarkupEscape(s.where) + "</code>, made by ";
        } else {
            html += "Made by ";
        }
        html += "<code>stonewright-sim " + MarkupEscape(s.report->options) + "</code></p>\n";
    }
    html +=
        "<p>Game g of a run uses seed S + g; every figure counts the games of its mode and bot. The clear "
        "rate is the share of the games reaching a level that cleared it; moves count every attempt, "
        "retries included; life left is the mean over the clears; an attempt met the ice storm when the "
        "storm froze stones in it.</p>\n";
    return html;
}

// The tables of the mode: the sharpest steps of every run and, in a comparison, the levels that
// changed most from A to B.
std::string ModeTables(const std::vector<PageSource>& sources, SimMode mode) {
    std::string html;
    for (const PageSource& s : sources) {
        for (const BalanceRun& run : s.report->runs) {
            // A change needs two levels; with fewer the table would have a heading and no rows.
            if (run.mode == mode && run.levels.size() > 1) {
                html += "<h3>Sharpest changes in clear rate from the level before, " +
                        MarkupEscape(RunTitle(run)) +
                        (s.name.empty() ? "" : " (" + MarkupEscape(s.name) + ")") + "</h3>\n" +
                        SharpestTable(run);
            }
        }
    }
    // Only a pair can be read as A and B; the first source is A and the second B, whatever their
    // names.
    if (sources.size() == 2) {
        for (const BalanceRun& b : sources[1].report->runs) {
            // Pairs B's run with A's run of the same bot and items setting. A run without a
            // partner gets no table.
            const BalanceRun* a =
                b.mode == mode ? FindRun(*sources[0].report, mode, b.bot, b.items) : nullptr;
            if (a != nullptr) {
                html += "<h3>Largest changes in clear rate from A to B, " + MarkupEscape(RunTitle(b)) +
                        "</h3>\n" + ComparisonTable(*a, b);
            }
        }
    }
    return html;
}

}  // namespace

// Builds the charts in the order they appear on the page. An empty result means that the mode has
// nothing to show, and the page then skips its whole section.
std::vector<PageChart> ModeCharts(const std::vector<PageSource>& sources, SimMode mode) {
    std::vector<PageChart> charts;
    if (!HasMode(sources, mode)) {
        return charts;
    }
    charts.push_back(PerBotChart(sources, mode, "clear-rate", "Clear rate", "games that cleared the level",
                                 true, ClearRate));
    for (SimBot bot : kBots) {
        // A moves chart appears if at least one source has a run of this bot without items.
        bool any = false;
        for (const PageSource& s : sources) {
            any = any || FindRun(*s.report, mode, bot, false) != nullptr;
        }
        if (any) {
            charts.push_back(MovesChart(sources, mode, bot));
        }
    }
    // A level nobody cleared has no life left to show.
    charts.push_back(PerBotChart(
        sources, mode, "life-left", "Life left after a clear", "spirits (life points)", false,
        [](const BalanceLevel& l) { return l.stats.cleared > 0 ? MeanLifeLeft(l) : std::nan(""); }));
    // back() is the life-left chart just added, so this line must stay directly behind its
    // push_back.
    charts.back().chart.emptyNote = "no game cleared a level";
    charts.push_back(PerBotChart(sources, mode, "ice-storm", "Attempts that met the ice storm", "attempts",
                                 true, IceShare));
    if (HasItems(sources, mode)) {
        charts.push_back(ItemsChart(sources, mode));
    }
    return charts;
}

// A folder that already exists counts as success.
bool MakeReportDir(const std::string& dir, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // If ec is already set, is_directory is not called and cannot overwrite it, so the message
    // below keeps the reason. With no error code, the path exists but is something else.
    if (ec || !std::filesystem::is_directory(dir, ec)) {
        error = "cannot make the report folder " + dir + ": " + (ec ? ec.message() : "not a folder");
        return false;
    }
    return true;
}

// Stops at the first failure with the reason in error; files written up to then stay in the
// folder.
bool WriteBalancePage(const std::string& dir, const std::vector<PageSource>& sources, const std::string& data,
                      std::string& error) {
    if (!MakeReportDir(dir, error)) {
        return false;
    }
    const engine::FileUtils& files = engine::FileUtils::shared();
    auto write = [&](const std::string& name, const std::string& bytes) {
        const std::string path = dir + "/" + name;
        if (!files.writeFileAtomic(path, bytes, false, engine::FileUtils::kSharedFile)) {
            error = "cannot write " + path + ": " + std::strerror(errno);
            return false;
        }
        return true;
    };
    std::string html = PageHead(sources);
    for (SimMode mode : kModes) {
        const std::vector<PageChart> charts = ModeCharts(sources, mode);
        if (charts.empty()) {
            continue;
        }
        html += std::string("<h2>") + ModeName(mode) + "</h2>\n" + SummaryTable(sources, mode);
        for (const PageChart& pc : charts) {
            const std::string png = RenderChartPng(pc.chart);
            // An empty string is how a failed rendering shows; stopping here keeps a broken image
            // out of the page.
            if (png.empty()) {
                error = "cannot draw " + pc.file;
                return false;
            }
            if (!write(pc.file, png)) {
                return false;
            }
            // The image is embedded as base64, so index.html can be moved or sent alone without
            // its PNG files.
            html += "<img width=\"800\" height=\"400\" alt=\"" + MarkupEscape(pc.chart.title) +
                    "\" src=\"data:image/png;base64," + Base64(png) + "\">\n";
        }
        html += ModeTables(sources, mode);
    }
    html += "</body></html>\n";
    // Empty data means that no data file is wanted, not that an empty one is written.
    if (!data.empty() && !write(kBalanceDataFile, data)) {
        return false;
    }
    // The page goes last, so a new index.html appears only after all its charts and the data file
    // have been written.
    return write("index.html", html);
}
