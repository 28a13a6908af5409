#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <random>
#include <thread>

#include "PersistFixture.h"
#include "PowerCutFileSystem.h"
#include "RandomRecords.h"

namespace {

// Takes size() as a byte count and copies zeros too, so comparing two results compares the states
// byte for byte.
std::string AsString(const auto& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// One kind of save: how to put a state into memory, save it, and read back what a restart loads.
struct Scenario {
    const char* name;
    std::function<void(int which)> setState;  // 0 the old state, 1 the new one
    std::function<bool()> save;
    std::function<std::string()> loadAfterRestart;
    // What must hold of memory right after a save that failed.
    std::function<bool()> memoryUnchanged = [] { return true; };
};

class FaultInjection : public PersistFixture {
protected:
    // The fixed seed makes the generator give the same numbers on every run, so a reported
    // operation number can be tried again with the same states.
    void SetUp() override {
        PersistFixture::SetUp();
        std::mt19937 rng(21);
        for (int i = 0; i < 2; ++i) {
            progress[i] = RandomProgress(rng);
            // The progress scenario counts a save as done when savedDifficulty equals difficulty.
            // Zero differs from the new state's difficulty of 1, where a random value might match
            // it by chance.
            progress[i].normal.savedDifficulty = 0;
            body[i] = RandomBody(rng);
            // Walks the record as consecutive int32_t values, so the fields from recBestStage to
            // recTempData3 must keep that type and order; one declared after recTempData3 would
            // stay unfilled.
            for (int32_t* f = &record[i].recBestStage; f <= &record[i].recTempData3; ++f) {
                *f = static_cast<int32_t>(rng());
            }
        }
    }

    static std::string LoadProgress() {
        ResetGlobalData();
        RestartSettings();
        g_Data.Load();
        return AsString(EncodeProgress(ProgressOf(g_Data))) + char('0' + g_Data.difficulty);
    }
    static std::string LoadGame() {
        ResetGlobalData();
        RestartSettings();
        const bool exists = MyData_LoadGame();
        return exists ? AsString(EncodeBody(g_Data.savedBody)) : "no game";
    }
    // The player's progress into memory; which save memory last wrote stays as it was.
    static void SetPlayerProgress(const stProgress& p) {
        const int32_t generation = g_Data.saveGeneration;
        const int32_t mark = g_Data.savedGameMark;
        SetProgress(g_Data, p);
        g_Data.saveGeneration = generation;
        g_Data.savedGameMark = mark;
    }
    // What a start-up loads: the progress, then the game it points at.
    // Which save it came from (the generation) is not part of the state.
    static std::string LoadProgressAndGame() {
        ResetGlobalData();
        RestartSettings();
        g_Data.Load();
        const bool exists = MyData_LoadGame();
        stProgress p = ProgressOf(g_Data);
        p.normal.saveGeneration = p.normal.savedGameMark = 0;
        return AsString(EncodeProgress(p)) + char('0' + g_Data.difficulty) +
               (exists ? AsString(EncodeBody(g_Data.savedBody)) : "no game");
    }
    static std::string LoadRecord() {
        RestartSettings();
        stScoreRecord r;
        MyData_LoadRecord(r);
        return AsString(std::span(reinterpret_cast<const uint8_t*>(&r), sizeof r));
    }

    std::vector<Scenario> Scenarios() {
        return {
            {"progress",
             [this](int which) {
                 SetProgress(g_Data, progress[which]);
                 g_Data.difficulty = which;  // the new state also changes the difficulty
                 savedDifficultyBefore = g_Data.savedDifficulty;
             },
             [] {
                 g_Data.Save();
                 return g_Data.savedDifficulty == g_Data.difficulty;
             },
             LoadProgress, [this] { return g_Data.savedDifficulty == savedDifficultyBefore; }},
            {"game",
             [this](int which) {
                 g_Data.savedBody = body[which];
                 g_Data.savedGameExists = 1;
                 versionBefore = g_Data.saveGameVersion = which == 0 ? 28 : 5;
                 playingBefore = MyData_bHavePlayingGame();
             },
             MyData_SaveGame, LoadGame,
             [this] {
                 return g_Data.saveGameVersion == versionBefore && MyData_bHavePlayingGame() == playingBefore;
             }},
            {"game started",
             [this](int which) {
                 g_Data.savedBody = body[1];
                 g_Data.savedGameExists = static_cast<uint8_t>(which);
                 versionBefore = g_Data.saveGameVersion = which == 0 ? 0 : 5;
                 playingBefore = MyData_bHavePlayingGame();
             },
             MyData_SaveGame, LoadGame,
             [this] {
                 return g_Data.saveGameVersion == versionBefore && MyData_bHavePlayingGame() == playingBefore;
             }},
            {"game ended",
             [this](int which) {
                 g_Data.savedBody = body[0];
                 g_Data.savedGameExists = which == 0 ? 1 : 0;
                 playingBefore = MyData_bHavePlayingGame();
             },
             MyData_SaveGame, LoadGame, [this] { return MyData_bHavePlayingGame() == playingBefore; }},
            // A level's end: the progress with its reward and the game after it, as one commit.
            {"progress and game",
             [this](int which) {
                 SetPlayerProgress(progress[which]);
                 g_Data.savedBody = body[which];
                 g_Data.savedGameExists = 1;
             },
             MyData_SaveProgressAndGame, LoadProgressAndGame},
            // A game over: the reward and no game to continue.
            {"progress and game over",
             [this](int which) {
                 SetPlayerProgress(progress[which]);
                 g_Data.savedBody = body[0];
                 g_Data.savedGameExists = which == 0 ? 1 : 0;
             },
             MyData_SaveProgressAndGame, LoadProgressAndGame},
            // A turn end after the level's start was committed: only the game moves.
            {"turn end",
             [this](int which) {
                 SetPlayerProgress(progress[0]);
                 g_Data.savedBody = body[which];
                 g_Data.savedGameExists = 1;
                 turn = which;
             },
             [this] { return turn == 0 ? MyData_SaveProgressAndGame() : MyData_SaveGame(); },
             LoadProgressAndGame},
            {"record", [this](int which) { current = record[which]; },
             [this] { return MyData_SaveRecord(current); }, LoadRecord},
        };
    }

    // Empties the folder and saves the old state; returns what loading it gives.
    std::string StartFromOldState(const Scenario& s) {
        // A fault still armed from an earlier trial would otherwise hit the save of the old state
        // below.
        fs.heal();
        // Backups and temporary files of the previous trial must go too, or a load could fall back
        // on them.
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            std::filesystem::remove(entry);
        ResetGlobalData();
        RestartSettings();
        // Loading from the empty folder puts memory in the condition of a first start before the
        // old state is set.
        g_Data.Load();
        MyData_LoadGame();
        s.setState(0);
        EXPECT_TRUE(s.save()) << s.name;
        const std::string old = s.loadAfterRestart();
        // The load above replaced what was in memory. With the new state set again, the caller
        // only has to arm a fault and call save.
        s.setState(1);
        return old;
    }

    // What loading gives after a clean save of the new state; also the number of file operations.
    std::string NewState(const Scenario& s, long& operations) {
        StartFromOldState(s);
        // StartFromOldState has already saved and loaded through fs, so the count must start again
        // here to cover this save alone.
        fs.operations = 0;
        EXPECT_TRUE(s.save()) << s.name;
        // Read before the reload, whose own operations would be added to the count.
        operations = fs.operations;
        return s.loadAfterRestart();
    }

    // Saves the new state with the power failing before operation cut (-1: never), then restarts on
    // what the disk kept; saved tells whether the save reported success.
    std::string SaveThroughPowerCut(const Scenario& s, long cut, PowerCutFileSystem::Keep keep, bool& saved) {
        // Order matters: the model is started on the folder before it becomes the current file
        // system, and fs is put back before the reload, which must see just what restoreAfterCut
        // left on disk.
        power.begin(dir, cut);
        engine::FileSystem::setCurrent(&power);
        saved = s.save();
        engine::FileSystem::setCurrent(&fs);
        power.restoreAfterCut(keep, random);
        return s.loadAfterRestart();
    }
    // The number of operations a clean save of the new state takes under the power-cut model.
    long PowerCutOperations(const Scenario& s) {
        // The power-cut model keeps its own counter, so its cut points come from a separate clean
        // run and not from fs.operations.
        StartFromOldState(s);
        bool saved = false;
        SaveThroughPowerCut(s, -1, PowerCutFileSystem::Keep::nothing, saved);
        EXPECT_TRUE(saved) << s.name;
        return power.operations;
    }

    PowerCutFileSystem power;
    std::mt19937 random{5};
    stProgress progress[2];
    stPuzzleBody body[2]{};
    stScoreRecord record[2];
    stScoreRecord current;
    int32_t savedDifficultyBefore = 0;
    int32_t versionBefore = 0;
    bool playingBefore = false;
    int turn = 0;
};

// Tries each operation of a clean save with three errors in two modes, so 10 operations would make
// 60 runs for a scenario.
TEST_F(FaultInjection, AFailingOperationAtAnyStepNeverLosesTheEarlierSave) {
    int runs = 0, bad = 0, reportedSaved = 0;
    for (const Scenario& s : Scenarios()) {
        long operations = 0;
        const std::string fresh = NewState(s, operations);
        // Guards the loops below: with no operations counted they would run no trial and the test
        // would pass without checking anything.
        ASSERT_GT(operations, 3) << s.name;
        RecordProperty(std::string("operations_") + s.name, static_cast<int>(operations));
        for (long n = 0; n < operations; ++n) {
            for (const int error : {ENOSPC, EIO, EROFS}) {
                for (const auto mode : {FaultyFileSystem::Mode::once, FaultyFileSystem::Mode::permanent}) {
                    const std::string old = StartFromOldState(s);
                    // Also restarts the counter, so n is relative to this save. With n = 2, the
                    // third operation fails, and in permanent mode the later ones too.
                    fs.failFrom(n, error, mode);
                    const bool saved = s.save();
                    // A permanent fault would otherwise break the reload as well and hide what is
                    // on disk.
                    fs.heal();
                    // Must come before the reload, which overwrites the memory being checked.
                    if (!saved) {
                        EXPECT_TRUE(s.memoryUnchanged()) << s.name << " op " << n << " error " << error;
                    }
                    const std::string loaded = s.loadAfterRestart();
                    // A reported success must load as the new state. After a reported failure both
                    // are allowed, since the fault may strike when the new file is already in
                    // place.
                    const bool fine = saved ? loaded == fresh : (loaded == old || loaded == fresh);
                    bad += !fine;
                    EXPECT_TRUE(fine) << s.name << " op " << n << " error " << error << " saved " << saved;
                    // Counts saves that succeeded in spite of the fault; these are recorded, not
                    // treated as errors.
                    reportedSaved += saved;
                    ++runs;
                }
            }
        }
    }
    RecordProperty("runs", runs);
    RecordProperty("bad_loads", bad);
    RecordProperty("failures_reported_as_saved", reportedSaved);
    EXPECT_EQ(bad, 0);
}

// Runs body in a child process and waits for it; the child ends by _exit, never by returning.
template <class F>
int InChild(F body) {
    // The child works on a copy of memory, so its changes to g_Data and fs do not reach the
    // parent; only the files are shared.
    const pid_t pid = fork();
    if (pid == 0) {
        body();
        // Skips destructors and the test framework's own exit work, which belong to the parent.
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

TEST_F(FaultInjection, AProcessKilledAtAnyStepLeavesTheOldOrTheNewState) {
    int kills = 0, bad = 0;
    for (const Scenario& s : Scenarios()) {
        long operations = 0;
        const std::string fresh = NewState(s, operations);
        // Runs one step past the last operation: with 8 operations, n = 0 to 7 kill the save and n
        // = 8 lets it finish.
        for (long n = 0; n <= operations; ++n) {
            const std::string old = StartFromOldState(s);
            const int status = InChild([&] {
                // Arms only the child's copy of fs, so the parent can reload without calling heal.
                fs.failFrom(n, 0, FaultyFileSystem::Mode::exitProcess);
                s.save();
            });
            // Both ways out of the child use _exit, so an end by signal means that the save itself
            // crashed.
            ASSERT_TRUE(WIFEXITED(status));
            const std::string loaded = s.loadAfterRestart();
            const bool fine = loaded == old || loaded == fresh;
            EXPECT_TRUE(fine) << s.name << " killed before operation " << n;
            bad += !fine;
            ++kills;
        }
    }
    RecordProperty("kills", kills);
    EXPECT_EQ(bad, 0);
}

TEST_F(FaultInjection, AProcessKilledAtRandomMomentsLeavesOneOfTheSavedStates) {
    std::mt19937 rng(99);
    int kills = 0, bad = 0, finishedBeforeKill = 0;
    const std::vector<Scenario> scenarios = Scenarios();
    for (int i = 0; i < 1000; ++i) {
        // Takes the five scenarios in turn, which gives each 200 of the 1000 kills.
        const Scenario& s = scenarios[i % scenarios.size()];
        long operations = 0;
        const std::string fresh = NewState(s, operations);
        const std::string old = StartFromOldState(s);
        const pid_t pid = fork();
        if (pid == 0) {
            // Saves the two states in turn until killed.
            for (int k = 0;; ++k) {
                // Starts with the new state, since the old one is already on disk, then
                // alternates. Whenever the kill comes, the disk should hold one of these two.
                s.setState(k % 2 == 0 ? 1 : 0);
                s.save();
            }
        }
        // The wait may be zero, so the kill can also come before the first save has begun.
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 1500)(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        // The child's loop has no end, so an exit without a signal is counted as an error.
        finishedBeforeKill += !WIFSIGNALED(status);
        const std::string loaded = s.loadAfterRestart();
        const bool fine = loaded == old || loaded == fresh;
        EXPECT_TRUE(fine) << s.name << " kill " << i;
        bad += !fine;
        ++kills;
    }
    RecordProperty("kills", kills);
    EXPECT_EQ(bad, 0);
    EXPECT_EQ(finishedBeforeKill, 0);
}

// A power cut loses what was not synced, and a disk may keep any part of it: each folder entry
// changed since the folder's last sync as it was or as it is, each file's unsynced data dropped or
// cut short. Whatever it keeps, the next start loads the old state or the new one, and a save that
// reported success is never lost.
TEST_F(FaultInjection, APowerCutAtAnyStepLeavesTheOldOrTheNewState) {
    using Keep = PowerCutFileSystem::Keep;
    int cuts = 0, bad = 0, lostAfterSuccess = 0;
    for (const Scenario& s : Scenarios()) {
        long operations = 0;
        const std::string fresh = NewState(s, operations);
        const long points = PowerCutOperations(s);
        // A cut at n equal to points lies past the last operation of a clean save and checks that
        // a finished save survives the cut. With 10 points there are 11 cuts, each tried with
        // three kinds of keep.
        for (long n = 0; n <= points; ++n) {
            for (const Keep keep : {Keep::nothing, Keep::everything, Keep::random}) {
                const std::string old = StartFromOldState(s);
                bool saved = false;
                const std::string loaded = SaveThroughPowerCut(s, n, keep, saved);
                const bool fine = saved ? loaded == fresh : (loaded == old || loaded == fresh);
                EXPECT_TRUE(fine) << s.name << " power cut before operation " << n << " keep "
                                  << static_cast<int>(keep) << " saved " << saved;
                bad += !fine;
                // A subset of the bad loads: the save claimed success but the new state is not
                // what came back.
                lostAfterSuccess += saved && loaded != fresh;
                ++cuts;
            }
        }
        RecordProperty(std::string("power_cut_points_") + s.name, static_cast<int>(points + 1));
    }
    RecordProperty("power_cuts", cuts);
    RecordProperty("bad_loads", bad);
    RecordProperty("saves_lost_after_success", lostAfterSuccess);
    EXPECT_EQ(bad, 0);
}

TEST_F(FaultInjection, APowerCutAtRandomPointsLeavesTheOldOrTheNewState) {
    const std::vector<Scenario> scenarios = Scenarios();
    // fresh and points run parallel to scenarios and are worked out once, since the states stay
    // the same within a test.
    std::vector<std::string> fresh;
    std::vector<long> points;
    for (const Scenario& s : scenarios) {
        long operations = 0;
        fresh.push_back(NewState(s, operations));
        points.push_back(PowerCutOperations(s));
    }
    int bad = 0, oldLoads = 0, newLoads = 0;
    for (int i = 0; i < 1000; ++i) {
        const size_t k = random() % scenarios.size();
        const Scenario& s = scenarios[k];
        // The + 1 makes the range 0 to points inclusive, the same cut positions as in the
        // exhaustive test.
        const long n = static_cast<long>(random() % static_cast<unsigned long>(points[k] + 1));
        const std::string old = StartFromOldState(s);
        bool saved = false;
        const std::string loaded = SaveThroughPowerCut(s, n, PowerCutFileSystem::Keep::random, saved);
        const bool fine = saved ? loaded == fresh[k] : (loaded == old || loaded == fresh[k]);
        EXPECT_TRUE(fine) << s.name << " random cut " << i << " before operation " << n;
        bad += !fine;
        // Counts an old load only when it differs from the new state, so a run adds to at most one
        // of the two counters.
        oldLoads += loaded == old && loaded != fresh[k];
        newLoads += loaded == fresh[k];
    }
    RecordProperty("power_cuts", 1000);
    RecordProperty("old_state_loads", oldLoads);
    RecordProperty("new_state_loads", newLoads);
    RecordProperty("bad_loads", bad);
    EXPECT_EQ(bad, 0);
}

}  // namespace
