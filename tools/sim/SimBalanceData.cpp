/*
 * Condenses simulator totals into report figures, writes them as a line-based text and reads that
 * text back. SummariseRun builds the runs, FormatBalanceData prints them, and ParseBalanceData
 * rebuilds them through LineReader, Words and Number. Writer and reader depend on the same word
 * order, so a change to one needs the same change in the other. The reader is strict: it checks
 * every number against a range and the figures of a level against each other before it accepts
 * them.
 */
#include "SimBalanceData.h"

#include <cinttypes>
#include <cstdio>

namespace {

// Compared as a whole line, so a text with another trailing number is refused at its first line.
constexpr const char* kHeader = "stonewright-sim balance data 1";
constexpr size_t kMaxRuns = 32;
constexpr size_t kMaxOptionsChars = 512;
// Far above any real run (a billion games of a few hundred moves), far below an overflow in the sums
// the pages make of them.
constexpr int64_t kMaxCount = 1'000'000'000'000'000;
// kMaxCount itself has 16 digits. Even sixteen nines fit an int64_t, so Number can add up the
// digits first and check the range afterwards without overflow.
constexpr size_t kMaxDigits = 16;
constexpr int64_t kMaxMoveLimit = 1'000'000;

double Ratio(int64_t a, int64_t b) {
    return b > 0 ? static_cast<double>(a) / static_cast<double>(b) : 0.0;
}

// The whitespace-separated words of one line, from a text that is read line by line.
class LineReader {
public:
    // Keeps only a view: the text must outlive the reader and every line taken from it.
    explicit LineReader(std::string_view text) : text_(text) {}

    bool Next(std::string_view& line) {
        if (pos_ >= text_.size()) {
            return false;
        }
        const size_t end = text_.find('\n', pos_);
        if (end == std::string_view::npos) {
            return false;  // every line the writer makes ends with a newline
        }
        line = text_.substr(pos_, end - pos_);
        pos_ = end + 1;
        // Counts from 1 and moves only when a line was read, so a failed Next leaves the number of
        // the last complete line for the error message.
        ++number_;
        return true;
    }
    int Number() const { return number_; }
    bool AtEnd() const { return pos_ >= text_.size(); }

private:
    std::string_view text_;
    size_t pos_ = 0;
    int number_ = 0;
};

// The words of a line, split at every single space: the writer never puts two together, so an empty
// word marks a line it did not write.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t start = 0;
    while (true) {
        const size_t space = line.find(' ', start);
        // With no space left, npos is passed as the length and takes the rest of the line. "a  b"
        // gives "a", "" and "b", and an empty line gives one empty word, so the result is never
        // empty.
        words.push_back(line.substr(start, space == std::string_view::npos ? space : space - start));
        if (space == std::string_view::npos) {
            return words;
        }
        start = space + 1;
    }
}

// Leaves out untouched unless the word is accepted. "0" passes, while "007", "+5" and "" do not.
bool Number(std::string_view word, int64_t lo, int64_t hi, int64_t& out) {
    // Written as the writer writes it: no sign, no leading zero, not too long to add up.
    if (word.empty() || word.size() > kMaxDigits || (word.size() > 1 && word[0] == '0')) {
        return false;
    }
    int64_t v = 0;
    for (char c : word) {
        if (c < '0' || c > '9') {
            return false;
        }
        v = v * 10 + (c - '0');
    }
    if (v < lo || v > hi) {
        return false;
    }
    out = v;
    return true;
}

// The value of an enumeration whose name (as nameOf gives it) is name.
template <typename E, size_t N>
bool FromName(std::string_view name, const E (&all)[N], const char* (*nameOf)(E), E& out) {
    for (E e : all) {
        if (name == nameOf(e)) {
            out = e;
            return true;
        }
    }
    return false;
}

constexpr SimMode kModes[] = {SimMode::Easy, SimMode::Normal, SimMode::Hard};
constexpr SimBot kBots[] = {SimBot::Greedy, SimBot::Random, SimBot::Hint};

