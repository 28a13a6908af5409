/*
 * Drives the native side of the Java bridge against a real JVM and checks both ends: what the C++
 * calls return, and what the Java test classes stored, logged or counted. The saved-state tests
 * write g_Data to the activity store and to files, wipe memory, spoil or empty one of the two
 * places and load again to see which one answered. One JVM serves the whole process, so the
 * fixture empties its store and board log before a test, and counters are compared by difference.
 * The last test runs this program again as a child whose JVM lacks the activity's classes.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <thread>
#include <tuple>

#include "PersistFixture.h"
#include "RandomRecords.h"
#include "TestJvm.h"
#include "bridge/ActivityShare.h"
#include "bridge/ActivityStore.h"
#include "bridge/MyGameCenter.h"
#include "engine/core/AppIdentity.h"
#include "engine/core/EngineActivity.h"
#include "state/KDataBase.h"

extern char** environ;

namespace {

// The size goes along with the pointer, so zero bytes inside a record stay in the string instead
// of ending it.
std::string AsString(const auto& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// On success the result is size bytes long whatever was stored: the buffer starts as zeros, and a
// shorter array leaves the tail that way. A failed load gives the word null, which a test can
// compare like any other value. The stored length itself comes back through length when a pointer
// is given.
std::string LoadFromStore(const char* key, size_t size, size_t* length = nullptr) {
    std::string buffer(size, '\0');
    if (!J_loadGameData(buffer.data(), buffer.size(), key, length)) {
        return "null";
    }
    return buffer;
}

class Bridge : public PersistFixture {
protected:
    void SetUp() override {
        // Must come before the JVM is touched. With the variable set, TestJvmEnv builds a VM
        // without the activity's classes, and the class lookup in ClearActivityStore would then
        // abort the whole process.
        if (std::getenv("SW_BRIDGE_WITHOUT_CLASSES")) {
            GTEST_SKIP() << "this process plays an activity without the classes";
        }
        // The store and the board log live in the JVM, which outlasts a single test. Clearing the
        // one and taking the other, with its result dropped, lets the test start from empty.
        TestJvmEnv();
        PersistFixture::SetUp();
        ClearActivityStore();
        TakeLeaderboardCalls();
    }
    // Progress is compared in its encoded form, so one string comparison covers whatever the
    // encoding holds.
    std::string ProgressOfData() const { return AsString(EncodeProgress(ProgressOf(g_Data))); }
    // Fresh memory and nothing on disk: whatever loads now comes from the activity store.
    void RemoveFiles() {
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            std::filesystem::remove(entry);
        // Memory has to go as well: a value left in g_Data would let a later comparison pass with
        // no load at all.
        ResetGlobalData();
        RestartSettings();
    }
};

TEST_F(Bridge, ByteArraysRoundTripExactlyPerKey) {
    // The fixed seed starts the generator in the same state on each run, so a failing record can
    // be produced again.
    std::mt19937 rng(8);
    const auto a = AsString(RandomBytes<752>(rng));
    const auto b = AsString(RandomBytes<104>(rng));
    ASSERT_TRUE(J_saveGameData(a.data(), static_cast<int>(a.size()), "body"));
    ASSERT_TRUE(J_saveGameData(b.data(), static_cast<int>(b.size()), "normal"));
    // An empty array is a stored value and differs from a missing key: it loads as "" with length
    // 0, while an unknown key loads as null.
    ASSERT_TRUE(J_saveGameData("", 0, "empty"));
    size_t length = 0;
    EXPECT_EQ(LoadFromStore("body", 752, &length), a);
    EXPECT_EQ(length, 752u);
    EXPECT_EQ(LoadFromStore("normal", 104), b);
    EXPECT_EQ(LoadFromStore("empty", 0, &length), "");
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(LoadFromStore("nothing here", 4, &length), "null");
    // A longer array is cut to the buffer; a shorter one fills only its own length.
    EXPECT_EQ(LoadFromStore("body", 10, &length), a.substr(0, 10));
    // The reported length is that of the stored array, 752, not the 10 bytes copied. A caller can
    // tell from it that its buffer was too small.
    EXPECT_EQ(length, 752u);
    // The 104 stored bytes leave the last 110 - 104 = 6 bytes of the buffer at their initial zero.
    EXPECT_EQ(LoadFromStore("normal", 110), b + std::string(6, '\0'));
}

TEST_F(Bridge, ProgressAndGameLoadFromTheActivityStoreFirst) {
    std::mt19937 rng(9);
    g_Data.Load();
    MyData_LoadGame();
    SetProgress(g_Data, RandomProgress(rng));
    g_Data.difficulty = g_Data.savedDifficulty;
    g_Data.savedBody = RandomBody(rng);
    g_Data.savedGameExists = 1;
    g_Data.Save();
    ASSERT_TRUE(MyData_SaveGame());
    // Both strings are taken before RemoveFiles wipes g_Data; they are what the later load must
    // bring back.
    const std::string progress = ProgressOfData();
    const std::string body = AsString(EncodeBody(g_Data.savedBody));
    // The store holds a stamped body, so the expected bytes are built on a copy with the
    // generation and difficulty as they stand after the save. The body in g_Data is left alone,
    // and the comparison after the reload uses its unstamped form.
    stPuzzleBody stamped = g_Data.savedBody;
    StampSavedGame(stamped, g_Data.saveGeneration, g_Data.difficulty);
    // Four bytes, lowest first: 0x1c is 28, the saveGameVersion expected after the load. The
    // explicit length 4 is needed because the literal would otherwise end at its first zero byte.
    EXPECT_EQ(LoadFromStore("version", 4), std::string("\x1c\0\0\0", 4));
    EXPECT_EQ(LoadFromStore("existSG", 1), "\x01");
    EXPECT_EQ(LoadFromStore("body", 752), AsString(EncodeBody(stamped)));
    // Each progress key holds its own slice of the progress file, at its exact length.
    const std::tuple<const char*, size_t, size_t> blocks[] = {
        {"normal", 0, 104}, {"easy", 104, 64}, {"time", 168, 320}, {"mode", 488, 1}};
    // The offsets are running sums of the sizes: 104, then 104 + 64 = 168, then 168 + 320 = 488,
    // with one last byte for mode, 489 in total. The separate length check matters because
    // LoadFromStore pads with zeros, so a short array whose missing tail is zero would still
    // compare equal.
    for (const auto& [key, offset, size] : blocks) {
        size_t length = 0;
        EXPECT_EQ(LoadFromStore(key, size, &length), progress.substr(offset, size)) << key;
        EXPECT_EQ(length, size) << key;
    }

    RemoveFiles();
    EXPECT_TRUE(MyData_LoadGData());
    EXPECT_TRUE(MyData_LoadGame());
    EXPECT_EQ(ProgressOfData(), progress);
    EXPECT_EQ(AsString(EncodeBody(g_Data.savedBody)), body);
    EXPECT_EQ(g_Data.saveGameVersion, 28);
}

// The files are written once and stay good, while the store gets a different defect in each round.
// A reload that took anything from the defective entry would no longer match the state captured at
// the start.
TEST_F(Bridge, NullAnswersWrongLengthsAndAMissingBodyFallBackToTheFiles) {
    std::mt19937 rng(10);
    g_Data.Load();
    MyData_LoadGame();
    SetProgress(g_Data, RandomProgress(rng));
    g_Data.savedBody = RandomBody(rng);
    g_Data.savedGameExists = 1;
    g_Data.Save();
    ASSERT_TRUE(MyData_SaveGame());
    const std::string progress = ProgressOfData();
    const std::string body = AsString(EncodeBody(g_Data.savedBody));
    // Plays a restart: memory and settings are reset first, then progress and game are loaded
    // again. It is true only if the progress, the body and the flag for an existing game all match
    // the saved state, so one entry wrongly accepted from the store is enough to fail the round.
    const auto reload = [&] {
        ResetGlobalData();
        RestartSettings();
        g_Data.Load();
        MyData_LoadGame();
        return ProgressOfData() == progress && AsString(EncodeBody(g_Data.savedBody)) == body &&
               g_Data.savedGameExists == 1;
    };
    // Put something else into the store: only the files can then give the saved state.
    PutActivityBytes("normal", std::string(103, '\x7f'));
    // One byte short of the expected 104 and 752. The next round is one byte too long, 105 and
    // 753, so both sides of the exact length are covered.
    PutActivityBytes("body", std::string(751, '\x01'));
    EXPECT_TRUE(reload()) << "short arrays";
    PutActivityBytes("normal", std::string(105, '\x7f'));
    PutActivityBytes("body", std::string(753, '\x01'));
    EXPECT_TRUE(reload()) << "long arrays";
    stPuzzleBody damaged = g_Data.savedBody;
    // This body has the right length, so the length test cannot reject it; level 0 makes its
    // content unacceptable.
    damaged.level = 0;
    PutActivityBytes("body", AsString(EncodeBody(damaged)));
    EXPECT_TRUE(reload()) << "damaged body";
    ClearActivityStore();
    EXPECT_TRUE(reload()) << "null answers";
    // The store now says that a game exists, in the current version, but has no body to go with
    // it. The flag alone must not count as a loaded game.
    PutActivityBytes("version", std::string("\x1c\0\0\0", 4));
    PutActivityBytes("existSG", "\x01");
    EXPECT_TRUE(reload()) << "version and existSG without a body";

    PutActivityBytes("existSG", "\x02");
    EXPECT_TRUE(reload()) << "existSG neither 0 nor 1";

    // existSG 0 in the store means no game, whatever the files hold.
    PutActivityBytes("existSG", std::string(1, '\0'));
    // Memory is reset so that the 0 expected below comes from this load and not from the round
    // before.
    ResetGlobalData();
    EXPECT_FALSE(MyData_LoadGame());
    EXPECT_EQ(g_Data.savedGameExists, 0);
}

TEST_F(Bridge, SavingWithoutAGameStoresExistSGZeroAndKeepsTheBody) {
    g_Data.Load();
    MyData_LoadGame();
    g_Data.savedBody.level = 14;
    g_Data.savedGameExists = 1;
    ASSERT_TRUE(MyData_SaveGame());
    const std::string body = LoadFromStore("body", 752);
    g_Data.savedGameExists = 0;
    // The level moves from 14 to 15 so that a body written by the second save would differ from
    // the one read above. The unchanged bytes further down show that a save without a game leaves
    // the body entry alone and renews just the flag and the version.
    g_Data.savedBody.level = 15;
    ASSERT_TRUE(MyData_SaveGame());
    EXPECT_EQ(LoadFromStore("existSG", 1), std::string(1, '\0'));
    EXPECT_EQ(LoadFromStore("version", 4), std::string("\x1c\0\0\0", 4));
    EXPECT_EQ(LoadFromStore("body", 752), body);
    RestartSettings();
    EXPECT_FALSE(MyData_bHavePlayingGame());
}

TEST_F(Bridge, MergedRecordsReportTheRightBoardsInOrder) {
    KDataBase& db = *KDataBase::sharedDataBase();
    // One merge: kept is the record before it, level is the record added, and calls is the
    // expected log, with the board calls in order and joined by semicolons.
    struct Case {
        const char* name;
        int difficulty;
        stScoreRecord kept;
        stScoreRecord level;
        const char* calls;
    };
    // Merged into an empty record this gives stage=10, and into a kept count of 8 it gives
    // stage=18: in normal play the figure is the kept count plus twice the level's 5. In easy play
    // a count of 3 on top of 0 gives stage=3.
    stScoreRecord level23;
    level23.recBestStage = 23;
    level23.recBiggestScore = 70;
    level23.recStagesCleared = 5;
    level23.recBestScore = 400;
    // Better than level23 in level, single move and score, so merging the two leaves nothing but
    // the stage count to report.
    stScoreRecord kept;
    kept.recBestStage = 30;
    kept.recBiggestScore = 90;
    kept.recBestScore = 500;
    kept.recStagesCleared = 8;
    stScoreRecord master;
    // Fields left unset count as 0, which ties with an empty kept record. That is why the first
    // merge below still reports move=0 and high=0, while a cleared count of 0 reports no stage.
    master.recRankPoints = 1;
    master.recBestStage = 50;
    stScoreRecord easy;
    easy.recEasyBestStage = 51;
    easy.recBiggestScore = 5;
    easy.recStagesCleared = 3;
    easy.recBestScore = 20;
    // Holds the same single move as the easy record, 5, but a better level and score. The expected
    // move=5 shows that an equal single move is reported again.
    stScoreRecord easyKept;
    easyKept.recEasyBestStage = 60;
    easyKept.recBiggestScore = 5;
    easyKept.recBestScore = 30;
    stScoreRecord hard53;
    hard53.recBestStage = 53;
    // With rank points already kept, a level above 50 does not report master=1 again; with none
    // kept, the same level 53 does.
    stScoreRecord masterKept;
    masterKept.recRankPoints = 2;
    masterKept.recBestStage = 60;
    masterKept.recBiggestScore = 10;
    masterKept.recBestScore = 10;
    stScoreRecord easy12;
    easy12.recEasyBestStage = 12;
    easy12.recStagesCleared = 3;
    stScoreRecord moveTie;
    moveTie.recBiggestScore = 90;
    moveTie.recBestScore = 499;
    // The order of the calls is part of the check and depends on the difficulty: normal play
    // reports stage before its level board, easy play reports its level board before stage.
    const Case cases[] = {
        {"new best normal level 23", DIFFICULTY_NORMAL, {}, level23, "move=70;stage=10;normal=53;high=400"},
        {"nothing new in normal play", DIFFICULTY_NORMAL, kept, level23, "stage=18"},
        {"level 50 cleared", DIFFICULTY_NORMAL, {}, master, "master=1;move=0;normal=105;high=0"},
        {"new best easy level 51", DIFFICULTY_EASY, {}, easy, "move=5;easy=110;stage=3;high=20"},
        {"easy tie on the single move only", DIFFICULTY_EASY, easyKept, easy, "move=5;stage=3"},
        {"above 50, no rank points", DIFFICULTY_NORMAL, {}, hard53, "master=1;move=0;normal=130;high=0"},
        {"level above 50 with rank points kept", DIFFICULTY_NORMAL, masterKept, hard53, ""},
        {"new best easy level 12", DIFFICULTY_EASY, {}, easy12, "move=0;easy=32;stage=3;high=0"},
        {"a tie on the single move is reported again", DIFFICULTY_NORMAL, kept, moveTie, "move=90"},
    };
    for (const Case& c : cases) {
        g_Data.difficulty = c.difficulty;
        // The kept record is set anew for each case, since the merge changes it and the next case
        // would otherwise start from the previous result.
        db.record = c.kept;
        db.addNewRecord(c.level);
        EXPECT_EQ(TakeLeaderboardCalls(), c.calls) << c.name;
    }
    g_Data.difficulty = DIFFICULTY_NORMAL;
    EXPECT_TRUE(MyGameCenter_hasService()) << "an activity hosts the boards";
    MyGameCenter_showLeaderboard();
    MyGameCenter_report_leaderboards_stonewrights(3);
    EXPECT_EQ(TakeLeaderboardCalls(), "showBoardList;master=3");
}

// A Java exception from the activity is cleared at once: the call counts as one that did nothing,
// loads fall back to the files, and the next call finds no exception pending.
TEST_F(Bridge, ThrowingActivityMethodsAreCallsThatDidNothing) {
    constexpr const char* kStore = "com/Quillfen/SWSingle/StonewrightPuzzle";
    constexpr const char* kBoards = "com/Quillfen/SWSingle/StaticLeaderBoardClient";
    JNIEnv* env = TestJvmEnv();
    g_Data.Load();
    MyData_LoadGame();
    g_Data.gold = 777;
    g_Data.savedGameExists = 1;
    g_Data.savedBody.level = 6;
    g_Data.savedBody.chances = 3;
    g_Data.Save();
    ASSERT_TRUE(MyData_SaveGame());
    // This entry has the right length, so a load that reached the store would accept its zeros.
    // The 777 read back below therefore has to come from the files.
    PutActivityBytes("normal", std::string(104, '\0'));

    SetJavaThrowing(kStore, true);
    // A save reports true once the Java method was called, even if that method threw. False is for
    // a method that could not be called, as in the run without classes.
    EXPECT_TRUE(J_saveGameData("abc", 3, "k"));
    EXPECT_FALSE(env->ExceptionCheck());
    char buffer[4] = {'x'};
    // The 9 and the 'x' are markers. A failed load sets the length to 0 but leaves the caller's
    // buffer untouched.
    size_t length = 9;
    EXPECT_FALSE(J_loadGameData(buffer, sizeof buffer, "k", &length));
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(buffer[0], 'x');
    EXPECT_FALSE(env->ExceptionCheck());
    ResetGlobalData();
    RestartSettings();
    g_Data.Load();
    EXPECT_EQ(g_Data.gold, 777);
    EXPECT_TRUE(MyData_LoadGame());
    EXPECT_EQ(g_Data.savedBody.level, 6);
    // Saving has to work as well while the store throws: the files are written and the save still
    // counts as done.
    g_Data.gold = 778;
    g_Data.Save();
    EXPECT_TRUE(MyData_SaveGame());
    EXPECT_FALSE(env->ExceptionCheck());
    SetJavaThrowing(kStore, false);
    // The throwing save left nothing behind, so with the switch off again the key is simply
    // missing.
    EXPECT_EQ(LoadFromStore("k", 3), "null");

    SetJavaThrowing(kBoards, true);
    MyGameCenter_report_leaderboards_highscore(7);
    EXPECT_FALSE(env->ExceptionCheck());
    MyGameCenter_showLeaderboard();
    EXPECT_FALSE(env->ExceptionCheck());
    SetJavaThrowing(kBoards, false);
    // Both calls are in the log although they threw, so they did reach the Java class with the
    // right argument.
    EXPECT_EQ(TakeLeaderboardCalls(), "high=7;showBoardList");
    // Checked JNI warns of any JNI call made while an exception is pending.
    EXPECT_EQ(TestJvmMessages().find("WARNING"), std::string::npos) << TestJvmMessages();
}

TEST_F(Bridge, TheShareRequestHandsTheActivityTheLineAsItIs) {
    const char* line = "Stonewright daily 2027-01-03 · level 47 · cleared in 14 moves · 5,200 mana";
    const char* japanese = "Stonewright デイリー 2027-01-03 · レベル 47 · 未クリア · 300 マナ";
    EXPECT_TRUE(J_shareText(line));
    EXPECT_TRUE(J_shareText(japanese));
    // A null line is refused before anything reaches the activity: the log below holds just the
    // two real lines, joined by a line break.
    EXPECT_FALSE(J_shareText(nullptr));
    EXPECT_EQ(TakeSharedTexts(), std::string(line) + "\n" + japanese);

    SetJavaThrowing("com/Quillfen/SWSingle/StonewrightPuzzle", true);
    EXPECT_TRUE(J_shareText(line));
    SetJavaThrowing("com/Quillfen/SWSingle/StonewrightPuzzle", false);
    EXPECT_FALSE(TestJvmEnv()->ExceptionCheck());
    EXPECT_EQ(TakeSharedTexts(), line);
}

// A thread the VM does not know is attached for its calls and detached again when it ends.
TEST_F(Bridge, AnotherThreadIsAttachedForItsCallsAndDetachedAtItsEnd) {
    const int threads = JavaThreadCount();
    for (int round = 0; round < 3; ++round) {
        // Joining inside the loop makes the rounds run one after another, so the last write is t2
        // and the board calls arrive as 0, 1, 2. It also means each thread has ended before the
        // threads are counted again.
        std::thread([round] {
            const char bytes[] = {'t', static_cast<char>('0' + round)};
            J_saveGameData(bytes, 2, "thread");
            MyGameCenter_report_leaderboards_highscore(round);
        }).join();
    }
    EXPECT_EQ(LoadFromStore("thread", 2), "t2");
    EXPECT_EQ(TakeLeaderboardCalls(), "high=0;high=1;high=2");
    EXPECT_EQ(JavaThreadCount(), threads);
}

TEST_F(Bridge, TheEngineActivityMethodsAreCalled) {
    // These counters are never set back here, so the test notes where they stand and expects one
    // more for each call.
    const int ended = EngineActivityCount("loadingImageEnded");
    const int quits = EngineActivityCount("quitRequests");
    EXPECT_TRUE(engine::EngineActivity::endLoadingImage());
    EXPECT_TRUE(engine::EngineActivity::quitApplication());
    EXPECT_EQ(EngineActivityCount("loadingImageEnded"), ended + 1);
    EXPECT_EQ(EngineActivityCount("quitRequests"), quits + 1);

    // An application that names no activity class gets no calls, even with the class present.
    const engine::AppIdentity named = engine::appIdentity();
    engine::setAppIdentity({});
    EXPECT_FALSE(engine::EngineActivity::endLoadingImage());
    EXPECT_FALSE(engine::EngineActivity::quitApplication());
    engine::setAppIdentity(named);
    EXPECT_EQ(EngineActivityCount("loadingImageEnded"), ended + 1);
    EXPECT_EQ(EngineActivityCount("quitRequests"), quits + 1);
}

// The second field of statm is the number of resident pages, turned into bytes by the page size.
// If the file cannot be read, both numbers stay 0 and so does the result.
long ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

TEST_F(Bridge, ManyCallsReleaseTheirLocalReferences) {
    const std::string bytes(752, 'x');
    std::string buffer(752, '\0');
    const auto calls = [&](int count) {
        for (int i = 0; i < count; ++i) {
            J_saveGameData(bytes.data(), 752, "body");
            J_loadGameData(buffer.data(), buffer.size(), "body");
            MyGameCenter_report_leaderboards_highscore(i);
            // The Java side logs every board call, and an undrained log would look like a leak.
            // Draining at 999, 1999 and so on also empties it on the last step of a round, as both
            // 1000 and 100000 are multiples of 1000.
            if (i % 1000 == 999) {
                TakeLeaderboardCalls();
            }
        }
    };
    // Checked JNI warns as soon as local references pile up; a short round fails fast on a leak.
    calls(1000);
    ASSERT_EQ(TestJvmMessages().find("local refs"), std::string::npos) << TestJvmMessages();
    // A first long round lets the JIT, the class caches and the young heap reach their working size.
    calls(100000);
    const long heapBefore = JavaHeapInUse();
    const long residentBefore = ResidentBytes();
    calls(100000);
    const long heapGrowth = JavaHeapInUse() - heapBefore;
    const long residentGrowth = ResidentBytes() - residentBefore;
    RecordProperty("java_heap_growth_bytes", static_cast<int>(heapGrowth));
    RecordProperty("resident_growth_bytes", static_cast<int>(residentGrowth));
    // 100,000 leaked arrays of 752 bytes would keep 75 MB alive.
    EXPECT_LT(heapGrowth, 4L << 20);
    // Resident memory also moves with the JVM's own native use, so its limit is wider: 32 MiB over
    // 100,000 rounds is about 335 bytes a round, still less than one leaked array of 752.
    EXPECT_LT(residentGrowth, 32L << 20);
    // Nor does checked JNI find a call made with an exception left unchecked.
    EXPECT_EQ(TestJvmMessages().find("WARNING"), std::string::npos) << TestJvmMessages();
    std::printf("heap growth %ld bytes, resident growth %ld bytes over 100000 rounds of calls\n", heapGrowth,
                residentGrowth);
}

// Without the Java classes (an activity that lacks them), in a process of its own since a JVM
// cannot be created twice in one process.
using BridgeWithoutClasses = PersistFixture;

// This body runs in two processes. The parent, without the variable, starts the child and judges
// its exit status; the child has the variable set, skips that block and does the real checks.
TEST_F(BridgeWithoutClasses, CallsAreNoOpsAndLoadsFallBackToTheFiles) {
    if (!std::getenv("SW_BRIDGE_WITHOUT_CLASSES")) {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            env.emplace_back(*e);
        env.emplace_back("SW_BRIDGE_WITHOUT_CLASSES=1");
        // These pointers lead into the strings of env, so env must not change from here until the
        // child is started. The list ends with a null pointer, as posix_spawn requires.
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        // The link leads to the running test program, so the child is the same binary, and the
        // filter limits it to this suite.
        std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        std::string filter = "--gtest_filter=BridgeWithoutClasses.*";
        char* argv[] = {self.data(), filter.data(), nullptr};
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, envp.data()), 0);
        // A child that hangs is killed after two minutes, so the test program always ends.
        int status = 0;
        bool ended = false;
        for (int tick = 0; tick < 1200 && !ended; ++tick) {
            // With WNOHANG the call returns 0 at once while the child still runs, and its pid once
            // it has ended. 1200 rounds of 100 ms make the two minutes.
            ended = waitpid(pid, &status, WNOHANG) == pid;
            if (!ended) {
                usleep(100 * 1000);
            }
        }
        if (!ended) {
            kill(pid, SIGKILL);
            // After the kill a blocking wait collects the child, so no dead process stays behind.
            // Its status is then a signal, not an exit, and both checks below fail.
            waitpid(pid, &status, 0);
        }
        EXPECT_TRUE(ended) << "the run without classes did not end";
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run without classes failed";
        return;
    }
    JNIEnv* env = TestJvmEnv();
    // False here, unlike the throwing case: with no class there is no method to call.
    EXPECT_FALSE(J_saveGameData("abc", 3, "body"));
    char buffer[4] = {};
    EXPECT_FALSE(J_loadGameData(buffer, sizeof buffer, "body"));
    EXPECT_FALSE(J_shareText("Stonewright daily 2027-01-03"));
    EXPECT_FALSE(MyGameCenter_hasService()) << "a VM without the leaderboard class offers no boards";
    MyGameCenter_showLeaderboard();
    MyGameCenter_report_leaderboards_highscore(5);
    EXPECT_FALSE(engine::EngineActivity::endLoadingImage());
    EXPECT_FALSE(engine::EngineActivity::quitApplication());
    EXPECT_FALSE(env->ExceptionCheck());

    g_Data.Load();
    MyData_LoadGame();
    g_Data.gold = 4321;
    g_Data.savedGameExists = 1;
    g_Data.savedBody.level = 7;
    g_Data.savedBody.chances = 3;
    g_Data.Save();
    ASSERT_TRUE(MyData_SaveGame());
    // The merge wants to report to the boards, which do not exist here. It must pass without
    // leaving a Java exception pending, which the last check confirms.
    KDataBase::sharedDataBase()->addNewRecord(stScoreRecord{.recBestStage = 23});
    ResetGlobalData();
    RestartSettings();
    g_Data.Load();
    EXPECT_TRUE(MyData_LoadGame());
    EXPECT_EQ(g_Data.gold, 4321);
    EXPECT_EQ(g_Data.savedBody.level, 7);
    EXPECT_FALSE(env->ExceptionCheck());
}

}  // namespace
