#pragma once

#include <cstdint>
#include <string>

enum class SimMode { Easy, Normal, Hard };
// Hint plays the first move of the game's own hint, as a player who always asks for it would.
enum class SimBot { Greedy, Random, Hint };

// What one run of the simulator plays.
struct SimOptions {
    int64_t games = 100;
    uint32_t seed = 1;
    SimMode mode = SimMode::Normal;
    int level = 0;  // first level of every game; 0 takes the first level of the mode
    SimBot bot = SimBot::Greedy;
    bool items = false;
    int jobs = 1;
    bool check = false;
    bool json = false;
    bool quiet = false;  // no progress bar
    // A balancing report into this folder; with compareA and compareB it compares those two reports
    // instead of playing.
    std::string reportDir;
    std::string compareA;
    std::string compareB;
    bool modeGiven = false;  // a report covers every mode and bot unless they are named
    bool botGiven = false;
    bool help = false;
    bool version = false;
};

// The text of --help: the synopsis and every option with what it does.
const std::string& SimUsage();

// Reads the command line. On failure returns false with a one-line reason in error.
bool ParseSimOptions(int argc, const char* const* argv, SimOptions& options, std::string& error);

// The levels a game of the mode may play: it starts at StartLevel and ends after clearing LastLevel.
int StartLevel(const SimOptions& options);
int LastLevel(const SimOptions& options);
// Difficulty as the game state keeps it: 1 easy, 0 normal and hard.
int Difficulty(const SimOptions& options);
const char* ModeName(SimMode mode);
const char* BotName(SimBot bot);
