// The game process killed (SIGKILL, by a script line) at every frame of a stage start with a paid
// loadout, of a level clear and of a level fail, then continued with --continue: what the player owns
// afterwards (gold, the bought items' charges, chances, the level) is what one of the two moments
// gave, the one before the event or the one after it; never both rewards, never neither.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "GameRunTest.h"
#include "engine/core/FileUtils.h"
#include "engine/core/SettingsStore.h"
#include "state/KGlobalData.h"
#include "state/MyData.h"
#include "state/SaveCodec.h"

namespace {

namespace fsys = std::filesystem;

constexpr double kStep = 1.0 / 30.0;  // every frame of the runs, so a kill point per frame
// The runs draw the low-resolution view (320 x 480, scale 1), three times quicker to draw.
constexpr double kScale = 1.0;
constexpr int kColumns = 5;
constexpr int kRows = 7;
constexpr int kParallelRuns = 6;
constexpr int kContinueFrames = 150;  // a resumed game reaches its play (and its save) in this
constexpr double kFirstMove = 4.0;    // a stage started by --start-level takes moves from here
constexpr double kResumedMove = 4.5;  // a continued game takes moves from here

// What the player owns, as a continued game leaves it on disk.
struct Value {
    int gold = 0;
    int itemCharges = 0;
    int chances = 0;
    int level = 0;
    bool game = false;
    bool operator==(const Value&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Value& v) {
    return out << "gold " << v.gold << " items " << v.itemCharges << " chances " << v.chances << " level "
               << v.level << (v.game ? " game" : " no game");
}

// Runs the game with args, quietly; the exit code, or minus the signal that ended it.
int RunGame(const std::vector<std::string>& args) {
    return testsupport::RunGame(args, 60, [] {
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, 1);
        dup2(quiet, 2);
    });
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Time(double t) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", t);
    return text;
}

// A tap on board cell (c, r).
std::string TapCell(double t, int c, int r) {
    const double x = (52.0 * c + 71.0) * kScale;
    const double y = (480.0 - (53.0 * r + 83.5)) * kScale;
    std::ostringstream out;
    out << Time(t) << " down " << x << " " << y << "\n" << Time(t + 0.05) << " up " << x << " " << y << "\n";
    return out.str();
}

// A tap at (x, y) of the design space.
std::string TapAt(double t, double x, double y) {
    x *= kScale;
    y *= kScale;
    std::ostringstream out;
    out << Time(t) << " down " << x << " " << y << "\n" << Time(t + 0.05) << " up " << x << " " << y << "\n";
    return out.str();
}

// The board of the trace's last turn end: colours by [row][column] (-1 none) and frozen stones.
struct Board {
    int colour[kRows][kColumns] = {};
    bool frozen[kRows][kColumns] = {};
};

std::optional<Board> LastBoard(const std::string& trace) {
    const size_t turn = trace.rfind("MSG 10040 ");
    if (turn == std::string::npos) {
        return std::nullopt;
    }
    std::istringstream in(trace.substr(trace.find('\n', turn) + 1));
    Board b;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            std::string token;
            if (!(in >> token)) {
                return std::nullopt;
            }
            b.colour[r][c] = token[0] == 'x' ? -1 : token[0] - '0';
            b.frozen[r][c] = token.find('F') != std::string::npos;
        }
    }
    return b;
}

// Four or more stones of one colour in a row, a column or a diagonal.
bool HasLine(const Board& b) {
    const int directions[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            for (const auto& d : directions) {
                int n = 0;
                for (int cc = c, rr = r; cc >= 0 && cc < kColumns && rr >= 0 && rr < kRows &&
                                         b.colour[rr][cc] >= 0 && b.colour[rr][cc] == b.colour[r][c];
                     cc += d[0], rr += d[1]) {
                    ++n;
                }
                if (n >= 4) {
                    return true;
                }
            }
        }
    }
    return false;
}

