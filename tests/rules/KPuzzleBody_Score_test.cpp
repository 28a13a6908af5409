/*
 * Checks how a match pass turns lines into mana, lives and messages, how a finished level pays
 * gold and stars, and how spirits are placed and age. The pass tests lay out a board by letters,
 * call MatchAll_Begin, run one IsMatchShape_OneStep and compare the body's counters with the
 * messages drained from g_MsgManager. The remaining tests call the scoring and turn methods
 * directly. Part of the state is global, so g_Data and the message queue must be put back between
 * tests.
 */
#include <gtest/gtest.h>

#include "BodyDriver.h"
#include "state/KGlobalData.h"

namespace {

// Googletest builds a new fixture object for each test, so body starts fresh, but g_Data and
// g_MsgManager outlive it. Only difficulty and gold are saved here; a test that writes other
// fields of g_Data has to clear them itself.
class ScoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedDifficulty = g_Data.difficulty;
        savedGold = g_Data.gold;
        g_Data.difficulty = DIFFICULTY_NORMAL;
    }
    void TearDown() override {
        g_Data.difficulty = savedDifficulty;
        g_Data.gold = savedGold;
        g_MsgManager.Reset();
    }
    int savedDifficulty = 0;
    int savedGold = 0;
    KPuzzleBody_SinglePlay body;
};

// Row 0 holds four Y, a single line. These lists must stay at namespace scope: a copied
// initializer_list still points at the original array, and the Case table below holds such copies.
constexpr std::initializer_list<const char*> kOneLine = {"YYYYM", "GRMYB", "MYBGR", "BGRMY",
                                                         "RMYBG", "YBGRM", "GRMYB"};
// Column 0 holds six Y, rows 0 to 5, which is one vertical line.
constexpr std::initializer_list<const char*> kLineOfSix = {"YBGRM", "YRMYB", "YYBGR", "YGRMY",
                                                           "YMYBG", "YBGRM", "GRMYB"};
constexpr std::initializer_list<const char*> kTwoLines = {"YYYYM", "GRMYB", "MYBGR", "BGRMY",
                                                          "RMYBG", "YBGRM", "YYYYB"};

