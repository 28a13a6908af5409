// The Android library on a real JVM, driven through the activity's native entry points only: a
// first process launches the game, taps through the menus into a stage, plays a few moves and goes
// to the background; a second process (a fresh JVM, the activity's byte store carried over as the
// activity keeps it) continues that game from the main menu, plays on and quits with the back key.
// The save files, the byte store and the resumed game are checked, not the game's memory.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ActivityDriver.h"
#include "rules/KPuzzleBody_SinglePlay.h"
#include "rules/stHintArray.h"
#include "state/MyData.h"
#include "state/SaveCodec.h"

namespace {

namespace fs = std::filesystem;

// Where the game's design puts what the session taps, in view pixels (origin bottom left).
struct ViewPoint {
    float x;
    float y;
};
constexpr ViewPoint kPlay{240, 432};      // the main menu without a saved game
constexpr ViewPoint kContinue{240, 450};  // and with one
constexpr ViewPoint kNormalGate{367.5f, 367.5f};
constexpr ViewPoint kFirstStage{90, 600};  // on the Normal stage map
constexpr ViewPoint kGamePlay{240, 34.5f};
constexpr ViewPoint kAboveTheBoard{240, 680};  // closes the interface help of the first level
constexpr ViewPoint kQuitOk{135, 300};

constexpr int kKeyCodeBack = 4;
constexpr int kKeyCodeVolumeUp = 24;

// The middle of a board cell; row 0 is the top row.
ViewPoint cellCentre(int col, int row) {
    return {(45.f + 52.f * (static_cast<float>(col) + 0.5f)) * 1.5f,
            720.f - (57.f + 53.f * (static_cast<float>(row) + 0.5f)) * 1.5f};
}

// The byte store's keys, each with the length it holds.
struct StoreKey {
    const char* name;
    size_t size;
};
constexpr StoreKey kStoreKeys[] = {
    {"normal", kNormalBlockSize}, {"easy", kEasyBlockSize}, {"time", kTimeBlockSize},
    {"mode", kModeBlockSize},     {"version", 4},           {"existSG", 1},
    {"body", kBodyRecordSize}};

#define REQUIRE(condition)                                                                             \
    do {                                                                                               \
        if (!(condition)) {                                                                            \
            std::fprintf(stderr, "%s:%d: session check failed: %s\n", __FILE__, __LINE__, #condition); \
            return false;                                                                              \
        }                                                                                              \
    } while (false)

std::optional<std::string> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
}

std::optional<stPuzzleBody> bodyOf(const std::optional<std::string>& bytes) {
    stPuzzleBody body{};
    if (!bytes || !DecodeBody({reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()}, body)) {
        return std::nullopt;
    }
    return body;
}

std::optional<stPuzzleBody> savedGame(const fs::path& files) {
    return bodyOf(readBytes(files / kGameFileName));
}

// Runs a session in a new process, with a JVM of its own as a new start of the application has;
// its exit status, 0 when every check of the session held.
int inNewProcess(const std::function<bool(ActivityDriver&)>& session) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        ActivityDriver driver;
        std::string error;
        bool ok = driver.start(error);
        if (!ok) {
            std::fprintf(stderr, "%s\n", error.c_str());
        }
        ok = ok && session(driver) && driver.noException();
        std::fflush(nullptr);
        // The system ends an application in the background without warning: nothing runs after
        // what the game saved there.
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// From the main menu into a stage, as the first run taps it.
bool tapIntoTheFirstStage(ActivityDriver& activity) {
    activity.tap(kPlay.x, kPlay.y);
    activity.frames(30);
    activity.tap(kNormalGate.x, kNormalGate.y);
    activity.frames(90);
    activity.tap(kFirstStage.x, kFirstStage.y);
    activity.frames(30);
    activity.tap(kGamePlay.x, kGamePlay.y);
    activity.frames(240);  // the cross-fade and the stage's entrance
    return true;
}

// One move found on the board the game saved when it last went to the background: the first
// stone of a hinted swap dragged onto its neighbour and the turn played out. The game saved after
// it has played that very swap as one more move; `playing` tells whether its level goes on (a
// lucky cascade may clear the first level within a few moves).
bool playHintedMove(ActivityDriver& activity, const fs::path& files, bool* playing = nullptr) {
    activity.pause();
    const std::optional<stPuzzleBody> before = savedGame(files);
    REQUIRE(before.has_value());
    KPuzzleBody_SinglePlay body;
    body.M__Init(kSavedColumns, kSavedRows);
    body.Load(*before);
    stHintArray hints;
    REQUIRE(body.MakeHint(hints) && hints.hintCount >= 1);
    // Back from the background with a new surface, as the activity's view makes one.
    activity.resume();
    activity.surface();
    const stHintEntry& swap = hints.entries[0];
    const ViewPoint from = cellCentre(swap.fromCol, swap.fromRow);
    const ViewPoint to = cellCentre(swap.toCol, swap.toRow);
    activity.drag(from.x, from.y, to.x, to.y);
    activity.frames(240);  // the swap, the crashes, the falls and any cascade

    activity.pause();
    const std::optional<stPuzzleBody> after = savedGame(files);
    REQUIRE(after.has_value());
    REQUIRE(after->moves == before->moves + 1);
    REQUIRE(after->swapFromCol == swap.fromCol && after->swapFromRow == swap.fromRow);
    REQUIRE(after->swapToCol == swap.toCol && after->swapToRow == swap.toRow);
    if (playing) {
        *playing = SavedStagePhase(*after) == StagePhase::Playing;
    }
    activity.resume();
    activity.surface();
    return true;
}

// The activity's byte store outlives the process: the session leaves it in a folder, and the
// next one puts it back before the library loads anything.
bool keepStore(ActivityDriver& activity, const fs::path& folder) {
    for (const StoreKey& key : kStoreKeys) {
        const std::optional<std::string> bytes = activity.stored(key.name);
        REQUIRE(bytes.has_value());
        REQUIRE(writeBytes(folder / key.name, *bytes));
    }
    return true;
}

bool restoreStore(ActivityDriver& activity, const fs::path& folder) {
    for (const StoreKey& key : kStoreKeys) {
        const std::optional<std::string> bytes = readBytes(folder / key.name);
        REQUIRE(bytes.has_value());
        activity.store(key.name, *bytes);
    }
    return true;
}

constexpr int kFirstRunMoves = 3;

bool firstRun(ActivityDriver& activity, const fs::path& files, const fs::path& store) {
    activity.launch(files.string());
    activity.frames(70);  // the start-up scene's second, then the main menu
    REQUIRE(activity.engineActivityCount("loadingImageEnded") == 1);
    REQUIRE(!activity.keyDown(kKeyCodeVolumeUp));  // not the game's: the activity handles it

    // A press the system takes away does not press the button.
    activity.pressAndCancel(kPlay.x, kPlay.y);
    activity.frames(30);
    REQUIRE(!fs::exists(files / kGameFileName));
    REQUIRE(tapIntoTheFirstStage(activity));
    REQUIRE(savedGame(files).has_value());  // stored as the stage started
    activity.tap(kAboveTheBoard.x, kAboveTheBoard.y);
    activity.frames(30);

    bool playing = true;
    for (int move = 0; move < kFirstRunMoves && playing; ++move) {
        REQUIRE(playHintedMove(activity, files, &playing));
    }
    activity.pause();
    return keepStore(activity, store);
}

bool secondRun(ActivityDriver& activity, const fs::path& files, const fs::path& store,
               const fs::path& resumed) {
    REQUIRE(restoreStore(activity, store));
    activity.launch(files.string());
    activity.frames(70);
    REQUIRE(activity.engineActivityCount("loadingImageEnded") == 1);
    activity.tap(kContinue.x, kContinue.y);
    activity.frames(180);  // the cross-fade into the resumed game

    // The game as it came back, before anything is played on it.
    activity.pause();
    const std::optional<std::string> bytes = readBytes(files / kGameFileName);
    REQUIRE(bytes.has_value());
    REQUIRE(writeBytes(resumed, *bytes));
    activity.resume();
    activity.surface();

    REQUIRE(playHintedMove(activity, files));
    // Back asks before quitting; a second press while the question is up changes nothing.
    REQUIRE(activity.keyDown(kKeyCodeBack));
    REQUIRE(activity.keyDown(kKeyCodeBack));
    activity.frames(30);
    activity.tap(kQuitOk.x, kQuitOk.y);
    activity.frames(60);  // the dialog shrinks away, then the game saves and ends; no frame runs after
    REQUIRE(activity.engineActivityCount("quitRequests") == 1);
    // A surface made while the activity winds down finds nothing to bring back.
    activity.surface();
    activity.frames(5);
    return true;
}

bool sameBoard(const stPuzzleBody& a, const stPuzzleBody& b) {
    return std::memcmp(&a.board.board, &b.board.board, sizeof a.board.board) == 0;
}

class AndroidSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "sw-android-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        fs::create_directories(files_ = root_ / "files");
        fs::create_directories(store_ = root_ / "store");
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_, files_, store_;
};