struct Swap {
    int c1, r1, c2, r2;
};

// Every swap of two neighbouring, unfrozen stones of different colours that makes a line (or, with
// wantLine false, none).
std::vector<Swap> FindSwaps(const Board& board, bool wantLine) {
    std::vector<Swap> found;
    Board b = board;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            for (int dr = 0; dr <= 1; ++dr) {
                for (int dc = -1; dc <= 1; ++dc) {
                    const int r2 = r + dr, c2 = c + dc;
                    if ((dr == 0 && dc <= 0) || r2 >= kRows || c2 < 0 || c2 >= kColumns || b.frozen[r][c] ||
                        b.frozen[r2][c2] || b.colour[r][c] == b.colour[r2][c2]) {
                        continue;
                    }
                    std::swap(b.colour[r][c], b.colour[r2][c2]);
                    if (HasLine(b) == wantLine) {
                        found.push_back({c, r, c2, r2});
                    }
                    std::swap(b.colour[r][c], b.colour[r2][c2]);
                }
            }
        }
    }
    return found;
}

void Apply(Board& b, const Swap& s) {
    std::swap(b.colour[s.r1][s.c1], b.colour[s.r2][s.c2]);
}

// What the files of a data folder give a start-up: the progress, then the game it points at.
Value ReadValue(const std::string& data) {
    engine::FileUtils::shared().setWritablePath(data);
    engine::SettingsStore::shared().open(data + "/Settings.xml");
    SetProgress(g_Data, stProgress{});
    g_Data.savedBody = stPuzzleBody{};
    g_Data.savedGameExists = g_Data.progressLoaded = g_Data.gameLoadDone = 0;
    g_Data.Load();
    Value v;
    v.game = MyData_LoadGame();
    v.gold = g_Data.gold;
    v.level = g_Data.IsEasy() ? g_Data.easyLevel : g_Data.level;
    if (v.game) {
        const stPuzzleBody& body = g_Data.savedBody;
        v.level = body.level;
        v.chances = body.chances;
        for (int i = 0; i < body.itemCount; ++i) {
            v.itemCharges += body.itemSlots[i].slotCharges;
        }
    }
    return v;
}

// The lines of a script due by time t, then a kill at t.
std::string KilledAt(const std::string& script, double t) {
    std::istringstream in(script);
    std::string out, line;
    while (std::getline(in, line)) {
        if (std::stod(line) <= t) {
            out += line + "\n";
        }
    }
    return out + Time(t) + " kill\n";
}

// One event to kill the game in: the data a run starts from, how it reaches the event and when.
struct Event {
    std::string name;
    std::vector<std::string> start;  // the start options
    std::string clock;               // the seed clock
    std::string base;                // a data folder every run starts from a copy of
    std::string lead;                // the script up to the decisive input (exclusive)
    std::string decisive;            // the input that sets the event off
    double from = 0;                 // the decisive input's time
    double to = 0;                   // when the event has played out (its panel shown)
};

class KillPoints : public testsupport::GameRunTest {
protected:
    // A fresh data folder: a copy of the event's base.
    std::string folder(const Event& e, const std::string& name) const {
        const std::string data = dir_ + "/" + name;
        fsys::remove_all(data);
        if (e.base.empty()) {
            fsys::create_directories(data);
        } else {
            fsys::copy(e.base, data, fsys::copy_options::recursive);
        }
        return data;
    }
    std::vector<std::string> args(const Event& e, const std::string& data, const std::string& script,
                                  double until) const {
        std::ofstream(data + ".script") << script;
        std::vector<std::string> a{
            "--headless",     "--low-textures", "--fixed-dt",
            Time(kStep),      "--data-dir",     data,
            "--clock",        e.clock,          "--script",
            data + ".script", "--frames",       std::to_string(static_cast<int>(until / kStep) + 1)};
        a.insert(a.end(), e.start.begin(), e.start.end());
        return a;
    }
    std::vector<std::string> continueArgs(const Event& e, const std::string& data) const {
        return {"--headless",
                "--low-textures",
                "--fixed-dt",
                Time(kStep),
                "--data-dir",
                data,
                "--clock",
                e.clock,
                "--continue",
                "--frames",
                std::to_string(kContinueFrames)};
    }
    // The value a run that quits at `until` leaves, once continued.
    Value quitAndContinue(const Event& e, const std::string& name, const std::string& script, double until) {
        const std::string data = folder(e, name);
        EXPECT_EQ(RunGame(args(e, data, script, until)), 0) << e.name << " " << name;
        EXPECT_EQ(RunGame(continueArgs(e, data)), 0) << e.name << " " << name;
        return ReadValue(data);
    }

