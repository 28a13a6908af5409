#pragma once

#include <cstdint>
#include <cstdio>

#include "SimOptions.h"

// Counts of one level over all games that reached it. Mana is kept in hundredths so that every
// figure is an integer and the merge of worker results does not depend on their order.
struct LevelStats {
    int64_t reached = 0;   // games that played the level at least once
    int64_t attempts = 0;  // plays of the level, retries included
    int64_t cleared = 0;
    int64_t moves = 0;
    int64_t manaCenti = 0;  // mana at the end of every attempt, in hundredths
    int64_t spirits = 0;    // life points gathered from spirits
    int64_t iceSteps = 0;   // turns in which the ice storm froze stones
    int64_t retries = 0;    // failed attempts with a chance left
    int64_t gameOvers = 0;
};

constexpr int kSimMaxLevel = 99;

// What the sums of LevelStats cannot tell about a level's attempts: how many moves each took (for the
// median and the 90th percentile), the life left after a clear, how many met the ice storm, and the
// level's move limit. Moves are counted one by one up to kSpreadMoves - 2; the last bin holds the
// longer attempts.
constexpr int kSpreadMoves = 1024;
struct LevelSpread {
    int64_t attemptsByMoves[kSpreadMoves] = {};
    int64_t lifeLeftOnClear = 0;
    int64_t iceAttempts = 0;  // attempts in which the ice storm froze stones
    int32_t moveLimit = 0;

    void Add(int64_t moves, bool cleared, int64_t lifeLeft, bool iced, int32_t limit);
    void Merge(const LevelSpread& other);
    // The smallest move count that at least percent % of the attempts stayed within (nearest rank);
    // 0 without attempts.
    int Percentile(int percent) const;
};

struct SimTotals {
    int64_t games = 0;
    int64_t moves = 0;
    int64_t levelsCleared = 0;
    int64_t retries = 0;
    int64_t gameOvers = 0;
    int64_t finished = 0;  // games that cleared the last level of their mode
    int64_t itemsUsed = 0;
    int64_t invariantViolations = 0;
    LevelStats levels[kSimMaxLevel + 1] = {};
    LevelSpread spreads[kSimMaxLevel + 1] = {};

    void Merge(const SimTotals& other);
};

// Prints the per-level table and the totals, or one JSON object.
void PrintTable(std::FILE* out, const SimOptions& options, const SimTotals& totals, double seconds);
void PrintJson(std::FILE* out, const SimOptions& options, const SimTotals& totals, double seconds);