// Calls before the surface, a surface of no size, nulls and arrays of different lengths: none of
// them reaches the game or throws, and the game then launches as usual.
bool carelessActivity(ActivityDriver& activity, const fs::path& files) {
    activity.sendText("nativeSetLanguage", nullptr);
    activity.sendText("nativeSetFilesDir", nullptr);
    activity.sendText("nativeSetFilesDir", "");
    activity.sendText("nativeSetAssetRoot", nullptr);
    activity.frames(5);
    activity.tap(kPlay.x, kPlay.y);
    activity.pause();
    activity.resume();
    REQUIRE(activity.keyDown(kKeyCodeBack));
    activity.surface(0, 0);
    activity.surface(1080, -1920);
    activity.frames(70);
    REQUIRE(activity.engineActivityCount("loadingImageEnded") == 0);
    // Nothing was written yet: the files directory holds only what an earlier crash left.
    REQUIRE(std::distance(fs::directory_iterator(files), fs::directory_iterator()) == 1);

    activity.launch(files.string());
    activity.frames(70);
    REQUIRE(activity.engineActivityCount("loadingImageEnded") == 1);
    const std::vector<jint> twoIds{0, 1};
    const std::vector<jfloat> oneX{240.f}, noY;
    for (const char* method : {"nativeTouchesMove", "nativeTouchesCancel"}) {
        activity.sendPointers(method, nullptr, nullptr, nullptr);
        activity.sendPointers(method, &twoIds, &oneX, nullptr);
        activity.sendPointers(method, &twoIds, &oneX, &noY);
    }
    activity.frames(5);
    return true;
}