    // Kills the game at every frame from just before the decisive input to the event's end, continues
    // each, and counts the values that are neither the moment before nor the one after.
    void killAtEveryFrame(const Event& e) {
        const Value before = quitAndContinue(e, "before", e.lead, e.from);
        const Value after = quitAndContinue(e, "after", e.lead + e.decisive, e.to + 1.0);
        ASSERT_FALSE(before == after) << e.name << ": the event changes nothing";
        const int first = static_cast<int>(e.from / kStep) - 1;
        const int last = static_cast<int>(e.to / kStep);
        std::map<pid_t, int> running;  // kill run -> frame
        std::map<int, std::string> folders;
        int beforeCount = 0, afterCount = 0, bad = 0;
        const auto finish = [&](pid_t pid, int raw) {
            const int frame = running[pid];
            running.erase(pid);
            EXPECT_EQ(testsupport::ExitStatus(raw), 0)
                << e.name << " frame " << frame << ": not killed, or no continue";
            const Value v = ReadValue(folders[frame]);
            beforeCount += v == before;
            afterCount += v == after;
            const bool fine = v == before || v == after;
            bad += !fine;
            EXPECT_TRUE(fine) << e.name << " killed at frame " << frame << ": " << v << "; before: " << before
                              << "; after: " << after;
        };
        for (int frame = first; frame <= last; ++frame) {
            if (static_cast<int>(running.size()) >= kParallelRuns) {
                int raw = 0;
                const pid_t done = wait(&raw);
                finish(done, raw);
            }
            folders[frame] = folder(e, "kill" + std::to_string(frame));
            const std::string script = KilledAt(e.lead + e.decisive, frame * kStep);
            const std::vector<std::string> killed = args(e, folders[frame], script, e.to + 1.0);
            const std::vector<std::string> resume = continueArgs(e, folders[frame]);
            // Each kill point in a process of its own: the killed run, then the continue.
            const pid_t pid = fork();
            if (pid == 0) {
                _exit(RunGame(killed) == -SIGKILL && RunGame(resume) == 0 ? 0 : 1);
            }
            running[pid] = frame;
        }
        while (!running.empty()) {
            int raw = 0;
            const pid_t done = wait(&raw);
            finish(done, raw);
        }
        RecordProperty(e.name + "_kill_points", last - first + 1);
        RecordProperty(e.name + "_value_gained_or_lost", bad);
        std::printf("%s: %d kill points, %d leave the moment before, %d the moment after, %d neither\n",
                    e.name.c_str(), last - first + 1, beforeCount, afterCount, bad);
        EXPECT_EQ(bad, 0);
        EXPECT_GT(beforeCount, 0) << e.name;
        EXPECT_GT(afterCount, 0) << e.name;
    }

    // A run of moves with its trace; the trace's text.
    std::string traceOf(const Event& e, const std::vector<Swap>& moves, double gap, double until,
                        double t0 = kFirstMove) {
        const std::string data = folder(e, "probe");
        std::vector<std::string> a =
            args(e, data, Moves(moves, gap, moves.size(), t0) + Time(until) + " background\n", until + 0.1);
        a.push_back("--trace");
        a.push_back(data + "/trace.txt");
        EXPECT_EQ(RunGame(a), 0);
        return ReadText(data + "/trace.txt");
    }

