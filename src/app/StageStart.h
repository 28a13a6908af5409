#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "screen/LaunchMode.h"

namespace engine {
struct HostOptions;
}

// How the game is asked to start from the command line: a new stage of a level and difficulty, or
// the saved game; with a fixed seed clock and a message trace for reproducible runs.
struct StageStart {
    LaunchMode mode = LaunchMode::NewStage;
    int level = 1;         // the level, or the lesson
    int difficulty = 0;    // DIFFICULTY_NORMAL or DIFFICULTY_EASY; hard is normal play above level 50
    int32_t dailyDay = 0;  // the day number of the daily stage's date
    std::optional<uint32_t> clock;
    std::string traceFile;
};

// Reads --start-level, --mode, --continue, --lesson, --daily, --date, --clock and --trace; false with a
// one-line reason when they do not make a start. Without any of them: level 1 of normal play. The
// daily stage is the one of --date, else of the UTC date of --clock, else of today (UTC).
bool stageStartFromOptions(const engine::HostOptions& options, StageStart& out, std::string& error);

// Fixes the seed clock, opens the trace, writes the difficulty and level into the game state and
// tells the game scene which run to begin. A continue without a saved game starts the current
// level of the saved difficulty instead.
void applyStageStart(const StageStart& start);
