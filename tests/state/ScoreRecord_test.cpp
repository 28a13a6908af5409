/*
 * Merges level results into the game-wide record and checks the sums, the best values and what
 * reaches the settings. The merge goes by the difficulty in the global g_Data and changes the
 * KDataBase singleton, so tests prepare these before calling addNewRecord. The last test needs
 * neither and checks how a level number becomes a leaderboard code.
 */
#include <gtest/gtest.h>

#include "PersistFixture.h"
#include "state/KDataBase.h"

namespace {

class ScoreRecord : public PersistFixture {
protected:
    // The singleton outlives a test, so without this reset the totals of one test would add to the
    // next.
    void SetUp() override {
        PersistFixture::SetUp();
        db().record = stScoreRecord{};
    }
    static KDataBase& db() { return *KDataBase::sharedDataBase(); }
};

TEST_F(ScoreRecord, FirstStartReadsZerosAndAMergeStoresTheRecord) {
    stScoreRecord r;
    // A value other than zero shows that loading overwrites the field even when nothing is stored.
    r.recTotalScore = 99;
    MyData_LoadRecord(r);
    EXPECT_EQ(r, stScoreRecord{});
    EXPECT_EQ(g_Data.recordVersion, 0);

    stScoreRecord level;
    level.recTotalScore = 37;
    level.recTotalMove = 12;
    level.recLongestCombo = 4;
    db().addNewRecord(level);
    RestartSettings();
    EXPECT_TRUE(engine::SettingsStore::shared().getBool("bScoreRecord"));
    EXPECT_EQ(engine::SettingsStore::shared().getInt("VersionForRecord"), 28);
    EXPECT_EQ(engine::SettingsStore::shared().getInt("_TotalScore"), 37);
    EXPECT_EQ(engine::SettingsStore::shared().getInt("_TotalMove"), 12);

    // Empties the copy in memory, so the values checked below can only come from the settings.
    db().record = stScoreRecord{};
    db().LoadRecord();
    EXPECT_EQ(db().record.recTotalScore, 37);
    EXPECT_EQ(db().record.recTotalMove, 12);
    EXPECT_EQ(db().record.recLongestCombo, 4);
    EXPECT_EQ(g_Data.recordVersion, 28);
}

TEST_F(ScoreRecord, StoredFieldsAreIgnoredWithoutTheRecordFlag) {
    engine::SettingsStore::shared().setInt("_TotalScore", 55);
    stScoreRecord r;
    MyData_LoadRecord(r);
    EXPECT_EQ(r.recTotalScore, 0);
}

TEST_F(ScoreRecord, MergeInNormalPlay) {
    g_Data.difficulty = DIFFICULTY_NORMAL;
    db().record.recBestScore = 500;
    db().record.recBiggestScore = 80;
    db().record.recTuplesMade = 3;
    db().record.recStagesCleared = 10;
    stScoreRecord n;
    n.recBestStage = 23;
    n.recLongestCombo = 6;
    n.recBiggestScore = 70;
    n.recTuplesMade = 2;
    n.recCombosMade = 5;
    n.recStagesCleared = 5;
    n.recBestScore = 400;
    // Best values keep the larger side, so 500 stays against 400, while counts add up: 3 and 2
    // tuples give 5.
    db().addNewRecord(n);
    const stScoreRecord& k = db().record;
    EXPECT_EQ(k.recBestStage, 23);
    EXPECT_EQ(k.recLongestCombo, 6);
    EXPECT_EQ(k.recBiggestScore, 80);
    EXPECT_EQ(k.recTuplesMade, 5);
    EXPECT_EQ(k.recCombosMade, 5);
    EXPECT_EQ(k.recStagesCleared, 20);  // twice the stage points in normal play
    EXPECT_EQ(k.recBestScore, 500);
    EXPECT_EQ(k.recRankPoints, 0);
}

TEST_F(ScoreRecord, RankPoints) {
    g_Data.difficulty = DIFFICULTY_NORMAL;
    stScoreRecord cleared50;
    cleared50.recRankPoints = 1;
    db().addNewRecord(cleared50);
    db().addNewRecord(cleared50);
    EXPECT_EQ(db().record.recRankPoints, 2);

    // Back to 0 for the other way to earn a point, a best stage past 50. Merging the same stage 53
    // again earns nothing more, whereas the explicit point above counts on both merges.
    db().record.recRankPoints = 0;
    stScoreRecord beyond50;
    beyond50.recBestStage = 53;
    db().addNewRecord(beyond50);
    EXPECT_EQ(db().record.recRankPoints, 1);
    db().addNewRecord(beyond50);
    EXPECT_EQ(db().record.recRankPoints, 1);
}

TEST_F(ScoreRecord, MergeInEasyPlay) {
    g_Data.difficulty = DIFFICULTY_EASY;
    db().record.recStagesCleared = 4;
    stScoreRecord n;
    n.recEasyBestStage = 12;
    n.recStagesCleared = 3;
    n.recBestStage = 60;  // not consulted in easy
    n.recRankPoints = 1;
    // Easy play counts the stages once, 4 + 3 = 7, and drops the rank point that n carries.
    db().addNewRecord(n);
    EXPECT_EQ(db().record.recEasyBestStage, 12);
    EXPECT_EQ(db().record.recStagesCleared, 7);
    EXPECT_EQ(db().record.recBestStage, 0);
    EXPECT_EQ(db().record.recRankPoints, 0);
    // g_Data is global, so the easy setting would otherwise outlast this test.
    g_Data.difficulty = DIFFICULTY_NORMAL;
}

TEST_F(ScoreRecord, LargeTotalsLoseAQuarterBeforeTheNextLevelIsAdded) {
    struct Case {
        int32_t score, move, scoreAfter, moveAfter;
    };
    // Either total above a million makes both lose a quarter; a million itself is not above it.
    const Case cases[] = {
        {1000004, 400, 750003 + 10, 300 + 3},
        {400, 1000001, 300 + 10, 750001 + 3},
        {1000000, 1000000, 1000000 + 10, 1000000 + 3},
        {999, 7, 999 + 10, 7 + 3},
    };
    stScoreRecord n;
    n.recTotalScore = 10;
    n.recTotalMove = 3;
    for (const Case& c : cases) {
        db().record.recTotalScore = c.score;
        db().record.recTotalMove = c.move;
        // The old totals shrink first, so n is added whole. The quarter is rounded down before it
        // is subtracted: 1000001 / 4 gives 250000 and leaves 750001, where taking three quarters
        // and rounding down would give 750000.
        db().addNewRecord(n);
        EXPECT_EQ(db().record.recTotalScore, c.scoreAfter) << c.score << " " << c.move;
        EXPECT_EQ(db().record.recTotalMove, c.moveAfter) << c.score << " " << c.move;
    }

    // Totals saturate instead of wrapping around.
    db().record.recTuplesMade = INT32_MAX - 1;
    n.recTuplesMade = 5;
    db().addNewRecord(n);
    EXPECT_EQ(db().record.recTuplesMade, INT32_MAX);
}

TEST(LeaderboardStageCode, StageAndLevelDigits) {
    // Up to level 50 the code is the group of five followed by the place in it: level 23 is third
    // in group 5, so 53. Beyond that it is 100 plus ten per level past 50, so 55 gives 150. Easy
    // play stops at 110, and the largest level saturates.
    const std::tuple<int, bool, int> cases[] = {
        {1, false, 11},   {5, false, 15},
        {6, false, 21},   {7, false, 22},
        {23, false, 53},  {50, false, 105},
        {51, false, 110}, {55, false, 150},
        {60, false, 200}, {12, true, 32},
        {50, true, 105},  {51, true, 110},
        {75, true, 110},  {INT32_MAX, false, INT32_MAX},
    };
    for (const auto& [level, easy, code] : cases) {
        EXPECT_EQ(LeaderboardStageCode(level, easy), code) << level << (easy ? " easy" : "");
    }
}

}  // namespace