    // The script of the first n moves, one every gap seconds from t0.
    static std::string Moves(const std::vector<Swap>& moves, double gap, size_t n, double t0 = kFirstMove) {
        std::string script;
        for (size_t m = 0; m < n; ++m) {
            const double t = t0 + gap * static_cast<double>(m);
            script += TapCell(t, moves[m].c1, moves[m].r1) + TapCell(t + 0.1, moves[m].c2, moves[m].r2);
        }
        return script;
    }

    // The game saved after the first n moves (the game quit just before move n): a base to continue.
    std::string baseAfter(const Event& e, const std::vector<Swap>& moves, size_t n, double gap,
                          std::optional<Board>* board = nullptr) {
        const std::string base = folder(e, "base");
        std::vector<std::string> a =
            args(e, base, Moves(moves, gap, n), kFirstMove + gap * static_cast<double>(n) - 0.2);
        a.push_back("--trace");
        a.push_back(dir_ + "/base-trace.txt");
        EXPECT_EQ(RunGame(a), 0);
        fsys::remove(base + ".script");
        if (board) {
            *board = LastBoard(ReadText(dir_ + "/base-trace.txt"));
        }
        return base;
    }

    // The event of the last of moves in a game continued from base: every run then starts from the
    // same saved game, and is short.
    static Event continuedMoves(Event e, const std::string& base, const std::vector<Swap>& moves,
                                double gap) {
        e.base = base;
        e.start = {"--continue"};
        e.lead = Moves(moves, gap, moves.size() - 1, kResumedMove);
        const double t = kResumedMove + gap * static_cast<double>(moves.size() - 1);
        e.decisive =
            TapCell(t, moves.back().c1, moves.back().r1) + TapCell(t + 0.1, moves.back().c2, moves.back().r2);
        e.from = t + 0.1;
        e.to = e.from + 6.0;  // the board's dissolve (4 s), then the result panel
        return e;
    }

    // Whether the event's decisive move, played from its start, sets off the message.
    bool reaches(const Event& e, const char* message) {
        const std::string data = folder(e, "probe");
        std::vector<std::string> a = args(e, data, e.lead + e.decisive, e.to);
        a.push_back("--trace");
        a.push_back(data + "/trace.txt");
        EXPECT_EQ(RunGame(a), 0);
        return ReadText(data + "/trace.txt").find(message) != std::string::npos;
    }

    // Easy level 2 (level 1 opens with the interface help) cleared by moves that make lines, each
    // chosen on the board its predecessor left. The game is saved a move before the clear and the
    // last moves are chosen again in that game continued (it keeps its mana in whole numbers).
    Event playToClear(const std::string& clock) {
        Event e;
        e.name = "level_clear";
        e.clock = clock;
        e.start = {"--start-level", "2", "--mode", "easy"};
        constexpr double kGap = 2.5;            // a move with lines plays out in this
        std::vector<Swap> moves{{0, 6, 1, 6}};  // in the blind: its turn end shows the board
        while (moves.size() < 16) {
            const std::string trace =
                traceOf(e, moves, kGap, kFirstMove + kGap * static_cast<double>(moves.size()));
            if (trace.find("MSG 10034 ") != std::string::npos) {
                break;
            }
            const std::optional<Board> board = LastBoard(trace);
            const std::vector<Swap> swaps = board ? FindSwaps(*board, true) : std::vector<Swap>{};
            if (swaps.empty()) {
                ADD_FAILURE() << "no line to make";
                return e;
            }
            moves.push_back(swaps.front());
        }
        std::optional<Board> board;
        const std::string base = baseAfter(e, moves, moves.size() - 1, kGap, &board);
        Event continued = e;
        continued.base = base;
        continued.start = {"--continue"};
        std::vector<Swap> more;
        for (int m = 0; m < 6 && board; ++m) {
            const std::vector<Swap> swaps = FindSwaps(*board, true);
            if (swaps.empty()) {
                break;
            }
            more.push_back(swaps.front());
            const std::string trace = traceOf(
                continued, more, kGap, kResumedMove + kGap * static_cast<double>(more.size()), kResumedMove);
            if (trace.find("MSG 10034 ") != std::string::npos) {
                return continuedMoves(e, base, more, kGap);
            }
            board = LastBoard(trace);
        }
        ADD_FAILURE() << "no moves clear the level";
        return e;
    }