// The low texture quality was chosen while the game ran; then the activity lost its graphics
// context. The stored progress is read again at the new surface, but the running scale stays: the
// pages are laid out and the board reads its touches at it, so the taps of the high-resolution
// view still lead into a stage and onto the stones they aim at.
bool contextLostAfterChoosingLowTextures(ActivityDriver& activity, const fs::path& files) {
    activity.launch(files.string());
    activity.frames(70);
    activity.pause();
    REQUIRE(activity.stored("mode") == std::string(1, '\0'));
    activity.store("mode", std::string(1, '\1'));
    activity.resume();
    activity.surface();
    activity.frames(5);
    REQUIRE(tapIntoTheFirstStage(activity));
    activity.tap(kAboveTheBoard.x, kAboveTheBoard.y);
    activity.frames(30);
    // The board still takes its touches where the view shows its stones.
    return playHintedMove(activity, files);
}

TEST_F(AndroidSessionTest, ANewGraphicsContextKeepsTheRunningScale) {
    ASSERT_EQ(inNewProcess([&](ActivityDriver& a) { return contextLostAfterChoosingLowTextures(a, files_); }),
              0);
}

TEST_F(AndroidSessionTest, CarelessCallsFromTheActivityAreHarmless) {
    // A write of an earlier run cut short by a crash: the files directory is this process's alone.
    const fs::path leftover = files_ / "SaveGData.bin.tmpA1b2C3";
    ASSERT_TRUE(writeBytes(leftover, "half a progress"));
    ASSERT_EQ(inNewProcess([&](ActivityDriver& a) { return carelessActivity(a, files_); }), 0);
    EXPECT_FALSE(fs::exists(leftover));
}

