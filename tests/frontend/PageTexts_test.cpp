// Every menu page and the score board in each of the four languages: a screenshot of each in pages/
// for a person to look at, and no text drawn over another. The lesson list marks finished lessons.
#include <string>
#include <vector>

#include "FrontendFixture.h"
#include "frontend/LayerMain.h"
#include "frontend/MenuPages.h"
#include "screen/GameClock.h"
#include "state/DailyRule.h"
#include "state/KDailyRecords.h"
#include "support/TextBoxes.h"
#include "tutorial/LayerTutorial.h"

namespace fronttest {
namespace {

class PageTextsTest : public FrontendTest, public ::testing::WithParamInterface<const char*> {
protected:
    void expectNoOverlap(const std::string& shot) {
        screenshot(shot);
        for (const std::string& pair : testsupport::overlappingTexts(testsupport::textBoxesOnScreen()))
            ADD_FAILURE() << shot << ": " << pair << " overlap";
    }
};

TEST_P(PageTextsTest, NoTextOfAPageIsDrawnOverAnother) {
    const std::string language = GetParam();
    engine::setDeviceLanguage(language);
    KDataBase::sharedDataBase()->init();
    // A saved game and some progress, so that Continue, the instant items and open stages show.
    storeProgress([](KGlobalData& d) {
        for (int k = 0; k < 12; ++k)
            d.stageOpen[k] = d.easyStageOpen[k] = 1;
        d.stageStars[10] = 2;
        d.ownedItem[0] = d.ownedItem[1] = 0;
        d.level = 12;
        d.gold = 123456;
        d.newStageIndex = 2;
    });
    // Lessons 0 and 2 played through in an earlier run: the list marks them.
    engine::SettingsStore::shared().setInt("lessonsFinished", 0b101);
    // Daily records of today and the day before, so that the daily page shows its longest lines.
    setGameClock(20821u * 86400u);
    KDailyRecords daily;
    daily.addFirst({20821, 47, 1, 0, 114, 1234500});
    daily.addFirst({20820, 42, 0, 0, 87, 98700});
    ASSERT_TRUE(daily.save());
    launch();
    expectNoOverlap(language + "_main");

    const struct {
        int page;
        const char* name;
    } pages[] = {{kPageSelectMode, "select_mode"},
                 {kPageStageN, "stage_normal"},
                 {kPageStageEasy, "stage_easy"},
                 {kPageStageH, "stage_hard"},
                 {kPageReadyLevel, "level_preparation"},
                 {kPageTutorial, "lessons"},
                 {kPageDaily, "daily"}};
    for (const auto& p : pages) {
        menu()->goLayer(p.page);
        settle();
        step(60);
        expectNoOverlap(language + "_" + p.name);
    }
    auto* lessons = pageAt<LayerTutorial>(kPageTutorial);
    for (int lesson = 0; lesson < 6; ++lesson)
        EXPECT_EQ(lessons->finishedMark(lesson)->isVisible(), lesson == 0 || lesson == 2) << lesson;

    menu()->goLayer(kPageMain);
    settle();
    auto* main = pageAt<LayerMain>(kPageMain);
    tap(main->scoreButton());
    settle();
    expectNoOverlap(language + "_score_board");
    setGameClock(std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Languages, PageTextsTest, ::testing::Values("en", "ja", "ko", "zh"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace fronttest