// Reads one level line of a run, where previous is the level accepted before it (0 at the start).
// The order of v must match the level line in FormatBalanceData. The line is built in a local, so
// out changes only on success.
bool ParseLevel(const std::vector<std::string_view>& w, int previous, BalanceLevel& out) {
    // The word "level" and 15 numbers.
    if (w.size() != 16 || w[0] != "level") {
        return false;
    }
    int64_t v[15];
    for (size_t i = 1; i < w.size(); ++i) {
        if (!Number(w[i], 0, kMaxCount, v[i - 1])) {
            return false;
        }
    }
    BalanceLevel l;
    // A level above kSimMaxLevel becomes 0 before the narrowing to int, and the test against
    // previous below then refuses it.
    l.level = static_cast<int>(v[0] <= kSimMaxLevel ? v[0] : 0);
    LevelStats& s = l.stats;
    s.reached = v[1];
    s.attempts = v[2];
    s.cleared = v[3];
    s.moves = v[4];
    s.manaCenti = v[5];
    s.spirits = v[6];
    s.iceSteps = v[7];
    s.retries = v[8];
    s.gameOvers = v[9];
    l.iceAttempts = v[10];
    l.lifeLeftOnClear = v[11];
    // The median cannot lie above the 90th percentile, and both must be move counts below
    // kSpreadMoves.
    const bool spreadOk =
        v[12] <= kMaxMoveLimit && v[13] < kSpreadMoves && v[14] < kSpreadMoves && v[13] <= v[14];
    // Levels must strictly ascend, which also refuses duplicates. A game attempts each level it
    // reaches at least once, so cleared <= reached <= attempts has to hold.
    if (l.level <= previous || !spreadOk || s.cleared > s.reached || s.reached > s.attempts ||
        l.iceAttempts > s.attempts) {
        return false;
    }
    l.moveLimit = static_cast<int32_t>(v[12]);
    l.medianMoves = static_cast<int32_t>(v[13]);
    l.p90Moves = static_cast<int32_t>(v[14]);
    out = l;
    return true;
}

}  // namespace

BalanceRun SummariseRun(const SimOptions& runOptions, const SimTotals& totals) {
    BalanceRun run;
    run.mode = runOptions.mode;
    run.bot = runOptions.bot;
    run.items = runOptions.items;
    run.games = totals.games;
    run.itemsUsed = totals.itemsUsed;
    // Levels count from 1. Those no game reached are left out, so run.levels may have gaps and its
    // index says nothing about the level number.
    for (int l = 1; l <= kSimMaxLevel; ++l) {
        const LevelStats& s = totals.levels[l];
        if (s.reached == 0) {
            continue;
        }
        const LevelSpread& spread = totals.spreads[l];
        BalanceLevel level;
        level.level = l;
        level.stats = s;
        level.iceAttempts = spread.iceAttempts;
        level.lifeLeftOnClear = spread.lifeLeftOnClear;
        level.moveLimit = spread.moveLimit;
        level.medianMoves = spread.Percentile(50);
        level.p90Moves = spread.Percentile(90);
        run.levels.push_back(level);
    }
    return run;
}

std::string OptionsLine(const SimOptions& options) {
    std::string line = "--games " + std::to_string(options.games) + " --seed " + std::to_string(options.seed);
    // Mode and bot are written only if they were given. The chart footers search this text for
    // "--mode" to decide whether they must name the mode themselves.
    if (options.modeGiven) {
        line += std::string(" --mode ") + ModeName(options.mode);
    }
    if (options.botGiven) {
        line += std::string(" --bot ") + BotName(options.bot);
    }
    if (options.level != 0) {
        line += " --level " + std::to_string(options.level);
    }
    if (options.items) {
        line += " --items";
    }
    if (options.check) {
        line += " --check";
    }
    return line;
}

