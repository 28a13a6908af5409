#pragma once

#include <cstdint>
#include <string>

#include "SimOptions.h"
#include "SimProgress.h"
#include "SimStats.h"

// What one process hands back: its counts and the first invariant violation it met, if any.
struct SimReport {
    SimTotals totals;
    int32_t violated = 0;
    char message[480] = {};
};

// Plays games first .. first + count - 1 of the run in this process (SimGame.cpp), counting every
// game and its moves into progress when given.
void PlayGames(const SimOptions& options, int64_t first, int64_t count, SimReport& report,
               SimProgress::Counters* progress = nullptr);

// Plays all games of the run in options.jobs processes, each with a contiguous share of the games, and
// merges their reports in job order; the first violation in game order wins. False when a worker
// died or sent a broken report. progress, when given, shows the run while it waits.
bool RunJobs(const SimOptions& options, SimReport& merged, std::string& error,
             SimProgress* progress = nullptr);
