// The daily stage on the game screen: the day's board whatever the clock, no items, the first
// finished attempt kept as the day's record and later ones as practice, the retry on the same board,
// the player's progress and saved game left as they were, and the kept recording played back.
#include <filesystem>

#include "StageWorld.h"
#include "engine/host/InputScript.h"
#include "engine/scene/TextLabel.h"
#include "screen/DailyRun.h"
#include "state/DailyRule.h"
#include "state/KDailyRecords.h"
#include "state/MyData.h"
#include "state/SaveCodec.h"

namespace stagetest {
namespace {

// Days since 1970-01-01: 57 years of 365 days and 14 leap days give 20819 for 2027-01-01, and two
// more reach the 3rd.
constexpr int32_t kDay = 20821;  // 2027-01-03, level 47

class DailyStage : public StageTest {
protected:
    // A record left by an earlier test would turn a first attempt into practice, so the files and
    // their backups go before each test. The values set in g_Data differ from those of the daily
    // stage (normal difficulty, empty slots), so a leak either way shows.
    void SetUp() override {
        StageTest::SetUp();
        for (const char* name : {KDailyRecords::kFileName, kDailyRecordingFile, kProgressFileName}) {
            std::filesystem::remove(path(name));
            std::filesystem::remove(path(name) + ".bak");
        }
        // The player's own game, which the daily stage must not touch.
        g_Data.difficulty = DIFFICULTY_EASY;
        g_Data.gold = 1234;
        g_Data.level = 3;
        g_Data.easyLevel = 7;
        g_Data.slotItem[0] = 0;
        g_Data.slotItem[1] = 2;
        g_Data.savedGameExists = 1;
        g_Data.savedBody.level = 3;
        g_Data.progressLoaded = 1;
        // Takes the place of the real way back to the menu: a finished run only notes the page it
        // asked for, and tests wait for pages to fill.
        GameOverlays::shared().leaveToMenu = [this](int page) { pages.push_back(page); };
    }
    void TearDown() override {
        // Leaving comes first because it puts the player's own values back into g_Data; slots
        // cleared before it would be filled again.
        StageWorld::shared().enter(LaunchMode::None, 1);  // leaves the daily stage
        g_Data.slotItem[0] = g_Data.slotItem[1] = -1;
        g_Data.savedGameExists = 0;
        StageTest::TearDown();
    }

    static std::string path(const char* name) { return engine::FileUtils::shared().writablePathFor(name); }

    // The day and the watch choice travel through chooseDailyRun, as enter takes only a mode and a
    // level, so they must be chosen before the screen is entered.
    static void enterDaily(int32_t day, bool watch, uint32_t clock) {
        setGameClock(clock);
        chooseDailyRun(day, watch);
        StageWorld::shared().enter(LaunchMode::Daily, dailyLevel(day));
    }
    static void startDaily(int32_t day, uint32_t clock = 1700000000u) {
        enterDaily(day, false, clock);
        // A failed ASSERT leaves only this helper, and the calling test runs on.
        ASSERT_TRUE(runUntil([] { return waitingForMove(); }, 10.f)) << "the stage never began";
    }
    // Ends the level through the body's own calls instead of playing it out. A loss needs chances
    // at 1 first: with more left, _GameOver spends one and the stage is retried.
    static void finishLevel(bool clear) {
        if (clear) {
            pBody->mana = static_cast<float>(KPuzzleBody_SinglePlay::GetNeedManaByLevel(pBody->level));
            pBody->GD__LevelUp();
        } else {
            pBody->chances = 1;
            pBody->life = 0;
            pBody->_GameOver();
        }
    }
    // Holds only after the daily stage has been left. While it runs, g_Data carries the daily
    // stage's own difficulty and slots.
    void expectPlayersGameUntouched() {
        EXPECT_EQ(g_Data.difficulty, DIFFICULTY_EASY);
        EXPECT_EQ(g_Data.gold, 1234);
        EXPECT_EQ(g_Data.level, 3);
        EXPECT_EQ(g_Data.easyLevel, 7);
        EXPECT_EQ(g_Data.slotItem[0], 0);
        EXPECT_EQ(g_Data.slotItem[1], 2);
        EXPECT_EQ(g_Data.savedGameExists, 1);
        EXPECT_EQ(g_Data.savedBody.level, 3);
        EXPECT_FALSE(std::filesystem::exists(path(kGameFileName)));
    }

