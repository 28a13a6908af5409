/*
 * Adds up the results of a run and prints them as a table or as JSON. Attempts enter a level's
 * spread through Add, the totals of separate processes are joined by Merge, and both printers read
 * the joined totals without changing them. Sums stay integers until a printer divides them, so
 * rounding happens only in the output.
 */
#include "SimStats.h"

#include <algorithm>

namespace {

// A zero divisor gives 0, so a level without attempts prints 0 and not nan, which JSON does not
// allow.
double Ratio(int64_t a, int64_t b) {
    return b > 0 ? static_cast<double>(a) / static_cast<double>(b) : 0.0;
}

double MovesPerSecond(const SimTotals& totals, double seconds) {
    return seconds > 0 ? static_cast<double>(totals.moves) / seconds : 0.0;
}

}  // namespace

// Each field has to be added here by hand: a new counter left out would keep only the receiver's
// own share and lose what the other processes counted.
void SimTotals::Merge(const SimTotals& other) {
    games += other.games;
    moves += other.moves;
    levelsCleared += other.levelsCleared;
    retries += other.retries;
    gameOvers += other.gameOvers;
    finished += other.finished;
    itemsUsed += other.itemsUsed;
    invariantViolations += other.invariantViolations;
    // The bound is inclusive because the arrays have kSimMaxLevel + 1 entries, so that a level
    // number is its own index.
    for (int l = 0; l <= kSimMaxLevel; ++l) {
        LevelStats& a = levels[l];
        const LevelStats& b = other.levels[l];
        a.reached += b.reached;
        a.attempts += b.attempts;
        a.cleared += b.cleared;
        a.moves += b.moves;
        a.manaCenti += b.manaCenti;
        a.spirits += b.spirits;
        a.iceSteps += b.iceSteps;
        a.retries += b.retries;
        a.gameOvers += b.gameOvers;
        spreads[l].Merge(other.spreads[l]);
    }
}

void LevelSpread::Add(int64_t moves, bool cleared, int64_t lifeLeft, bool iced, int32_t limit) {
    // The clamp keeps the index inside the array: 1500 moves land in bin 1023, a negative count in
    // bin 0.
    ++attemptsByMoves[std::clamp<int64_t>(moves, 0, kSpreadMoves - 1)];
    lifeLeftOnClear += cleared ? lifeLeft : 0;
    iceAttempts += iced ? 1 : 0;
    // Overwritten by each attempt, so the limit of the latest one stands; it is not a sum.
    moveLimit = limit;
}

void LevelSpread::Merge(const LevelSpread& other) {
    for (int m = 0; m < kSpreadMoves; ++m) {
        attemptsByMoves[m] += other.attemptsByMoves[m];
    }
    lifeLeftOnClear += other.lifeLeftOnClear;
    iceAttempts += other.iceAttempts;
    // A part without attempts at this level has limit 0, and the maximum keeps it from wiping a
    // known one: 0 and 30 give 30.
    moveLimit = std::max(moveLimit, other.moveLimit);
}

// Walks the bins upwards until the running count reaches the rank. With 4 attempts of 10 moves, 5
// of 12 and 1 of 20, percent 90 gives rank (10 * 90 + 99) / 100 = 9; the count goes 4, then 9, so
// the answer is 12. A rank that falls in the last bin gives 1023, however long those attempts
// were.
int LevelSpread::Percentile(int percent) const {
    int64_t total = 0;
    for (int64_t n : attemptsByMoves) {
        total += n;
    }
    // Rank ceil(percent * total / 100), at least the first attempt.
    const int64_t rank = std::max<int64_t>(1, (total * percent + 99) / 100);
    int64_t seen = 0;
    for (int m = 0; m < kSpreadMoves; ++m) {
        seen += attemptsByMoves[m];
        if (seen >= rank) {
            return m;
        }
    }
    // Reached when there are no attempts, as the rank is at least 1, or when percent is above 100.
    return 0;
}

