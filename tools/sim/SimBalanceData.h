#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "SimOptions.h"
#include "SimStats.h"

// The figures of one level in a balancing report: the sums the table and the JSON print, and the
// spread of its attempts.
struct BalanceLevel {
    int level = 0;
    LevelStats stats;
    int64_t iceAttempts = 0;
    int64_t lifeLeftOnClear = 0;
    int32_t moveLimit = 0;
    int32_t medianMoves = 0;
    int32_t p90Moves = 0;
};

// One simulator run of a report: a mode and a bot (the greedy one with or without items).
struct BalanceRun {
    SimMode mode = SimMode::Normal;
    SimBot bot = SimBot::Greedy;
    bool items = false;
    int64_t games = 0;
    int64_t itemsUsed = 0;
    std::vector<BalanceLevel> levels;  // the levels some game reached, ascending
};

// A whole report: the options it was made with (as a command line) and its runs. The data file beside
// the page holds exactly this, so that a later comparison reads the numbers back instead of the
// pictures.
struct BalanceReport {
    std::string options;
    std::vector<BalanceRun> runs;
};

// The levels of one run's totals.
BalanceRun SummariseRun(const SimOptions& runOptions, const SimTotals& totals);

// The command line that plays the same games (play options only, none of the output's).
std::string OptionsLine(const SimOptions& options);

// The data file: a text of one line per run and per level. ParseBalanceData refuses anything it did
// not write (another format or version, numbers out of range, levels out of order) with a reason.
constexpr size_t kBalanceDataMaxBytes = 8u << 20;
std::string FormatBalanceData(const BalanceReport& report);
bool ParseBalanceData(std::string_view text, BalanceReport& report, std::string& error);

// The share of a level's games that cleared it, and of its attempts that met the ice storm.
double ClearRate(const BalanceLevel& level);
double IceShare(const BalanceLevel& level);
// Life left after a clear, on average over the clears; 0 without any.
double MeanLifeLeft(const BalanceLevel& level);