// The last case fixes the order of the sum. The line gives 1 and the two items add 5 and 1, making
// 7; then the second pass, the multiplier 20 and the double each multiply by 2, so 7 * 2 * 2 * 2 =
// 56. Adding the items after the factors would give 8 + 6 = 14.
TEST_F(ScoreTest, PassMana) {
    struct Case {
        const char* name;
        std::initializer_list<const char*> rows;
        // The pass factor is combo + 1: a line of six is worth 4, and with combo 3 it pays 4 * 4 =
        // 16. The multiplier is in tenths, so 15 means 1.5, while 0 leaves the mana unchanged.
        int combo, bonus, multiplier;
        std::vector<int16_t> effects;
        float mana;
    };
    const Case cases[] = {
        {"line of four", kOneLine, 0, 0, 10, {}, 1.f},
        {"line of six", kLineOfSix, 0, 0, 10, {}, 4.f},
        {"two lines of one colour", kTwoLines, 0, 0, 10, {}, 4.f},
        {"second pass of the move", kOneLine, 1, 0, 10, {}, 2.f},
        {"fourth pass, line of six", kLineOfSix, 3, 0, 10, {}, 16.f},
        {"mana bonus", kOneLine, 0, 2, 10, {}, 3.f},
        {"multiplier 1.5", kOneLine, 0, 0, 15, {}, 1.5f},
        {"multiplier off", kOneLine, 0, 0, 0, {}, 1.f},
        {"double mana", kOneLine, 0, 0, 10, {ITEM_DOUBLE_MANA}, 2.f},
        {"plus five", kOneLine, 0, 0, 10, {ITEM_MANA_PLUS5}, 6.f},
        {"plus one", kOneLine, 0, 0, 10, {ITEM_MANA_PLUS1}, 2.f},
        {"everything", kOneLine, 1, 0, 20, {ITEM_MANA_PLUS5, ITEM_MANA_PLUS1, ITEM_DOUBLE_MANA}, 56.f},
    };
    for (const Case& c : cases) {
        // One body serves all cases, so nothing may carry over: a double left from the case before
        // "plus five" would make its 6 a 12.
        fixture::StartOnBoard(body, c.rows);
        body.board.MatchAll_Begin();
        // Written after MatchAll_Begin, so that the pass sees the values of the case and not what
        // the start of a move puts there.
        body.board.comboCount = static_cast<uint8_t>(c.combo);
        body.board.manaBonus = static_cast<int16_t>(c.bonus);
        body.board.manaMultiplier = static_cast<int16_t>(c.multiplier);
        for (int16_t e : c.effects) {
            body.InsertEffect(e, 1);
        }
        ASSERT_TRUE(body.IsMatchShape_OneStep(body.board)) << c.name;
        EXPECT_FLOAT_EQ(body.mana, c.mana) << c.name;
        EXPECT_FLOAT_EQ(body.board.passMana[0], c.mana) << c.name;
        // body.mana keeps its fraction, but moveMana and the message carry whole points: the 1.5
        // case reports 1.
        EXPECT_EQ(body.board.moveMana, static_cast<int>(c.mana)) << c.name;
        const auto msgs = fixture::Drain();
        ASSERT_FALSE(msgs.empty()) << c.name;
        EXPECT_EQ(msgs[0].id, LogicMsgId::MSG_MANA_INCOME) << c.name;
        EXPECT_EQ(msgs[0].param2, static_cast<uint32_t>(c.mana)) << c.name;
        EXPECT_EQ(msgs[0].param3, 0u) << c.name;
        EXPECT_EQ(fixture::CountId(msgs, LogicMsgId::MSG_COMBO), c.combo > 0 ? 1 : 0) << c.name;
    }
}

// A gathered spirit pays by the lines of its colour, not by its countdown. Both are 4 here, but
// the next test has countdowns of 3 and pays 2 and 1.
TEST_F(ScoreTest, TupleAndSpiritGatheredOnOneOfItsStones) {
    fixture::StartOnBoard(body, kTwoLines);
    fixture::SetSpirit(body.board, 2, 6, 4);
    fixture::SetSpirit(body.board, 2, 3, 4);  // not in a line: stays
    body.InsertEffect(ITEM_DOUBLE_SPIRIT, 1);
    body.board.MatchAll_Begin();
    body.IsMatchShape_OneStep(body.board);
    const auto msgs = fixture::Drain();
    EXPECT_EQ(fixture::Ids(msgs),
              (std::vector<LogicMsgId>{LogicMsgId::MSG_SPIRIT_GATHERED, LogicMsgId::MSG_MANA_INCOME,
                                       LogicMsgId::MSG_TUPLE}));
    EXPECT_EQ((std::vector<uint32_t>{msgs[0].param1, msgs[0].param2, msgs[0].param3}),
              (std::vector<uint32_t>{4, 2, 6}));  // two lines of its colour, doubled
    EXPECT_EQ(msgs[2].param2, 2u);
    EXPECT_EQ(body.life, 24);
    EXPECT_EQ(body.spiritsGathered, 4);
    EXPECT_EQ(body.tuplesTotal, 1);
    EXPECT_EQ(body.linesTotal, 2);
    EXPECT_FALSE(body.board.Cell(2, 6).Has(CELL_SPIRIT));
    EXPECT_TRUE(body.board.Cell(2, 3).Has(CELL_SPIRIT));
}

