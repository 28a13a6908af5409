// Time of a balancing report: the whole run of the normal mode (three bots, 10,000 games each, one
// worker per core) as a designer starts it, and the drawing of the charts alone.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>

#include "SimBalanceData.h"
#include "SimBalancePage.h"
#include "SimBalanceReport.h"

namespace {

// mkdtemp replaces the XXXXXX in place, so dir already holds the real folder name when it is
// returned; an empty string means that no folder was made.
std::string TempDir() {
    std::string dir = (std::filesystem::temp_directory_path() / "bench-report-XXXXXX").string();
    return mkdtemp(dir.data()) != nullptr ? dir : std::string();
}

void BM_NormalReportOnAllCores(benchmark::State& state) {
    SimOptions options;
    options.games = state.range(0);
    options.mode = SimMode::Normal;
    options.modeGiven = true;
    // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into one
    // worker and caps big machines at 64.
    options.jobs = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 64u));
    options.quiet = true;
    options.reportDir = TempDir();
    for (auto _ : state) {
        if (RunBalanceReport(options) != 0) {
            state.SkipWithError("the report failed");
            break;
        }
    }
    state.counters["jobs"] = options.jobs;
    state.counters["games"] = static_cast<double>(3 * options.games);
    std::filesystem::remove_all(options.reportDir);
}
// The work runs on worker threads, so the rate is taken from wall time; the main thread's CPU time
// would miss most of it.
BENCHMARK(BM_NormalReportOnAllCores)->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// A report of three modes with four runs of 50 levels each, as a long run gives it.
BalanceReport FullReport() {
    BalanceReport report;
    report.options = "--games 10000 --seed 1 --items";
    for (SimMode mode : {SimMode::Easy, SimMode::Normal, SimMode::Hard}) {
        for (int r = 0; r < 4; ++r) {
            BalanceRun run;
            run.mode = mode;
            // Runs 0 and 1 are both Greedy, without and with items; run 2 is Random and run 3 is
            // Hint.
            run.bot = r == 3 ? SimBot::Hint : r == 2 ? SimBot::Random : SimBot::Greedy;
            run.items = r == 1;
            run.games = 10000;
            for (int l = 1; l <= 50; ++l) {
                BalanceLevel level;
                level.level = mode == SimMode::Hard ? 50 + l : l;
                // At l = 50 the two falling counts are still 2500 and 2000, so none goes negative.
                level.stats = {10000 - 150 * l, 12000, 10000 - 160 * l, 40 * 12000, 0, 9000, 3000, 2000, 150};
                level.iceAttempts = 30 * l;
                level.lifeLeftOnClear = 5 * level.stats.cleared;
                level.moveLimit = 20 + 2 * l;
                level.medianMoves = 10 + l;
                // Stays above the median (16 against 11 at l = 1) and always 6 below the move
                // limit.
                level.p90Moves = 14 + 2 * l;
                run.levels.push_back(level);
            }
            report.runs.push_back(run);
        }
    }
    return report;
}

void BM_DrawReportCharts(benchmark::State& state) {
    const BalanceReport report = FullReport();
    // The source keeps a pointer to report, which must therefore outlive the loop.
    const std::vector<PageSource> sources = {{&report, "", ""}};
    size_t bytes = 0;
    for (auto _ : state) {
        for (SimMode mode : {SimMode::Easy, SimMode::Normal, SimMode::Hard}) {
            // ModeCharts runs inside the timed loop, so preparing the charts is measured along
            // with drawing them.
            for (const PageChart& chart : ModeCharts(sources, mode)) {
                bytes += RenderChartPng(chart.chart).size();
            }
        }
    }
    // bytes has summed the PNG sizes over all iterations, so it is not multiplied by the iteration
    // count.
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_DrawReportCharts)->Unit(benchmark::kMillisecond);

}  // namespace
