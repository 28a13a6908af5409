#include "SimBalancePage.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>

#include "SimHtml.h"
#include "engine/core/FileUtils.h"

namespace {

constexpr SimMode kModes[] = {SimMode::Easy, SimMode::Normal, SimMode::Hard};
constexpr SimBot kBots[] = {SimBot::Greedy, SimBot::Random, SimBot::Hint};
constexpr uint32_t kItemsColour = 0x9467bd;
constexpr uint32_t kMedianColour = 0x1f77b4;
constexpr uint32_t kP90Colour = 0xd62728;
constexpr uint32_t kLimitColour = 0x7f7f7f;
constexpr size_t kSharpest = 10;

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

const char* BotTitle(SimBot bot) {
    return bot == SimBot::Hint ? "hint-first" : BotName(bot);
}

std::string RunTitle(const BalanceRun& run) {
    return std::string(BotTitle(run.bot)) + (run.items ? " with items" : "");
}

// A series label: the run, and in a comparison which report it comes from.
std::string Label(const PageSource& source, const std::string& what) {
    return source.name.empty() ? what : what + " (" + source.name + ")";
}

const BalanceRun* FindRun(const BalanceReport& report, SimMode mode, SimBot bot, bool items) {
    for (const BalanceRun& run : report.runs) {
        if (run.mode == mode && run.bot == bot && run.items == items) {
            return &run;
        }
    }
    return nullptr;
}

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
    return footer.find("--mode") == std::string::npos ? footer + "   mode " + ModeName(mode) : footer;
}

// The x range covers every level a run reached; the value axis ends on a round step above the
// largest value.
void FitAxes(Chart& chart) {
    int first = kSimMaxLevel;
    int last = 1;
    double top = 0;
    for (const ChartSeries& s : chart.series) {
        for (const auto& [level, value] : s.points) {
            first = std::min(first, level);
            last = std::max(last, level);
            top = std::max(top, value);
        }
    }
    chart.firstLevel = std::min(first, last);
    chart.lastLevel = last;
    if (chart.percent) {
        chart.yMax = 1;
    } else {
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
    for (SimBot bot : kBots) {
        for (size_t i = 0; i < sources.size(); ++i) {
            if (const BalanceRun* run = FindRun(*sources[i].report, mode, bot, false)) {
                pc.chart.series.push_back(
                    Series(Label(sources[i], BotTitle(bot)), BotColour(bot), i > 0, *run, value));
            }
        }
    }
    FitAxes(pc.chart);
    return pc;
}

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
    FitAxes(pc.chart);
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
            if (const BalanceRun* run = FindRun(*sources[i].report, mode, SimBot::Greedy, items)) {
                pc.chart.series.push_back(Series(Label(sources[i], items ? "with items" : "without items"),
                                                 items ? kItemsColour : BotColour(SimBot::Greedy), i > 0,
                                                 *run, ClearRate));
            }
        }
    }
    FitAxes(pc.chart);
    return pc;
}

bool HasItems(const std::vector<PageSource>& sources, SimMode mode) {
    for (const PageSource& s : sources) {
        if (FindRun(*s.report, mode, SimBot::Greedy, true) != nullptr) {
            return true;
        }
    }
    return false;
}

// The levels whose clear rate differs most from the level before (ties: the lower level first).
std::string SharpestTable(const BalanceRun& run) {
    struct Step {
        const BalanceLevel* level;
        double before;
        double change;
    };
    std::vector<Step> steps;
    for (size_t i = 1; i < run.levels.size(); ++i) {
        if (run.levels[i].level == run.levels[i - 1].level + 1) {
            const double before = ClearRate(run.levels[i - 1]);
            steps.push_back({&run.levels[i], before, ClearRate(run.levels[i]) - before});
        }
    }
    std::stable_sort(steps.begin(), steps.end(),
                     [](const Step& a, const Step& b) { return std::fabs(a.change) > std::fabs(b.change); });
    steps.resize(std::min(steps.size(), kSharpest));
    std::string html =
        "<table><tr><th>level</th><th>games</th><th>clear rate</th><th>level before</th><th>change</th>"
        "<th>median moves</th><th>move limit</th></tr>\n";
    char row[320];
    for (const Step& s : steps) {
        const BalanceLevel& l = *s.level;
        std::snprintf(row, sizeof row,
                      "<tr><td>%d</td><td>%lld</td><td>%.1f %%</td><td>%.1f %%</td><td>%+.1f</td><td>%d</td>"
                      "<td>%d</td></tr>\n",
                      l.level, static_cast<long long>(l.stats.reached), 100 * ClearRate(l), 100 * s.before,
                      100 * s.change, l.medianMoves, l.moveLimit);
        html += row;
    }
    return html + "</table>\n";
}

