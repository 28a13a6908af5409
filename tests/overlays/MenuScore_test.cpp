/*
 * Fills the shared score record with chosen values, opens the statistics board on it and compares
 * the board's labels with the expected English texts. Every case writes the record before calling
 * open(), so the board is built from those values. The fixture supplies an empty record for each
 * test and puts the old one back afterwards. The last test follows the ways out instead: which
 * taps leave the board standing and which bring the opener back.
 */
#include "overlays/MenuScore.h"

#include <climits>
#include <string>

#include "MenuPageFixture.h"
#include "engine/scene/TextLabel.h"

namespace {

class MenuScoreTest : public pagetest::MenuPageFixture {
protected:
    // Hides the opener first, as the board is expected to show it again on closing. The board goes
    // in beside the opener at the same z, so the fixture's TearDown also removes a board that a
    // test leaves open.
    MenuScore* open() {
        opener_->setVisible(false);
        MenuScore* board = MenuScore::node(opener_);
        EXPECT_NE(board, nullptr);
        opener_->getParent()->addChild(board, kOpenerZ);
        settle();
        return board;
    }
    // A label the board did not create reads as "(none)", so a missing line differs from an empty
    // one and a null pointer is never followed.
    static std::string text(const engine::TextLabel* label) { return label ? label->getString() : "(none)"; }
};

TEST_F(MenuScoreTest, ShowsTheStoredStatistics) {
    stScoreRecord& r = KDataBase::sharedDataBase()->record;
    r.recBestStage = 23;
    r.recEasyBestStage = 12;
    r.recBestScore = 45600;
    r.recStagesCleared = 90;
    r.recBiggestScore = 1234;
    r.recLongestCombo = 7;
    r.recTuplesMade = 56;
    r.recCombosMade = 78;
    // The average is in hundredths of a point with the fraction dropped: 12345 / 40 = 308.625,
    // times 100 is 30862.5, shown as 30862.
    r.recTotalScore = 12345;
    r.recTotalMove = 40;
    MenuScore* board = open();
    EXPECT_EQ(text(board->bestStageLabel()), "Best Stage = V - 3");
    EXPECT_EQ(text(board->easyLabel()), "( easymode : III - 2 )");
    const struct {
        MenuScore::Figure figure;
        const char* text;
    } figures[] = {
        {MenuScore::HighScore, "High Score = 45600"},
        {MenuScore::StageClearPoint, "Stage Clear Point = 90"},
        {MenuScore::ScoreByOneMove, "Score By One Move = 1234"},
        {MenuScore::LongestCombo, "Longest Combo = 7"},
        {MenuScore::TuplesMade, "Tuples Made = 56"},
        {MenuScore::CombosMade, "Combos Made = 78"},
        {MenuScore::AverageScore, "Average Score/Move = 30862"},
    };
    for (const auto& f : figures) {
        EXPECT_EQ(text(board->figureLabel(f.figure)), f.text);
    }
    ASSERT_TRUE(host_->saveScreenshot("MenuScore_statistics.png"));
}

// Up to level 50 a stage has five levels: 23 gives (23 - 1) / 5 = 4, so V, and remainder 2, so "-
// 3". The later rows count differently: 57 is XVII and 60 is XX, the level less 40, and 62 is "XX
// - 2".
TEST_F(MenuScoreTest, BestStageLinesFollowTheLevelsReached) {
    const struct {
        int normal, easy;
        const char* first;
        const char* easyLine;  // null: the board shows nothing but the first line
    } cases[] = {
        {0, 0, "Never Played!", nullptr},
        {-7, -1, "Never Played!", nullptr},  // a damaged record names no stage
        {23, 0, "Best Stage = V - 3", "( easymode : never played! )"},
        {57, 0, "Best Stage = XVII", "( easymode : never played! )"},
        {60, 0, "Best Stage = XX", "( easymode : never played! )"},
        {62, 50, "Best Stage = XX - 2", "( easymode : X - 5 )"},
        {0, 7, "Best Stage", "( easymode : II - 2 )"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        KDataBase::sharedDataBase()->record = {};
        KDataBase::sharedDataBase()->record.recBestStage = c.normal;
        KDataBase::sharedDataBase()->record.recEasyBestStage = c.easy;
        MenuScore* board = open();
        EXPECT_EQ(text(board->bestStageLabel()), c.first);
        EXPECT_EQ(text(board->easyLabel()), c.easyLine ? c.easyLine : "(none)");
        // The high score stands for the figures here: it must exist exactly when the easy line
        // does, so one level above zero in either mode is enough.
        EXPECT_EQ(board->figureLabel(MenuScore::HighScore) != nullptr, c.easyLine != nullptr);
        board->removeFromParent();
    }
}

// No moves gives 0, 7 points in 3 moves give 233, and INT_MAX in one move stays at INT_MAX
// although a hundred times that does not fit an int.
TEST_F(MenuScoreTest, AverageScorePerMoveNeverDividesByZeroOrOverflows) {
    const struct {
        int score, moves;
        const char* text;
    } cases[] = {
        {500, 0, "Average Score/Move = 0"},
        {7, 3, "Average Score/Move = 233"},
        {INT_MAX, 1, "Average Score/Move = 2147483647"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        KDataBase::sharedDataBase()->record = {};
        KDataBase::sharedDataBase()->record.recBestStage = 1;
        KDataBase::sharedDataBase()->record.recTotalScore = c.score;
        KDataBase::sharedDataBase()->record.recTotalMove = c.moves;
        MenuScore* board = open();
        EXPECT_EQ(text(board->figureLabel(MenuScore::AverageScore)), c.text);
        board->removeFromParent();
    }
}

TEST_F(MenuScoreTest, LeaderboardsKeepsTheBoardOpenAndBackShowsTheOpenerAgain) {
    MenuScore* board = open();
    EXPECT_FALSE(board->leaderboardsButton()->isVisible()) << "no activity hosts the boards here";
    // The tap lands where the hidden button stands and must neither close the board nor show the
    // opener.
    tapNode(board->leaderboardsButton());
    settle();
    EXPECT_EQ(board->getParent(), scene_);
    EXPECT_FALSE(opener_->isVisible());

    tapNode(board->backButton());
    tapNode(board->backButton());  // a second tap during the slide-out changes nothing
    settle();
    EXPECT_TRUE(opener_->isVisible());
    for (engine::Node* child : scene_->getChildren()) {
        EXPECT_EQ(dynamic_cast<MenuScore*>(child), nullptr);
    }
}

}  // namespace