TEST_F(ScoreTest, APassReportsSpiritsThenManaByColourThenTuplesThenTheCombo) {
    // Two yellow lines (a tuple) and one blue line, in the second pass of a move; a spirit on a stone
    // of each colour.
    fixture::StartOnBoard(body, {"YYYYB", "GRMYB", "MYBGB", "BGRMB", "RMYBG", "YBGRM", "YYYYM"});
    // The blue spirit is placed first, yet the yellow one must be reported first.
    fixture::SetSpirit(body.board, 4, 2, 3);
    fixture::SetSpirit(body.board, 2, 0, 3);
    body.board.MatchAll_Begin();
    body.board.comboCount = 1;
    ASSERT_TRUE(body.IsMatchShape_OneStep(body.board));
    EXPECT_EQ(fixture::Strip(fixture::Drain()),
              (std::vector<fixture::Msg>{{LogicMsgId::MSG_SPIRIT_GATHERED, 2, 2, 0},
                                         {LogicMsgId::MSG_SPIRIT_GATHERED, 1, 4, 2},
                                         {LogicMsgId::MSG_MANA_INCOME, 0, 8, 0},
                                         {LogicMsgId::MSG_MANA_INCOME, 0, 2, 1},
                                         {LogicMsgId::MSG_TUPLE, 0, 2, 0},
                                         {LogicMsgId::MSG_COMBO, 0, 1, 0}}));
    // Two yellow lines give 4 and the blue one gives 1, both doubled by the second pass: 8 + 2 =
    // 10. bestIncome keeps the largest payment for a single colour, not the total of the pass.
    EXPECT_FLOAT_EQ(body.mana, 10.f);
    EXPECT_FLOAT_EQ(body.bestIncome, 8.f);
    EXPECT_EQ(body.board.moveMana, 10);
    EXPECT_EQ(body.life, 23);
    EXPECT_EQ((std::vector<int>{body.linesTotal, body.tuplesTotal, body.combosTotal, body.longestCombo}),
              (std::vector<int>{3, 1, 1, 1}));
    // The count goes up after scoring, so the MSG_COMBO above still carries 1, the value this pass
    // was scored with.
    EXPECT_EQ(body.board.comboCount, 2);
}

// Whole mana counts up to the need of the level, at ten points each: 12.5 counts as 12 and pays
// 120, and at level 3 mana 17 counts as 16. Only a cleared level earns bonuses; at level 10 the
// level bonus is a fifth of the rest, (420 + 420) / 5 = 168.
TEST_F(ScoreTest, Gold) {
    struct Case {
        const char* name;
        int level, moves;
        float mana;
        bool cleared;
        // gold is the sum of the three parts after it, so levelBonus can be negative: in the last
        // case 450000 + 15000 - 405000 = 60000.
        int gold, manaScore, moveBonus, levelBonus, counted;
    };
    const Case cases[] = {
        {"level 10 cleared", 10, 30, 50.f, true, 1008, 420, 420, 168, 42},
        {"level 3 lost", 3, 20, 12.5f, false, 120, 120, 0, 0, 12},
        {"level 3 lost above the need", 3, 20, 17.f, false, 160, 160, 0, 0, 16},
        {"far past the move limit", 10, 60, 42.f, true, 504, 420, 0, 84, 42},
        {"level factor capped", 99, 0, 60000.f, true, 60000, 450000, 15000, -405000, 45000},
    };
    for (const Case& c : cases) {
        body.level = static_cast<int16_t>(c.level);
        body.moves = c.moves;
        body.mana = c.mana;
        const LevelResult r = body._GainGold(c.cleared);
        EXPECT_EQ(r.gold, c.gold) << c.name;
        EXPECT_EQ(r.manaScore, c.manaScore) << c.name;
        EXPECT_EQ(r.moveBonus, c.moveBonus) << c.name;
        EXPECT_EQ(r.levelBonus, c.levelBonus) << c.name;
        EXPECT_EQ(r.mana, c.counted) << c.name;
        EXPECT_EQ(r.moves, c.moves) << c.name;
        EXPECT_EQ(r.moveLimit, body.GetMoveNumForIceStorm()) << c.name;
    }
}