constexpr const char* kStyle =
    "body{font-family:sans-serif;margin:24px;color:#222;max-width:840px}"
    "img{display:block;margin:12px 0;border:1px solid #ccc}"
    "table{border-collapse:collapse;margin:8px 0 20px}"
    "td,th{border:1px solid #ccc;padding:3px 8px;text-align:right}"
    "code{background:#f3f3f3;padding:1px 4px}";

std::string PageHead(const std::vector<PageSource>& sources) {
    const char* title = sources.size() > 1 ? "Balancing comparison" : "Balancing report";
    std::string html = "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Stonewright ";
    html +=
        std::string(title) + "</title><style>" + kStyle + "</style></head><body>\n<h1>" + title + "</h1>\n";
    for (size_t i = 0; i < sources.size(); ++i) {
        const PageSource& s = sources[i];
        html += "<p>";
        if (!s.name.empty()) {
            html += HtmlEscape(s.name) + (i == 0 ? ", solid lines: " : ", dashed lines: ");
            html += "<code>" + HtmlEscape(s.where) + "</code>, made by ";
        } else {
            html += "Made by ";
        }
        html += "<code>stonewright-sim " + HtmlEscape(s.report->options) + "</code></p>\n";
    }
    html +=
        "<p>Game g of a run uses seed S + g; every figure counts the games of its mode and bot. The clear "
        "rate is the share of the games reaching a level that cleared it; moves count every attempt, "
        "retries included; life left is the mean over the clears; an attempt met the ice storm when the "
        "storm froze stones in it.</p>\n";
    return html;
}

// The tables of the sharpest steps of the mode, one per run.
std::string ModeTables(const std::vector<PageSource>& sources, SimMode mode) {
    std::string html;
    for (const PageSource& s : sources) {
        for (const BalanceRun& run : s.report->runs) {
            if (run.mode == mode && run.levels.size() > 1) {
                html += "<h3>Sharpest changes in clear rate from the level before, " +
                        HtmlEscape(RunTitle(run)) + (s.name.empty() ? "" : " (" + HtmlEscape(s.name) + ")") +
                        "</h3>\n" + SharpestTable(run);
            }
        }
    }
    return html;
}

}  // namespace

std::vector<PageChart> ModeCharts(const std::vector<PageSource>& sources, SimMode mode) {
    std::vector<PageChart> charts;
    if (!HasMode(sources, mode)) {
        return charts;
    }
    charts.push_back(PerBotChart(sources, mode, "clear-rate", "Clear rate", "games that cleared the level",
                                 true, ClearRate));
    for (SimBot bot : kBots) {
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
    charts.push_back(PerBotChart(sources, mode, "ice-storm", "Attempts that met the ice storm", "attempts",
                                 true, IceShare));
    if (HasItems(sources, mode)) {
        charts.push_back(ItemsChart(sources, mode));
    }
    return charts;
}

bool MakeReportDir(const std::string& dir, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir, ec)) {
        error = "cannot make the report folder " + dir + ": " + (ec ? ec.message() : "not a folder");
        return false;
    }
    return true;
}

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
        html += std::string("<h2>") + ModeName(mode) + "</h2>\n";
        for (const PageChart& pc : charts) {
            const std::string png = RenderChartPng(pc.chart);
            if (png.empty()) {
                error = "cannot draw " + pc.file;
                return false;
            }
            if (!write(pc.file, png)) {
                return false;
            }
            html += "<img width=\"800\" height=\"400\" alt=\"" + HtmlEscape(pc.chart.title) +
                    "\" src=\"data:image/png;base64," + Base64(png) + "\">\n";
        }
        html += ModeTables(sources, mode);
    }
    html += "</body></html>\n";
    if (!data.empty() && !write(kBalanceDataFile, data)) {
        return false;
    }
    return write("index.html", html);
}