    std::vector<int> pages;
};

// Whether a text over the game screen reads `text`.
bool screenSays(const std::string& text) {
    // Looks at the layer's direct children only and wants the whole text to match.
    for (engine::Node* child : StageTest::layer()->getChildren()) {
        auto* label = dynamic_cast<engine::TextLabel*>(child);
        if (label && label->getString() == text) {
            return true;
        }
    }
    return false;
}

// Colours row by row from row 0, so two boards are equal only if every cell matches.
std::vector<int> boardColours() {
    std::vector<int> colours;
    for (int row = 0; row < 7; ++row) {
        for (int col = 0; col < 5; ++col) {
            colours.push_back(pBody->board.Cell(col, row).colour);
        }
    }
    return colours;
}

TEST_F(DailyStage, PlaysTheDaysLevelAndBoardInNormalPlayWithoutItems) {
    startDaily(kDay, 1700000000u);
    EXPECT_EQ(pBody->level, 47);
    EXPECT_EQ(pBody->chances, 3);
    EXPECT_EQ(pBody->itemCount, 0);
    EXPECT_EQ(g_Data.difficulty, DIFFICULTY_NORMAL);
    const std::vector<int> board = boardColours();
    startDaily(kDay, 5u);  // another clock, the same day
    EXPECT_EQ(boardColours(), board);
    startDaily(kDay + 1, 1700000000u);
    EXPECT_EQ(pBody->level, dailyLevel(kDay + 1));
    EXPECT_NE(boardColours(), board);
}

TEST_F(DailyStage, FirstFinishedAttemptIsTheRecordAndLaterOnesPractice) {
    startDaily(kDay);
    EXPECT_FALSE(screenSays("Practice: this attempt does not count."));
    const std::vector<int> board = boardColours();
    finishLevel(true);
    ASSERT_TRUE(runUntil([this] { return !pages.empty(); }, 6.f));
    EXPECT_EQ(pages.back(), kDailyMenuPage);
    EXPECT_EQ(layer()->getChildByTag(PuzzleLayer::kTagResultPanel), nullptr);
    ASSERT_TRUE(lastDailyAttempt());
    EXPECT_FALSE(lastDailyAttempt()->practice);
    KDailyRecords records;
    ASSERT_TRUE(records.load());
    ASSERT_NE(records.find(kDay), nullptr);
    // A copy, not the pointer, because the same records object is loaded again after the practice
    // run.
    const stDailyRecord kept = *records.find(kDay);
    EXPECT_EQ(kept.level, 47);
    EXPECT_EQ(kept.cleared, 1);
    // The record keeps mana in hundredths, so a level cleared with exactly the mana it needs
    // stores that need times 100.
    EXPECT_EQ(kept.mana, KPuzzleBody_SinglePlay::GetNeedManaByLevel(47) * 100);
    EXPECT_TRUE(std::filesystem::exists(path(kDailyRecordingFile)));

    enterDaily(kDay, false, 1700000000u);  // practice: the same board, and lost this time
    frame();
    EXPECT_TRUE(screenSays("Practice: this attempt does not count."));
    ASSERT_TRUE(runUntil([] { return waitingForMove(); }, 10.f));
    EXPECT_EQ(boardColours(), board);
    finishLevel(false);
    pages.clear();
    ASSERT_TRUE(runUntil([this] { return !pages.empty(); }, 4.f));
    ASSERT_TRUE(lastDailyAttempt());
    EXPECT_TRUE(lastDailyAttempt()->practice);
    EXPECT_EQ(lastDailyAttempt()->result.cleared, 0);
    ASSERT_TRUE(records.load());
    // The lost practice run must leave the record on disk as the cleared attempt wrote it.
    EXPECT_EQ(*records.find(kDay), kept);

    StageWorld::shared().enter(LaunchMode::None, 1);
    expectPlayersGameUntouched();
}

TEST_F(DailyStage, ALostChanceRetriesTheSameBoardWithoutAPanel) {
    startDaily(kDay);
    const std::vector<int> board = boardColours();
    pBody->life = 0;
    // Chances start at 3, so this loss leaves 2 and the run is not finished: no page is asked for
    // and no record file appears.
    pBody->_GameOver();
    ASSERT_TRUE(runUntil([] { return waitingForMove(); }, 8.f));
    EXPECT_EQ(pBody->chances, 2);
    EXPECT_EQ(boardColours(), board);
    EXPECT_TRUE(pages.empty());
    EXPECT_FALSE(std::filesystem::exists(path(KDailyRecords::kFileName)));
}

TEST_F(DailyStage, ProgressSavedDuringTheDailyStageIsThePlayersOwn) {
    startDaily(kDay);
    finishLevel(true);  // pays gold and opens stages into the state the daily stage plays in
    frame();
    g_Data.Save();  // as going to the background does
    g_Data.Load();  // as a new graphics context does: the daily stage plays on in normal play
    EXPECT_EQ(g_Data.difficulty, DIFFICULTY_NORMAL);
    // The load must not bring the player's item 2 back into the slot while the daily stage is
    // still on.
    EXPECT_EQ(g_Data.slotItem[1], -1);
    StageWorld::shared().enter(LaunchMode::None, 1);
    // Decodes the file itself, since g_Data has been put back by now and could not show what was
    // saved.
    stProgress saved;
    const std::optional<std::string> bytes =
        engine::FileUtils::shared().readFile(path(kProgressFileName), 4096);
    ASSERT_TRUE(bytes);
    ASSERT_TRUE(DecodeProgress({reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()}, saved));
    EXPECT_EQ(saved.normal.gold, 1234);
    EXPECT_EQ(saved.normal.savedDifficulty, DIFFICULTY_EASY);
    EXPECT_EQ(saved.normal.slotItem[1], 2);
    expectPlayersGameUntouched();
}

TEST_F(DailyStage, TheKeptRecordingPlaysTheRunAgainUntilThePlayerTouches) {
    startDaily(kDay);
    tapCell(1, 2);
    tapCell(2, 3);
    // The playback below runs the same 120 frames after the board first waits for a move, so both
    // runs are compared at the same point.
    frames(120);
    const std::vector<int> after = boardColours();
    const int moves = pBody->moves;
    // With no move made, the playback could match without having replayed anything.
    ASSERT_GT(moves, 0);
    finishLevel(true);
    ASSERT_TRUE(runUntil([this] { return !pages.empty(); }, 6.f));
    engine::InputScript kept;
    ASSERT_TRUE(loadDailyRecording(kDay, kept));
    // The recording belongs to one day and is refused for the next.
    EXPECT_FALSE(loadDailyRecording(kDay + 1, kept));

    pages.clear();
    // The clock differs from the one the run was played under, and the playback must still come
    // out the same.
    enterDaily(kDay, true, 99u);
    EXPECT_TRUE(screenSays("Watching today's run. Touch to stop."));
    ASSERT_TRUE(runUntil([] { return waitingForMove(); }, 10.f));
    frames(120);
    EXPECT_EQ(pBody->moves, moves);
    EXPECT_EQ(boardColours(), after);
    EXPECT_TRUE(pages.empty());
    tapCell(0, 0);  // the player's own touch ends the watching and changes nothing
    frame();
    // Exactly one page: the touch ends the watching once, and the cell under it is not selected.
    EXPECT_EQ(pages, std::vector<int>{kDailyMenuPage});
    EXPECT_EQ(pBody->stateFlags & BODY_SELECTED, 0u);
}

}  // namespace
}  // namespace stagetest