TEST_F(ScoreTest, LevelUpPaysOpensTheStageAndAwardsStars) {
    // Level 5 is the last of its stage, so clearing it also opens the next one.
    fixture::StartOnBoard(body, kOneLine, 5);
    body.mana = 22.f;
    g_Data.gold = 0;
    body.GD__LevelUp();
    EXPECT_EQ(fixture::Ids(fixture::Drain()), (std::vector<LogicMsgId>{LogicMsgId::MSG_LEVEL_UP}));
    EXPECT_EQ(body.actState, ActState::LevelCleared);
    EXPECT_EQ(body.stagePhase, StagePhase::Cleared);
    EXPECT_TRUE(body.stateFlags & BODY_BUSY);
    EXPECT_TRUE(body.stateFlags & BODY_STAGE_OPENED);
    EXPECT_EQ(g_Data.gold, g_Data.resultGold);
    EXPECT_GT(g_Data.gold, 0);

    body.mana = 1.f;
    // The first call left LevelCleared here; without this reset the check below could not show
    // that the second call was ignored.
    body.actState = ActState::WaitInput;
    body.GD__LevelUp();  // below the need: nothing
    EXPECT_EQ(body.actState, ActState::WaitInput);

    // Hard level 55, move limit 600 / 4 = 150.
    struct Stars {
        int moves, stars;
    };
    // A third of the limit is 50: 49 moves earn three stars, 50 earn two, and 100 earn one. The
    // 120 must come last, when three stars are already stored, to show that a worse result does
    // not lower them.
    for (const Stars& s : {Stars{100, 1}, Stars{50, 2}, Stars{49, 3}, Stars{120, 3}}) {
        body.level = 55;
        body.moves = s.moves;
        body.mana = 600.f;
        body.GD__LevelUp();
        EXPECT_EQ(g_Data.stageStars[14], s.stars) << s.moves;  // keeps the best
    }
    // TearDown does not restore these arrays, so later tests would start with the stars and open
    // stages won here.
    g_Data.stageStars[14] = 0;
    g_Data.stageOpen[14] = 0;
    g_Data.stageOpen[1] = 0;
}

TEST_F(ScoreTest, SpiritLivesFiveSwapsAndItemTurnsDoNotCount) {
    fixture::StartOnBoard(body, fixture::kQuietBoard);
    fixture::SetSpirit(body.board, 1, 1, 5);
    body.board.linesThisMove = 0;
    body.stateFlags &= ~BODY_PLAYER_MOVE;
    body.GD__OneMoveOperation();
    EXPECT_EQ(body.board.Cell(1, 1).value, 5);
    body.stateFlags |= BODY_PLAYER_MOVE;
    // A player's swap takes one off the countdown of 5, and the fifth removes the spirit without a
    // message. With linesThisMove at 0 no new spirit appears either.
    for (int turn = 1; turn <= 5; ++turn) {
        body.GD__OneMoveOperation();
        EXPECT_EQ(body.board.Cell(1, 1).Has(CELL_SPIRIT), turn < 5) << turn;
    }
    EXPECT_TRUE(g_MsgManager.IsEmpty());
}

TEST_F(ScoreTest, OneSpiritPerLineOfTheMoveAndATurnWithoutLinesEndsEffectSeven) {
    fixture::StartOnBoard(body, fixture::kQuietBoard);
    body.board.linesThisMove = 3;
    body.InsertEffect(ITEM_MANA_PLUS1, 30000);
    body.GD__OneMoveOperation();
    EXPECT_EQ(fixture::CountId(fixture::Drain(), LogicMsgId::MSG_SPIRIT_CREATED), 3);
    EXPECT_TRUE(body.CheckEffect(ITEM_MANA_PLUS1));

    // The effect was inserted with 30000, yet one turn without lines ends it and clears manaBonus;
    // the turn with lines above left it in place.
    body.board.linesThisMove = 0;
    body.board.manaBonus = 4;
    body.GD__OneMoveOperation();
    EXPECT_FALSE(body.CheckEffect(ITEM_MANA_PLUS1));
    EXPECT_EQ(body.board.manaBonus, 0);
    EXPECT_TRUE(g_MsgManager.IsEmpty());
}