// The clear rate is per game that reached the level, but moves and mana are means per attempt: 10
// games with 14 attempts, 8 clears and 280 moves show 80.0% and 20.0.
void PrintTable(std::FILE* out, const SimOptions& options, const SimTotals& totals, double seconds) {
    std::fprintf(out, "mode %s, bot %s%s, seed %u, %lld games\n\n", ModeName(options.mode),
                 BotName(options.bot), options.items ? " with items" : "", options.seed,
                 static_cast<long long>(totals.games));
    // The widths must match those of the rows below; clear% is 7 wide there as 6 for the number
    // and 1 for the sign.
    std::fprintf(out, "%5s %8s %8s %7s %9s %9s %8s %6s %7s %6s\n", "level", "games", "cleared", "clear%",
                 "moves", "mana", "spirits", "ice", "retries", "overs");
    for (int l = 1; l <= kSimMaxLevel; ++l) {
        const LevelStats& s = totals.levels[l];
        if (s.reached == 0) {
            continue;
        }
        std::fprintf(out, "%5d %8lld %8lld %6.1f%% %9.1f %9.1f %8lld %6lld %7lld %6lld\n", l,
                     static_cast<long long>(s.reached), static_cast<long long>(s.cleared),
                     100.0 * Ratio(s.cleared, s.reached), Ratio(s.moves, s.attempts),
                     Ratio(s.manaCenti, s.attempts) / 100.0, static_cast<long long>(s.spirits),
                     static_cast<long long>(s.iceSteps), static_cast<long long>(s.retries),
                     static_cast<long long>(s.gameOvers));
    }
    std::fprintf(out,
                 "\ntotal: %lld games, %lld moves, %lld levels cleared, %lld retries, %lld game overs, "
                 "%lld finished, %lld items used, %lld invariant violations\n",
                 static_cast<long long>(totals.games), static_cast<long long>(totals.moves),
                 static_cast<long long>(totals.levelsCleared), static_cast<long long>(totals.retries),
                 static_cast<long long>(totals.gameOvers), static_cast<long long>(totals.finished),
                 static_cast<long long>(totals.itemsUsed),
                 static_cast<long long>(totals.invariantViolations));
    std::fprintf(out, "time: %.3f s, %.0f moves per second\n", seconds, MovesPerSecond(totals, seconds));
}

// The mode and bot names go between quotes as they are, so they must hold nothing that JSON would
// need escaped.
void PrintJson(std::FILE* out, const SimOptions& options, const SimTotals& totals, double seconds) {
    std::fprintf(out, "{\n");
    std::fprintf(out, "  \"mode\": \"%s\",\n  \"bot\": \"%s\",\n  \"items\": %s,\n  \"seed\": %u,\n",
                 ModeName(options.mode), BotName(options.bot), options.items ? "true" : "false",
                 options.seed);
    std::fprintf(out, "  \"games\": %lld,\n  \"moves\": %lld,\n  \"levels_cleared\": %lld,\n",
                 static_cast<long long>(totals.games), static_cast<long long>(totals.moves),
                 static_cast<long long>(totals.levelsCleared));
    std::fprintf(out, "  \"retries\": %lld,\n  \"game_overs\": %lld,\n  \"finished\": %lld,\n",
                 static_cast<long long>(totals.retries), static_cast<long long>(totals.gameOvers),
                 static_cast<long long>(totals.finished));
    std::fprintf(out, "  \"items_used\": %lld,\n  \"invariant_violations\": %lld,\n",
                 static_cast<long long>(totals.itemsUsed),
                 static_cast<long long>(totals.invariantViolations));
    std::fprintf(out, "  \"levels\": [");
    // The comma cannot depend on the level number, since levels nobody reached are skipped and the
    // first entry need not be level 1.
    bool first = true;
    for (int l = 1; l <= kSimMaxLevel; ++l) {
        const LevelStats& s = totals.levels[l];
        if (s.reached == 0) {
            continue;
        }
        // Here the clear rate is a fraction: 8 of 10 gives 0.8000 where the table shows 80.0%.
        std::fprintf(out,
                     "%s\n    {\"level\": %d, \"games\": %lld, \"attempts\": %lld, \"cleared\": %lld, "
                     "\"clear_rate\": %.4f, \"mean_moves\": %.2f, \"mean_mana\": %.2f, \"spirits\": %lld, "
                     "\"ice_steps\": %lld, \"retries\": %lld, \"game_overs\": %lld}",
                     first ? "" : ",", l, static_cast<long long>(s.reached),
                     static_cast<long long>(s.attempts), static_cast<long long>(s.cleared),
                     Ratio(s.cleared, s.reached), Ratio(s.moves, s.attempts),
                     Ratio(s.manaCenti, s.attempts) / 100.0, static_cast<long long>(s.spirits),
                     static_cast<long long>(s.iceSteps), static_cast<long long>(s.retries),
                     static_cast<long long>(s.gameOvers));
        first = false;
    }
    std::fprintf(out, "\n  ],\n");
    // The timing figures come last, one per line, so runs can be compared without them.
    std::fprintf(out, "  \"elapsed_seconds\": %.6f,\n", seconds);
    std::fprintf(out, "  \"moves_per_second\": %.1f\n}\n", MovesPerSecond(totals, seconds));
}
