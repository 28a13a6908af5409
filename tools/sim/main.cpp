// stonewright-sim: plays whole games on the real game body with a bot and prints statistics.

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "SimBalanceReport.h"
#include "SimOptions.h"
#include "SimStats.h"
#include "SimWorkers.h"

namespace {

// 0 once everything printed has reached standard output; 1, with a line on standard error, when any
// of it could not be written (a full disk, a closed output): the report would be lost unnoticed.
int ExitAfterOutput() {
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "stonewright-sim: cannot write the report: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    SimOptions options;
    std::string error;
    if (!ParseSimOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "stonewright-sim: %s\n%s", error.c_str(), SimUsage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(SimUsage().c_str(), stdout);
        return ExitAfterOutput();
    }
    if (options.version) {
        std::printf("stonewright-sim %s\n", SW_VERSION);
        return 0;
    }
    if (!options.compareA.empty()) {
        return RunBalanceCompare(options);
    }
    if (!options.reportDir.empty()) {
        return RunBalanceReport(options);
    }
    const auto start = std::chrono::steady_clock::now();
    auto report = std::make_unique<SimReport>();
    SimProgress progress(options.games, !options.quiet);
    const bool ran = RunJobs(options, *report, error, &progress);
    progress.Finish();
    if (!ran) {
        std::fprintf(stderr, "stonewright-sim: %s\n", error.c_str());
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (report->violated != 0) {
        std::fprintf(stderr, "stonewright-sim: invariant violation: %s\n", report->message);
        return 1;
    }
    if (options.json) {
        PrintJson(stdout, options, report->totals, seconds);
    } else {
        PrintTable(stdout, options, report->totals, seconds);
    }
    return ExitAfterOutput();
}