TEST_F(ScoreTest, SpiritPlacementFallsBackToAScanThenToAWeakSpirit) {
    // After srand48(12345) the draws modulo 35 are 16 14 24 7 16 3 5 5 16, then 10 as the start of
    // the scan, then 31. Only the listed cells are free; none of them is drawn.
    struct Case {
        const char* name;
        std::vector<int> free;  // cell indices c + 5r
        int placed;
    };
    // From 10 the scan runs up to 34 and only then down. With 2 and 33 free it takes 33; with 2
    // and 8 free it finds nothing above, turns back and meets 8 before 2.
    const Case cases[] = {
        {"the scan goes forward from the start", {2, 33}, 33},
        {"then backward from the start", {2, 8}, 8},
        {"the start cell itself", {2, 10}, 10},
        {"the last cell", {32}, 32},
    };
    for (const Case& c : cases) {
        // Lower-case letters are frozen stones, so no cell is free until the loop below thaws the
        // listed ones.
        fixture::StartOnBoard(body, {"ybgrm", "grmyb", "mybgr", "bgrmy", "rmybg", "ybgrm", "grmyb"});
        for (int index : c.free) {
            body.board.Cell(index % 5, index / 5).flags &= static_cast<uint16_t>(~CELL_FROZEN);
        }
        body.GD__MakeSpiritToCellByRandom(5);
        const auto msgs = fixture::Drain();
        ASSERT_EQ(msgs.size(), 1u) << c.name;
        EXPECT_EQ((std::vector<uint32_t>{msgs[0].param1, msgs[0].param2, msgs[0].param3}),
                  (std::vector<uint32_t>{5, static_cast<uint32_t>(c.placed % 5),
                                         static_cast<uint32_t>(c.placed / 5)}))
            << c.name;
        // Nine tries and one draw for the start make ten. The next value proves that the scan
        // itself draws nothing, which would shift later random choices.
        EXPECT_EQ(lrand48() % 35, 31) << c.name << ": ten draws, no more";
    }
    std::vector<tagLogicMsg> msgs;

    // Every cell taken: the bottom-most weak spirit (countdown 3 or less) is renewed.
    fixture::StartOnBoard(body, fixture::kQuietBoard);
    for (int r = 0; r < 7; ++r) {
        for (int c = 0; c < 5; ++c) {
            fixture::SetSpirit(body.board, c, r, 5);
        }
    }
    body.board.Cell(3, 2).value = 3;
    body.board.Cell(1, 4).value = 2;
    body.GD__MakeSpiritToCellByRandom(5);
    msgs = fixture::Drain();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ((std::vector<uint32_t>{msgs[0].param2, msgs[0].param3}), (std::vector<uint32_t>{1, 4}));
    EXPECT_EQ(body.board.Cell(1, 4).value, 5);

    // Just above the limit of 3, and the other spirit is back at 5, so no weak one is left to
    // renew.
    body.board.Cell(3, 2).value = 4;
    body.GD__MakeSpiritToCellByRandom(5);
    EXPECT_TRUE(g_MsgManager.IsEmpty());

    // A free cell is offered below, so it is BODY_GENERATING that keeps the call from placing a
    // spirit.
    body.stateFlags |= BODY_GENERATING;
    body.board.Cell(0, 0).flags &= static_cast<uint16_t>(~CELL_SPIRIT);
    body.GD__MakeSpiritToCellByRandom(5);
    EXPECT_TRUE(g_MsgManager.IsEmpty());
}

}  // namespace