    // Easy level 2 lost: swaps that make no line (each costs a spirit) until the spirits run out. The
    // spirits are kept whole in a saved game, so the last swap loses a game continued before it too.
    Event playToFail(const std::string& clock) {
        Event e;
        e.name = "level_fail";
        e.clock = clock;
        e.start = {"--start-level", "2", "--mode", "easy"};
        constexpr double kGap = 0.8;
        std::vector<Swap> moves{{0, 6, 1, 6}};
        std::optional<Board> board = LastBoard(traceOf(e, moves, kGap, kFirstMove + kGap));
        // Without lines nothing crashes or falls: each swap's board is the last one swapped.
        while (board && moves.size() < 40) {
            const std::vector<Swap> swaps = FindSwaps(*board, false);
            if (swaps.empty()) {
                break;
            }
            Apply(*board, swaps.front());
            moves.push_back(swaps.front());
        }
        const std::string trace =
            traceOf(e, moves, kGap, kFirstMove + kGap * static_cast<double>(moves.size()) + 6.0);
        const size_t fail = trace.find("MSG 10036 ");
        // The swap that spent the last spirit: the number of swaps started before the failure.
        size_t swaps = 0;
        for (size_t at = trace.find("MSG 10003 "); at < fail; at = trace.find("MSG 10003 ", at + 1)) {
            ++swaps;
        }
        if (fail == std::string::npos || swaps < 2 || swaps > moves.size()) {
            ADD_FAILURE() << "no swaps lose the level";
            return e;
        }
        const Event continued =
            continuedMoves(e, baseAfter(e, moves, swaps - 1, kGap), {moves[swaps - 1]}, kGap);
        EXPECT_TRUE(reaches(continued, "MSG 10036 ")) << "the last swap loses the continued game";
        return continued;
    }
};

TEST_F(KillPoints, AStageStartWithAPaidLoadout) {
    // Easy with 5000 gold and its first item (1000 G): taps on the centres of the main menu's Play,
    // the Easy gate, stage I, the item and the level preparation's Play.
    Event e;
    e.name = "stage_start";
    e.clock = "1234567";
    e.base = dir_ + "/base";
    fsys::create_directories(e.base);
    stProgress p;
    p.normal.gold = 5000;
    p.normal.savedDifficulty = DIFFICULTY_EASY;
    const ProgressBytes bytes = EncodeProgress(p);
    std::ofstream(e.base + "/SaveGData.bin", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    e.lead = TapAt(2.0, 160, 288) + TapAt(3.5, 245, 350) + TapAt(5.5, 60, 400) + TapAt(7.0, 60, 266);
    e.decisive = TapAt(8.0, 160, 23);
    e.from = 8.0;
    e.to = 12.0;  // the cross-fade into the game, the board's appearance and the start of play
    killAtEveryFrame(e);
}

TEST_F(KillPoints, ALevelClear) {
    const Event e = playToClear("1234");
    ASSERT_FALSE(e.decisive.empty());
    killAtEveryFrame(e);
}

TEST_F(KillPoints, ALevelFail) {
    const Event e = playToFail("4321");
    ASSERT_FALSE(e.decisive.empty());
    killAtEveryFrame(e);
}

}  // namespace
