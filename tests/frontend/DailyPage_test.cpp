// The daily page as the player reaches it from the main menu: today's stage, the result, the best,
// the streak and the last 30 days from the records file; Play into the daily stage, Practice once
// today is played, Share onto the clipboard, back to the main menu.
#include <SDL.h>

#include "FrontendFixture.h"
#include "engine/scene/TransitionScene.h"
#include "frontend/LayerDaily.h"
#include "frontend/LayerMain.h"
#include "frontend/MenuPages.h"
#include "rules/KPuzzleBody_SinglePlay.h"
#include "screen/DailyRun.h"
#include "screen/GameClock.h"
#include "screen/GameScreen.h"
#include "state/DailyRule.h"
#include "state/Helpers.h"
#include "state/KDailyRecords.h"

namespace fronttest {
namespace {

constexpr int32_t kToday = 20821;  // 2027-01-03, level 47
constexpr uint32_t kNoon = kToday * 86400u + 43200u;

stDailyRecord record(int32_t day, int cleared, int32_t moves, int32_t mana) {
    stDailyRecord r;
    r.day = day;
    r.level = static_cast<int16_t>(dailyLevel(day));
    r.cleared = static_cast<uint8_t>(cleared);
    r.moves = moves;
    r.mana = mana;
    return r;
}

class DailyPageTest : public FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        setGameClock(kNoon);
    }
    void TearDown() override {
        FrontendTest::TearDown();
        setGameClock(std::nullopt);
    }

    LayerDaily* openDailyPage() {
        launch();
        tap(pageAt<LayerMain>(kPageMain)->dailyButton());
        settle();
        EXPECT_EQ(page(), kPageDaily);
        return pageAt<LayerDaily>(kPageDaily);
    }
};

TEST_F(DailyPageTest, BeforeTheFirstDayTodaysStageWaitsToBePlayed) {
    LayerDaily* daily = openDailyPage();
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(daily->today(), kToday);
    EXPECT_EQ(daily->todayText()->getString(), "Not played yet");
    EXPECT_EQ(daily->bestText()->getString(), "-");
    EXPECT_EQ(daily->streakText()->getString(), "0 days");
    EXPECT_TRUE(daily->playButton()->isVisible());
    EXPECT_FALSE(daily->practiceButton()->isVisible());
    EXPECT_FALSE(daily->shareButton()->isVisible());
    EXPECT_FALSE(daily->watchButton()->isVisible());
    EXPECT_FALSE(daily->practiceText()->isVisible());
    screenshot("daily_page_first");

    // Play goes into the daily stage of today, in the game scene.
    tap(daily->playButton());
    step(70);
    EXPECT_EQ(running(), MainScene::sharedMainScene());
    const GameScreen* screen = GameScreen::shared();
    EXPECT_EQ(screen->runMode(), LaunchMode::Daily);
    EXPECT_EQ(screen->runLevel(), 47);

    // Cleared: the page comes back with today's result, still on today's date.
    step(240);
    pBody->mana = static_cast<float>(KPuzzleBody_SinglePlay::GetNeedManaByLevel(pBody->level));
    pBody->GD__LevelUp();
    step(400);
    ASSERT_EQ(page(), kPageDaily);
    EXPECT_EQ(daily->today(), kToday);
    EXPECT_EQ(daily->todayText()->getString(),
              "Cleared in 0 moves · " +
                  std::string(insertComma3Digit(KPuzzleBody_SinglePlay::GetNeedManaByLevel(47) * 100)) +
                  " mana");
    EXPECT_TRUE(daily->practiceButton()->isVisible());
    EXPECT_EQ(gameClockSeconds(), kNoon);
}

TEST_F(DailyPageTest, RecordsShowTodayTheBestTheStreakAndTheLastDays) {
    KDailyRecords stored;
    stored.addFirst(record(kToday, 1, 14, 5200));
    stored.addFirst(record(kToday - 1, 0, 30, 3100));
    stored.addFirst(record(kToday - 2, 1, 9, 6100));
    stored.addFirst(record(kToday - 5, 1, 20, 800));
    stored.addFirst(record(kToday - 40, 1, 5, 9900));  // outside the strip, still the best
    ASSERT_TRUE(stored.save());

    LayerDaily* daily = openDailyPage();
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(daily->todayText()->getString(), "Cleared in 14 moves · 5,200 mana");
    EXPECT_EQ(daily->bestText()->getString(),
              "2026-11-24 · level " + std::to_string(dailyLevel(kToday - 40)) + " · 9,900 mana");
    EXPECT_EQ(daily->streakText()->getString(), "3 days");
    const auto colourOf = [daily](int daysAgo) {
        const engine::Color3B c = daily->dayMark(LayerDaily::kDays - 1 - daysAgo)->getColor();
        return std::vector<int>{c.r, c.g, c.b};
    };
    EXPECT_EQ(colourOf(0), colourOf(2));  // both cleared
    EXPECT_NE(colourOf(0), colourOf(1));  // cleared and not cleared
    EXPECT_NE(colourOf(1), colourOf(3));  // not cleared and not played
    EXPECT_EQ(colourOf(3), colourOf(29));
    EXPECT_LT(daily->dayMark(LayerDaily::kDays - 1 - 3)->getOpacity(), 255);
    EXPECT_FALSE(daily->playButton()->isVisible());
    EXPECT_TRUE(daily->practiceButton()->isVisible());
    EXPECT_TRUE(daily->shareButton()->isVisible());
    EXPECT_FALSE(daily->watchButton()->isVisible());  // no recording kept
    screenshot("daily_page_records");

    // The desktop copies the share line; the headless host has no clipboard until video is up.
    tap(daily->shareButton());
    EXPECT_FALSE(daily->copiedText()->isVisible());
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    tap(daily->shareButton());
    char* text = SDL_GetClipboardText();
    EXPECT_STREQ(text, "Stonewright daily 2027-01-03 · level 47 · cleared in 14 moves · 5,200 mana");
    SDL_free(text);
    EXPECT_TRUE(daily->copiedText()->isVisible());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);

    tap(findNode(daily, [](engine::Node* node) { return node->getTag() == 401; }));
    settle();
    EXPECT_EQ(page(), kPageMain);
}

TEST_F(DailyPageTest, WatchShowsWithTodaysKeptRunAndPlaysIt) {
    KDailyRecords stored;
    stored.addFirst(record(kToday, 0, 30, 700));
    ASSERT_TRUE(stored.save());
    // A kept run of another day is not today's.
    const std::string recording = engine::FileUtils::shared().writablePathFor(kDailyRecordingFile);
    ASSERT_TRUE(engine::FileUtils::shared().writeFileAtomic(
        recording, "clock " + std::to_string(dailySeed(kToday - 1)) + "\n0.5 down 10 10\n"));
    LayerDaily* daily = openDailyPage();
    EXPECT_FALSE(daily->watchButton()->isVisible());

    ASSERT_TRUE(engine::FileUtils::shared().writeFileAtomic(
        recording, "clock " + std::to_string(dailySeed(kToday)) + "\n0.5 down 10 10\n"));
    // The page reads the records and the recording each time it is entered.
    menu()->goLayer(kPageMain);
    settle();
    tap(pageAt<LayerMain>(kPageMain)->dailyButton());
    settle();
    ASSERT_TRUE(daily->watchButton()->isVisible());
    tap(daily->watchButton());
    step(70);
    EXPECT_EQ(running(), MainScene::sharedMainScene());
    EXPECT_EQ(GameScreen::shared()->runMode(), LaunchMode::Daily);
    EXPECT_TRUE(dailyRunWatching());
}

}  // namespace
}  // namespace fronttest
