// The result panel: the message, stamp and button of each kind, the gold lines as they are printed,
// the stars and the lock of a cleared stage, and the button that leads on only once.
#include "OverlayFixture.h"
#include "engine/scene/Menu.h"
#include "overlays/GameResultLayer.h"
#include "state/GameTables.h"

namespace overlaytest {
namespace {

// Opens panels on the fixture's stage and finds their button. Each test sets g_Data first and then
// opens the panel, then checks what it shows or moves the clock on with advance().
class ResultPanelTest : public OverlayTest {
protected:
    // The panel becomes a child of stage_, so a test that opens several removes each one or
    // searches only inside the panel it was given.
    GameResultLayer* open(int kind, int chances = 3) {
        GameResultLayer* panel = GameResultLayer::node(kind, chances);
        stage_->addChild(panel);
        return panel;
    }
    // Takes the first Menu among the children of the bottom strip and looks its item up by tag;
    // without a Menu the result is nullptr.
    static engine::MenuItem* button(GameResultLayer* panel) {
        for (engine::Node* child : panel->bottomStrip()->getChildren()) {
            if (auto* menu = dynamic_cast<engine::Menu*>(child)) {
                return static_cast<engine::MenuItem*>(menu->getChildByTag(GameResultLayer::kTagButton));
            }
        }
        return nullptr;
    }
};

TEST_F(ResultPanelTest, EachKindShowsItsMessageStampAndButton) {
    struct Case {
        int kind;
        int level;
        bool easy;
        const char* message;  // "" for none
        const char* stamp;    // "" for none
        const char* caption;
    };
    // Level 12 is the second level of the third group of five, hence "III - 2". Levels 55 and 60
    // are stages of their own, 55 - 40 = 15 and 60 - 40 = 20, and 62 still counts under XX.
    const Case cases[] = {
        {0, 12, false, "III - 2  completed.", "", "Next Level"},
        {0, 55, false, "XV  completed.", "", "Next Level"},
        {1, 12, false, "III - 2  failed.", "", "Retry"},
        {1, 60, false, "XX  failed.", "", "Retry"},
        {1, 62, false, "XX - 2  failed.", "", "Retry"},
        {2, 45, false, "", "result_stage_clear.png", "Next Stage"},
        {2, 50, false, "", "result_stage_clear.png", "Select Mode"},
        {2, 50, true, "", "result_stage_clear.png", "Select Mode"},
        {2, 62, false, "", "result_stage_clear.png", "THE END"},
        {3, 12, false, "", "result_game_over.png", "Back to Map"},
    };
    for (const Case& c : cases) {
        setLevel(c.level, c.easy);
        // Set again for each case, because kinds 2 and 3 are expected to clear it and would leave
        // 0 behind for the next one.
        g_Data.savedGameExists = 1;
        GameResultLayer* panel = open(c.kind);
        const std::string what = "kind " + std::to_string(c.kind) + " level " + std::to_string(c.level);
        if (*c.message) {
            ASSERT_NE(panel->messageLabel(), nullptr) << what;
            EXPECT_EQ(panel->messageLabel()->getString(), c.message) << what;
        } else {
            EXPECT_EQ(panel->messageLabel(), nullptr) << what;
        }
        // Both stamps are looked for in every case, so a wrong extra stamp fails too; an empty
        // name equals neither and demands none of them.
        for (const char* stamp : {"result_stage_clear.png", "result_game_over.png"}) {
            EXPECT_EQ(framed(panel, stamp).size(), std::string(stamp) == c.stamp ? 1u : 0u) << what;
        }
        EXPECT_TRUE(hasText(button(panel), c.caption)) << what;
        EXPECT_EQ(g_Data.savedGameExists, c.kind >= 2 ? 0 : 1) << what;
        panel->removeFromParent();
    }
}

// The amounts fit together: 1250 for the score plus 900 for the moves minus 1234 for the level
// give the total of 916.
TEST_F(ResultPanelTest, GoldLinesCarryCommasAndANegativeLevelBonusItsSign) {
    g_Data.resultMana = 125;
    g_Data.resultManaScore = 1250;
    g_Data.resultMoves = 14;
    g_Data.resultMoveLimit = 30;
    g_Data.resultMoveBonus = 900;
    g_Data.resultLevelBonus = -1234;
    g_Data.resultGold = 916;
    g_Data.gold = 12500;
    GameResultLayer* panel = open(0);
    // The score counts up from 0 while the panel comes in and rests on its value.
    EXPECT_EQ(panel->scoreValue()->getString(), "0");
    // Only the two ends are ruled out halfway, so the test does not depend on the exact curve of
    // the count.
    advance(GameResultLayer::kScoreCountSeconds / 2);
    const std::string halfway = panel->scoreValue()->getString();
    EXPECT_NE(halfway, "0");
    EXPECT_NE(halfway, "12,500");
    // This makes one and a half times the counting time, so the value must also stay put after the
    // count has ended.
    advance(GameResultLayer::kScoreCountSeconds);
    EXPECT_EQ(panel->scoreValue()->getString(), "12,500");
    EXPECT_EQ(panel->scoreGold()->getString(), "1,250 G");
    EXPECT_EQ(panel->movesValue()->getString(), "14 (limit 30)");
    EXPECT_EQ(panel->moveGold()->getString(), "900 G");
    EXPECT_EQ(panel->levelBonusGold()->getString(), "-1,234 G");
    EXPECT_EQ(panel->totalGold()->getString(), "916 G");
    EXPECT_EQ(panel->playerGold()->getString(), "12,500 G");
    // Right-aligned at x 280 of the design screen.
    EXPECT_FLOAT_EQ(panel->levelBonusGold()->getAnchorPoint().x, 1.f);
    // 280 design units times 1.5 are 420, and with the anchor at 1 that is the right edge of the
    // text.
    EXPECT_FLOAT_EQ(panel->levelBonusGold()->getPositionX(), 420.f);
}

// Clearing level 50 leads to page 4 in both modes, while a game over there in easy mode goes to
// page 5 like other easy results.
TEST_F(ResultPanelTest, TheButtonLeadsOnOnceAndToThePageOfTheModeAndStage) {
    struct Case {
        int kind;
        int level;
        bool easy;
        int page;
    };
    for (const Case c :
         {Case{2, 45, false, 1}, Case{2, 50, false, 4}, Case{2, 55, false, 2}, Case{2, 45, true, 5},
          Case{2, 50, true, 4}, Case{3, 12, false, 1}, Case{3, 55, false, 2}, Case{3, 50, true, 5}}) {
        // The shared world keeps its list of pages from case to case, and the check below compares
        // the whole list.
        OverlayWorld::shared().menuPages.clear();
        sounds_.clear();
        setLevel(c.level, c.easy);
        // Both fields start with the opposite of what is expected later, so the checks can't pass
        // on leftover values.
        g_Data.stageOpenedFlag = 1;
        g_Data.menuReturnPage = 0;
        GameResultLayer* panel = open(c.kind);
        advance(0.3f);
        button(panel)->activate();
        // The second press comes with no time in between and must be swallowed: one click sound
        // and one page are expected in the end.
        button(panel)->activate();
        EXPECT_EQ(g_Data.stageOpenedFlag, 0);
        advance(0.95f);
        EXPECT_TRUE(menuPages().empty()) << "the panel leads on 1.0 s after the press";
        // A press at 0.95 s must not start the wait again either; the page is due by 1.05 s after
        // the first press.
        button(panel)->activate();
        advance(0.1f);
        EXPECT_EQ(menuPages(), std::vector<int>{c.page}) << "kind " << c.kind << " level " << c.level;
        EXPECT_EQ(g_Data.menuReturnPage, 1);
        EXPECT_EQ(count(Sound::Click), 1);
        // The panel has taken itself off the stage by now, so it must not be used or removed here.
        EXPECT_EQ(stage_->getChildrenCount(), 0u);
    }
}

TEST_F(ResultPanelTest, AFirstStageClearUnlocksTheStagesItemAfterOneAndAHalfSeconds) {
    struct Case {
        int level;
        bool easy;
        bool opened;
        bool lock;
    };
    // An easy clear of level 50 shows no lock even when the stage is newly opened, while a normal
    // clear of it does.
    for (const Case c :
         {Case{20, false, true, true}, Case{20, false, false, false}, Case{20, true, true, true},
          Case{50, true, true, false}, Case{50, false, true, true}}) {
        sounds_.clear();
        setLevel(c.level, c.easy);
        g_Data.stageOpenedFlag = c.opened;
        GameResultLayer* panel = open(2);
        const std::string what = "level " + std::to_string(c.level) + (c.easy ? " easy" : "");
        EXPECT_EQ(panel->rewardGroup()->isVisible(), c.lock) << what;
        EXPECT_EQ(framed(panel, "result_lock_1.png").size(), c.lock ? 1u : 0u) << what;
        if (c.lock) {
            const int stage = (c.level - 1) / 5;
            // Level 20 gives stage 19 / 5 = 3, so normal mode shows item 3 of the table and easy
            // mode item 4. Easy level 50 would ask for index 10, but that case has no lock and
            // does not get here.
            const int item = c.easy ? g_stageItem[stage + 1] : g_stageItem[stage];
            const std::string frame = "citem" + std::to_string(g_Data.GetItemImageID(item)) + "_on.png";
            EXPECT_EQ(framed(panel->rewardGroup(), frame).size(), 1u) << what;
        }
        // The two steps end at 1.45 s and 1.55 s, on either side of the unlock sound.
        advance(1.45f);
        EXPECT_EQ(count(Sound::Unlock), 0);
        advance(0.1f);
        EXPECT_EQ(count(Sound::Unlock), c.lock ? 1 : 0) << what;
        panel->removeFromParent();
    }
}

TEST_F(ResultPanelTest, AHardStageClearShowsItsStoredStarsOneAfterAnother) {
    setLevel(55, false);
    // Level 55 is stage XV, which is index 14 counted from 0.
    g_Data.stageStars[14] = 2;
    GameResultLayer* panel = open(2);
    const auto stars = framed(panel, "star_on.png");
    ASSERT_EQ(stars.size(), 2u);
    EXPECT_FLOAT_EQ(stars[1]->getPositionX(), 160.f * 1.5f);
    // At 1.36 s the first star has settled at its normal size and the second is still more than
    // twice as large.
    advance(1.36f);
    EXPECT_NEAR(stars[0]->getScale(), 1.f, 0.001f);
    EXPECT_GT(stars[1]->getScale(), 2.f);
    // At 2.21 s the second star has settled but not yet rung, so the two sounds are the stamp and
    // the first star; the third falls before 2.41 s.
    advance(0.85f);
    EXPECT_NEAR(stars[1]->getScale(), 1.f, 0.001f);
    // The stamp rings at 0.85 s, each star 0.15 s after it settles.
    EXPECT_EQ(count(Sound::ResultText), 2);
    advance(0.2f);
    EXPECT_EQ(count(Sound::ResultText), 3);
    g_Data.stageStars[14] = 0;
}

TEST_F(ResultPanelTest, ChancesAreShownForTheNormalStagesOnly) {
    EXPECT_EQ(framed(open(1, 2), "life.png").size(), 2u);
    setLevel(55, false);
    // The first panel is still on the stage, but the search covers only the new one, which shows
    // no life although it was given a chance.
    EXPECT_EQ(framed(open(1, 1), "life.png").size(), 0u);
}

}  // namespace
}  // namespace overlaytest