std::string FormatBalanceData(const BalanceReport& report) {
    std::string out = std::string(kHeader) + "\noptions " + report.options + "\n";
    // The longest line is a level: 11 numbers of up to 20 characters and 4 of up to 11, plus the
    // word and the spaces, come to under 300.
    char line[512];
    for (const BalanceRun& run : report.runs) {
        // The number of levels closes the run line, because the reader relies on it to know how
        // many level lines follow.
        std::snprintf(line, sizeof line, "run %s %s %d %" PRId64 " %" PRId64 " %zu\n", ModeName(run.mode),
                      BotName(run.bot), run.items ? 1 : 0, run.games, run.itemsUsed, run.levels.size());
        out += line;
        for (const BalanceLevel& l : run.levels) {
            const LevelStats& s = l.stats;
            std::snprintf(line, sizeof line,
                          "level %d %" PRId64 " %" PRId64 " %" PRId64 " %" PRId64 " %" PRId64 " %" PRId64
                          " %" PRId64 " %" PRId64 " %" PRId64 " %" PRId64 " %" PRId64 " %d %d %d\n",
                          l.level, s.reached, s.attempts, s.cleared, s.moves, s.manaCenti, s.spirits,
                          s.iceSteps, s.retries, s.gameOvers, l.iceAttempts, l.lifeLeftOnClear, l.moveLimit,
                          l.medianMoves, l.p90Moves);
            out += line;
        }
    }
    out += "end\n";
    return out;
}

// On failure error is set and report keeps its old value, as everything is collected in parsed
// first.
bool ParseBalanceData(std::string_view text, BalanceReport& report, std::string& error) {
    LineReader reader(text);
    std::string_view line;
    auto fail = [&](const char* why) {
        error = "line " + std::to_string(reader.Number()) + ": " + why;
        return false;
    };
    if (text.size() > kBalanceDataMaxBytes) {
        error = "too long for a report's data";
        return false;
    }
    if (!reader.Next(line) || line != kHeader) {
        return fail("not a report's data (or of another version)");
    }
    BalanceReport parsed;
    // The prefix test comes first: once it holds, the line has at least 8 characters and size() -
    // 8 cannot wrap around.
    if (!reader.Next(line) || line.substr(0, 8) != "options " || line.size() - 8 > kMaxOptionsChars) {
        return fail("no options line");
    }
    for (char c : line) {
        // The cast matters where char is signed: without it the bytes of UTF-8 text beyond ASCII
        // would be negative and count as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            return fail("a control character in the options");
        }
    }
    parsed.options = std::string(line.substr(8));
    while (true) {
        if (!reader.Next(line)) {
            return fail("cut short");
        }
        if (line == "end") {
            break;
        }
        const std::vector<std::string_view> w = Words(line);
        BalanceRun run;
        int64_t items = 0;
        int64_t count = 0;
        if (w.size() != 7 || w[0] != "run" || !FromName(w[1], kModes, ModeName, run.mode) ||
            !FromName(w[2], kBots, BotName, run.bot) || !Number(w[3], 0, 1, items) ||
            !Number(w[4], 0, kMaxCount, run.games) || !Number(w[5], 0, kMaxCount, run.itemsUsed) ||
            !Number(w[6], 0, kSimMaxLevel, count)) {
            return fail("a broken run line");
        }
        if (parsed.runs.size() >= kMaxRuns) {
            return fail("too many runs");
        }
        run.items = items != 0;
        // Starts again for each run, so every run may begin at level 1.
        int previous = 0;
        for (int64_t i = 0; i < count; ++i) {
            BalanceLevel level;
            if (!reader.Next(line) || !ParseLevel(Words(line), previous, level)) {
                return fail("a broken level line");
            }
            previous = level.level;
            run.levels.push_back(level);
        }
        parsed.runs.push_back(std::move(run));
    }
    // "end" must be the last line, newline included; even one more empty line is refused.
    if (!reader.AtEnd()) {
        return fail("text after the end");
    }
    report = std::move(parsed);
    return true;
}

double ClearRate(const BalanceLevel& level) {
    return Ratio(level.stats.cleared, level.stats.reached);
}

double IceShare(const BalanceLevel& level) {
    return Ratio(level.iceAttempts, level.stats.attempts);
}

double MeanLifeLeft(const BalanceLevel& level) {
    return Ratio(level.lifeLeftOnClear, level.stats.cleared);
}
