/*
 * Plays the runs of a balancing report and writes its page, or reads two finished reports back and
 * draws them together. The options are expanded into one run per mode and bot; each is played in
 * turn into the same SimReport and summarised into the BalanceReport, which feeds both the page
 * and the data file. A comparison starts from two such data files, plays nothing and passes on no
 * data of its own. Errors travel as text to Fail, which turns them into exit status 1.
 */
#include "SimBalanceReport.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "SimBalanceData.h"
#include "SimBalancePage.h"
#include "SimWorkers.h"
#include "engine/core/FileUtils.h"

namespace {

// With no mode or bot given this makes 3 x 3 = 9 runs, or 12 with items, since the greedy bot then
// plays each mode twice.
std::vector<SimOptions> ReportRuns(const SimOptions& options) {
    std::vector<SimOptions> runs;
    std::vector<SimMode> modes = {SimMode::Easy, SimMode::Normal, SimMode::Hard};
    std::vector<SimBot> bots = {SimBot::Greedy, SimBot::Random, SimBot::Hint};
    if (options.modeGiven) {
        modes = {options.mode};
    }
    if (options.botGiven) {
        bots = {options.bot};
    }
    for (SimMode mode : modes) {
        for (SimBot bot : bots) {
            SimOptions run = options;
            run.mode = mode;
            run.bot = bot;
            run.modeGiven = true;
            run.botGiven = true;
            // The plain run comes first, so the greedy bot's run with items directly follows the
            // one it is measured against.
            run.items = false;
            runs.push_back(run);
            if (bot == SimBot::Greedy && options.items) {
                run.items = true;
                runs.push_back(run);
            }
        }
    }
    return runs;
}

int Fail(const std::string& why) {
    std::fprintf(stderr, "stonewright-sim: %s\n", why.c_str());
    return 1;
}

bool ReadReport(const std::string& dir, BalanceReport& report, std::string& error) {
    const std::string path = dir + "/" + kBalanceDataFile;
    std::string text;
    if (!engine::FileUtils::shared().readFile(path, text, kBalanceDataMaxBytes)) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    std::string why;
    if (!ParseBalanceData(text, report, why)) {
        error = path + ": " + why;
        return false;
    }
    return true;
}

}  // namespace

int RunBalanceReport(const SimOptions& options) {
    std::string error;
    // A folder that cannot take the report fails the run before any game is played.
    if (!MakeReportDir(options.reportDir, error)) {
        return Fail(error);
    }
    BalanceReport report;
    report.options = OptionsLine(options);
    auto played = std::make_unique<SimReport>();
    const std::vector<SimOptions> runs = ReportRuns(options);
    // One progress spans all runs, so its total is the games of a run times the number of runs.
    SimProgress progress(options.games * static_cast<int64_t>(runs.size()), !options.quiet);
    for (const SimOptions& run : runs) {
        const bool ran = RunJobs(run, *played, error, &progress);
        if (!ran || played->violated != 0) {
            progress.Finish();
        }
        if (!ran) {
            return Fail(error);
        }
        if (played->violated != 0) {
            return Fail(std::string("invariant violation: ") + played->message);
        }
        // The next run is played into the same object, so its totals are summarised before the
        // loop goes on.
        report.runs.push_back(SummariseRun(run, played->totals));
    }
    progress.Finish();
    const std::vector<PageSource> sources = {{&report, "", ""}};
    if (!WriteBalancePage(options.reportDir, sources, FormatBalanceData(report), error)) {
        return Fail(error);
    }
    return 0;
}

int RunBalanceCompare(const SimOptions& options) {
    BalanceReport a;
    BalanceReport b;
    std::string error;
    // The second report is not read once the first has failed, so error keeps the first reason.
    if (!ReadReport(options.compareA, a, error) || !ReadReport(options.compareB, b, error)) {
        return Fail(error);
    }
    const std::vector<PageSource> sources = {{&a, "A", options.compareA}, {&b, "B", options.compareB}};
    if (!WriteBalancePage(options.reportDir, sources, "", error)) {
        return Fail(error);
    }
    return 0;
}