// The entry points called from eight threads at once: each call waits for the one running, so the
// game goes on (and saves) as from one thread.
bool eightThreads(ActivityDriver& activity, const fs::path& files) {
    activity.launch(files.string());
    activity.frames(70);
    activity.fromThreads(8, 200);
    activity.frames(5);
    REQUIRE(activity.noException());
    REQUIRE(fs::exists(files / "SaveGData.bin"));
    return true;
}

TEST_F(AndroidSessionTest, CallsFromManyThreadsAtOnceAreTakenOneAtATime) {
    ASSERT_EQ(inNewProcess([&](ActivityDriver& a) { return eightThreads(a, files_); }), 0);
}

TEST_F(AndroidSessionTest, AGameLeftInTheBackgroundContinuesInTheNextProcess) {
    ASSERT_EQ(inNewProcess([&](ActivityDriver& a) { return firstRun(a, files_, store_); }), 0);

    // The files directory and the byte store hold the same game and the same progress.
    const std::optional<std::string> gameFile = readBytes(files_ / kGameFileName);
    const std::optional<std::string> progressFile = readBytes(files_ / kProgressFileName);
    ASSERT_TRUE(gameFile && progressFile);
    std::string progressStored;
    for (const StoreKey& key : kStoreKeys) {
        const std::optional<std::string> bytes = readBytes(store_ / key.name);
        ASSERT_TRUE(bytes) << key.name;
        EXPECT_EQ(bytes->size(), key.size) << key.name;
        if (std::string_view(key.name) != "version" && std::string_view(key.name) != "existSG" &&
            std::string_view(key.name) != "body") {
            progressStored += *bytes;
        }
    }
    EXPECT_EQ(progressStored, *progressFile);
    EXPECT_EQ(readBytes(store_ / "existSG"), std::string(1, '\1'));
    EXPECT_EQ(readBytes(store_ / "body"), gameFile);
    const std::optional<stPuzzleBody> left = bodyOf(gameFile);
    ASSERT_TRUE(left);
    EXPECT_EQ(left->level, 1);
    EXPECT_GT(left->linesTotal, 0);
    EXPECT_GT(left->mana, 0);
    const bool cleared = SavedStagePhase(*left) == StagePhase::Cleared;
    EXPECT_TRUE(SavedStagePhase(*left) == StagePhase::Playing || cleared);
    EXPECT_TRUE(left->moves == kFirstRunMoves || (cleared && left->moves < kFirstRunMoves));

    const fs::path resumedFile = root_ / "resumed.bin";
    ASSERT_EQ(inNewProcess([&](ActivityDriver& a) { return secondRun(a, files_, store_, resumedFile); }), 0);

    // Continue brought back that game, not a new one: its board, level, moves and mana, or, when the
    // level had been cleared, the game goes on at the next level.
    const std::optional<stPuzzleBody> resumed = bodyOf(readBytes(resumedFile));
    ASSERT_TRUE(resumed);
    if (cleared) {
        EXPECT_EQ(resumed->level, left->level + 1);
        EXPECT_EQ(resumed->moves, 0);
    } else {
        EXPECT_TRUE(sameBoard(*resumed, *left));
        EXPECT_EQ(resumed->level, left->level);
        EXPECT_EQ(resumed->moves, left->moves);
        EXPECT_EQ(resumed->mana, left->mana);
    }
    // Quitting saved the move played on it.
    const std::optional<stPuzzleBody> quit = savedGame(files_);
    ASSERT_TRUE(quit);
    EXPECT_EQ(quit->level, resumed->level);
    EXPECT_EQ(quit->moves, resumed->moves + 1);
    EXPECT_GE(quit->mana, resumed->mana);
    EXPECT_FALSE(sameBoard(*quit, *resumed));
}

}  // namespace
