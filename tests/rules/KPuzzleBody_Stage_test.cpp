/*
 * Follows a level from preparing the board out of a seed through starting, clearing or failing,
 * going on or retrying, to saving and loading. Two seeds drive it, one for the stones and one for
 * spiritRandom, and together they make a game repeatable. Some tests step GD__ACT_Match by hand
 * and others play through Screen; results are read from the drained messages, actState and
 * stagePhase. After a cleared or failed level the body waits in that state until it is told to go
 * on.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "BodyDriver.h"
#include "rules/BoardSize.h"
#include "state/KGlobalData.h"

namespace {

using fixture::Screen;

// The queue is emptied at both ends because it is global and these tests compare exact message
// lists, where one leftover message would fail a test that is not at fault.
class StageTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_MsgManager.Reset();
        saved.gold = g_Data.gold;
        saved.difficulty = g_Data.difficulty;
        g_Data.difficulty = DIFFICULTY_NORMAL;
    }
    void TearDown() override {
        g_Data.gold = saved.gold;
        g_Data.difficulty = saved.difficulty;
        g_MsgManager.Reset();
    }
    struct {
        int gold, difficulty;
    } saved{};
    KPuzzleBody_SinglePlay body;
};

TEST_F(StageTest, StageLifeAndLevelInsideTheStage) {
    struct Case {
        int level, life, sub;
    };
    // Life is 20 plus 2 per stage index, up to 30: level 25 has index 4 and gets 28, level 26 gets
    // 30, and level 51 stays there. From level 60 the level inside the stage counts from 0, so 63
    // gives 3.
    const Case cases[] = {{1, 20, 1},  {5, 20, 5},  {6, 22, 1},  {25, 28, 5}, {26, 30, 1},
                          {51, 30, 1}, {59, 30, 4}, {60, 30, 0}, {63, 30, 3}};
    for (const Case& c : cases) {
        body.level = static_cast<int16_t>(c.level);
        EXPECT_EQ(body.GetStageLife(), c.life) << c.level;
        EXPECT_EQ(body.GetSubStage(), c.sub) << c.level;
    }
}

TEST_F(StageTest, PrepareForGameBuildsAQuietBoardWithoutScoring) {
    body.M__Init(kBoardColumns, kBoardRows);
    // Leftovers of an earlier game are planted to show what preparation resets: moves, mana,
    // iceCount and the two named flags change, while the bit 0x2000 must survive.
    body.level = 7;
    body.moves = 9;
    body.mana = 4.f;
    body.iceCount = 2;
    body.stateFlags = BODY_SELECTED | BODY_ICE_STORM | 0x2000;
    body.M__PrepareForGame(1000, 2000);

    const auto msgs = fixture::Drain();
    EXPECT_EQ(fixture::Ids(msgs),
              (std::vector<LogicMsgId>{LogicMsgId::MSG_GENERATE, LogicMsgId::MSG_GENERATE,
                                       LogicMsgId::MSG_BOARD_REFRESH, LogicMsgId::MSG_PREPARE_GAME}));
    EXPECT_EQ(msgs[0].param2, 0u);
    EXPECT_EQ(msgs[1].param2, 1u);
    // Lines that the random fill happens to form must be gone in all four directions before play.
    // The message list above has no income for them, and mana and linesTotal stay at 0 below.
    EXPECT_FALSE(body.Check_Match_XLine(body.board) || body.Check_Match_YLine(body.board) ||
                 body.Check_Match_DLine(body.board) || body.Check_Match_RDLine(body.board));
    for (const std::string& row : fixture::Rows(body.board)) {
        EXPECT_EQ(row.find('.'), std::string::npos);
    }
    EXPECT_EQ(body.stateFlags, BODY_BUSY | 0x2000u);
    EXPECT_EQ(body.stagePhase, StagePhase::Prepared);
    EXPECT_EQ(body.moves, 0);
    EXPECT_EQ(body.mana, 0.f);
    EXPECT_EQ(body.linesTotal, 0);
    EXPECT_EQ(body.iceCount, 1);
    EXPECT_EQ(body.iceStep, 5);
    EXPECT_EQ(body.board.manaMultiplier, 10);
    // The second seed belongs to spiritRandom and is still untouched, so preparing the board draws
    // nothing from it.
    EXPECT_EQ(body.spiritRandom.getSeed(), 2000u);

    body.M__StartGame();
    EXPECT_EQ(fixture::Ids(fixture::Drain()), (std::vector<LogicMsgId>{LogicMsgId::MSG_START_GAME}));
    EXPECT_EQ(body.actState, ActState::WaitInput);
    EXPECT_EQ(body.stagePhase, StagePhase::Playing);
    EXPECT_EQ(body.stateFlags & BODY_BUSY, 0u);
}

TEST_F(StageTest, TheStageSeedAloneFixesTheBoard) {
    // Worked out apart from this code: stones row by row, colour = getInt(0, 100) / 20, then
    // the lines of the first fill crashed and refilled from the top (the first two seeds need that).
    struct Case {
        uint32_t seed;
        std::vector<std::string> rows;
        // Comparing the generator as well catches a draw too many or too few that leaves the board
        // looking right but would change the stones that fall later.
        uint32_t seedAfter;  // the generator after every draw of the preparation
    };
    const Case cases[] = {
        {1335328233u, {"YGGBR", "RYMGB", "BBMBR", "YBGYM", "MRBRB", "BRRMR", "MBBBR"}, 507160967u},
        {1335337326u, {"BGMBY", "RGMMR", "YYYMM", "BBMBY", "YMMBR", "RBRRM", "GMRMR"}, 1637259325u},
        {1335328615u, {"MGBMG", "YYGGR", "MBBMB", "GGRBG", "YGMRR", "BRYRY", "BYMMB"}, 739951023u},
    };
    for (const Case& c : cases) {
        body.M__Init(kBoardColumns, kBoardRows);
        body.M__PrepareForGame(c.seed, 1u);
        EXPECT_EQ(fixture::Rows(body.board), c.rows) << c.seed;
        EXPECT_EQ(body.board.random.getSeed(), c.seedAfter) << c.seed;
        fixture::Drain();
    }
}

// Plays the first hinted swap, up to n moves; returns the board after every move.
std::vector<std::vector<std::string>> PlayHints(KPuzzleBody_SinglePlay& b, uint32_t seedA, uint32_t seedB,
                                                int n) {
    // The order matters: the level is set after M__Init and before the board is prepared, and
    // swaps are possible once M__StartGame has put the body in WaitInput.
    g_MsgManager.Reset();
    b.M__Init(kBoardColumns, kBoardRows);
    b.level = 30;
    b.M__PrepareForGame(seedA, seedB);
    b.StartGame_OnStage();
    b.M__StartGame();
    fixture::Drain();
    Screen screen(b);
    std::vector<std::vector<std::string>> boards;
    // Play stops early when a move leads out of WaitInput, as clearing a level does, or when no
    // hint is found, so the result can be shorter than n moves.
    for (int i = 0; i < n && b.actState == ActState::WaitInput; ++i) {
        stHintArray hints;
        if (!b.MakeHint(hints)) {
            break;
        }
        screen.Swap(hints.entries[0].fromCol, hints.entries[0].fromRow, hints.entries[0].toCol,
                    hints.entries[0].toRow);
        boards.push_back(fixture::Rows(b.board));
        // Spirits are recorded beside the stones, so one move adds two entries.
        boards.push_back(fixture::FlagRows(b.board, CELL_SPIRIT));
    }
    return boards;
}

TEST_F(StageTest, SameSeedsGiveTheSameBoardAndTheSameNewStones) {
    KPuzzleBody_SinglePlay a;
    KPuzzleBody_SinglePlay b;
    const auto first = PlayHints(a, 1335328233u, 77u, 8);
    const auto second = PlayHints(b, 1335328233u, 77u, 8);
    // Two empty results would be equal too; eight entries mean that at least four moves were
    // played.
    ASSERT_GE(first.size(), 8u);
    EXPECT_EQ(first, second);
    // A neighbouring seed must lead to a different game, which also shows that the comparison
    // above can fail.
    EXPECT_NE(PlayHints(b, 1335328234u, 77u, 8), first);
}

TEST_F(StageTest, GameOverSpendsChancesThenEndsTheGame) {
    fixture::StartOnBoard(body, fixture::kQuietBoard, 3);
    body.chances = 3;
    body.mana = 12.5f;
    g_Data.gold = 100;
    struct Step {
        LogicMsgId msg;
        int chances;
        ActState state;
        StagePhase phase;
    };
    const Step steps[] = {{LogicMsgId::MSG_LEVEL_FAIL, 2, ActState::LevelFailed, StagePhase::Failed},
                          {LogicMsgId::MSG_LEVEL_FAIL, 1, ActState::LevelFailed, StagePhase::Failed},
                          {LogicMsgId::MSG_GAME_OVER, 0, ActState::GameOver, StagePhase::GameOver}};
    int gold = 100;
    for (const Step& s : steps) {
        // Taken away first, so that finding the flag afterwards proves that this very call set it.
        body.stateFlags &= ~BODY_BUSY;
        body._GameOver();
        EXPECT_EQ(fixture::Ids(fixture::Drain()), (std::vector<LogicMsgId>{s.msg}));
        EXPECT_EQ(body.chances, s.chances);
        EXPECT_EQ(g_Data.chancesLeft, s.chances);
        EXPECT_EQ(body.actState, s.state);
        EXPECT_EQ(body.stagePhase, s.phase);
        EXPECT_TRUE(body.stateFlags & BODY_BUSY);
        // A failure leaves the mana as it is, so 12.5 pays for 12 points each time and the gold
        // runs 100, 220, 340, 460.
        gold += 120;  // ten gold per whole mana point of a lost level
        EXPECT_EQ(g_Data.gold, gold);
    }
}

TEST_F(StageTest, ClearedLevelWaitsForTheScreenThenStartsTheNextOne) {
    fixture::StartOnBoard(body, {"YYYRM", "GRMYB", "MYBGR", "BGRMY", "RMYBG", "YBGRM", "GRMYB"}, 4);
    body.mana = 18.5f;  // level 4 needs 19; the line gives 1
    Screen screen(body);
    // The swap brings the Y of row 1 up to complete YYYY in row 0. 18.5 + 1 = 19.5 passes the
    // need, so this swap also ends the level.
    const auto msgs = fixture::Ids(screen.Swap(3, 0, 3, 1));
    EXPECT_EQ(msgs.back(), LogicMsgId::MSG_LEVEL_UP);
    // A swap made on a cleared level must not be played, so no turn ends and the state stays.
    EXPECT_EQ(fixture::CountId(screen.Swap(0, 0, 1, 0), LogicMsgId::MSG_TURN_END), 0);
    EXPECT_EQ(body.actState, ActState::LevelCleared);
    EXPECT_EQ(body.stagePhase, StagePhase::Cleared);

    // Going on takes two calls. M__BeginNextLevel raises the level but leaves the body in
    // LevelCleared; after M__StageGo the next run sends MSG_STAGE_ON, goes to Idle and clears both
    // request flags. The low life set here shows that it is refilled to the life of the stage.
    body.life = 3;
    body.M__BeginNextLevel();
    EXPECT_TRUE(screen.Run().empty());
    EXPECT_EQ(body.level, 5);
    EXPECT_EQ(body.stagePhase, StagePhase::Running);
    EXPECT_EQ(body.actState, ActState::LevelCleared);

    body.M__StageGo();
    EXPECT_EQ(fixture::Ids(screen.Run()), (std::vector<LogicMsgId>{LogicMsgId::MSG_STAGE_ON}));
    EXPECT_EQ(body.actState, ActState::Idle);
    EXPECT_EQ(body.life, 20);
    EXPECT_EQ(body.stateFlags & (BODY_STAGE_GO | BODY_NEXT_LEVEL), 0u);
}

TEST_F(StageTest, FailedLevelRestartsOnRetry) {
    fixture::StartOnBoard(body, fixture::kQuietBoard, 12, 0);
    body._GameOver();
    fixture::Drain();
    // A failed level does nothing by itself, and only the step after M__RetryLevel starts it
    // again. Level 12 has stage index 2, so the life goes from 0 to 20 + 2 * 2 = 24.
    body.GD__ACT_Match(0.f);
    EXPECT_TRUE(g_MsgManager.IsEmpty());
    body.M__RetryLevel(77);
    fixture::Drain();  // the new board's MSG_PREPARE_GAME
    body.GD__ACT_Match(0.f);
    EXPECT_EQ(fixture::Ids(fixture::Drain()), (std::vector<LogicMsgId>{LogicMsgId::MSG_STAGE_ON}));
    EXPECT_EQ(body.actState, ActState::Idle);
    EXPECT_EQ(body.life, 24);
    EXPECT_EQ(body.level, 12);
    EXPECT_EQ(body.stateFlags & BODY_RETRY, 0u);
}

TEST_F(StageTest, SaveAndLoadRestoreTheGame) {
    fixture::StartOnBoard(body, fixture::kQuietBoard, 17, 13);
    fixture::SetSpirit(body.board, 2, 4, 3);
    body.board.Cell(1, 1).flags |= CELL_FROZEN;
    body.mana = 12.7f;
    body.bestIncome = 4.9f;
    body.moves = 33;
    body.chances = 2;
    body.iceAccum = 15;
    body.InsertItem(ITEM_PAINT, 2);
    body.InsertItem(ITEM_JUMP_SWAP, 4);
    body.InsertEffect(ITEM_MANA_PLUS1, 30000);
    body.InsertEffect(ITEM_DOUBLE_MANA, 1);
    body.spiritRandom.setSeed(4242);
    body.stateFlags |= 0x20000;
    body.selCol = 3;
    body.selRow = 6;

    stPuzzleBody rec{};
    body.Save(rec);
    // A round trip would still pass if Save and Load both moved a field in the same way, so some
    // fields are also read at fixed byte offsets. memcpy takes them out without needing an aligned
    // pointer.
    const auto* bytes = reinterpret_cast<const uint8_t*>(&rec);
    int16_t life;
    std::memcpy(&life, bytes + 20, 2);
    int32_t mana;
    std::memcpy(&mana, bytes + 44, 4);
    EXPECT_EQ(life, 13);
    EXPECT_EQ(mana, 12);
    EXPECT_EQ(bytes[36], 17);
    EXPECT_EQ(bytes[100 + 4], ITEM_JUMP_SWAP);  // second item slot
    EXPECT_EQ(bytes[116], ITEM_MANA_PLUS1);     // first effect
    EXPECT_EQ(rec.spiritSeed, 4242u);

    KPuzzleBody_SinglePlay back;
    back.M__Init(kBoardColumns, kBoardRows);
    EXPECT_TRUE(back.Load(rec));
    EXPECT_EQ(fixture::Rows(back.board), fixture::Rows(body.board));
    EXPECT_TRUE(back.board.Cell(2, 4).Has(CELL_SPIRIT));
    EXPECT_EQ(back.board.Cell(2, 4).value, 3);
    // The record holds whole points, so 12.7 comes back as 12 and 4.9 as 4.
    EXPECT_FLOAT_EQ(back.mana, 12.f);
    EXPECT_FLOAT_EQ(back.bestIncome, 4.f);
    EXPECT_EQ(back.level, 17);
    EXPECT_EQ(back.life, 13);
    EXPECT_EQ(back.moves, 33);
    EXPECT_EQ(back.chances, 2);
    EXPECT_EQ(back.iceAccum, 15);
    EXPECT_EQ(back.actState, ActState::WaitInput);
    EXPECT_EQ(back.stagePhase, StagePhase::Playing);
    EXPECT_EQ(back.stateFlags, body.stateFlags);
    EXPECT_EQ(back.itemCount, 2);
    EXPECT_EQ(back.itemSlots[1].slotCharges, 4);
    EXPECT_EQ(back.effectCount, 2);
    EXPECT_TRUE(back.CheckEffect(ITEM_MANA_PLUS1));
    EXPECT_EQ((std::vector<int>{back.selCol, back.selRow}), (std::vector<int>{3, 6}));
    // Equal output from both generators means that the loaded game goes on with the same random
    // sequence as the saved one.
    EXPECT_EQ(back.board.random.get(), body.board.random.get());
    EXPECT_EQ(back.spiritRandom.get(), body.spiritRandom.get());
}

TEST_F(StageTest, DamagedSavedGameIsBroughtIntoRange) {
    fixture::StartOnBoard(body, fixture::kQuietBoard, 8);
    stPuzzleBody rec{};
    body.Save(rec);
    // Values out of range are pulled to an edge: level -4 becomes 1, column 40 the last column 4,
    // and row -9 the row 0. Load returns false for such a record but still fills the body.
    rec.level = -4;
    rec.itemCount = 77;
    rec.effectCount = -3;
    rec.swapFromCol = 40;
    rec.swapToRow = -9;
    rec.board.showCount = 999;
    KPuzzleBody_SinglePlay back;
    back.M__Init(kBoardColumns, kBoardRows);
    EXPECT_FALSE(back.Load(rec));
    EXPECT_EQ(back.level, 1);
    EXPECT_EQ(back.itemCount, kItemSlotCount);
    EXPECT_EQ(back.effectCount, 0);
    EXPECT_EQ(back.swapFromCol, 4);
    EXPECT_EQ(back.swapToRow, 0);
    EXPECT_LE(back.board.showCount, kShowListSize);
    // A swap committed from the repaired record stays on the board.
    back.actState = ActState::Swap;
    // With the timer already at kSwapRelease, a step of zero time is enough to commit the swap,
    // which then uses the repaired columns and rows.
    back.swapTimer = kSwapRelease;
    back.GD__ACT_Match(0.f);
    EXPECT_EQ(back.actState, ActState::Match);
}

// A restored game may carry mana far outside int32: saving it again and paying the level out
// saturate instead of overflowing (the sanitizer build turns an overflow into a failure).
TEST_F(StageTest, ExtremeManaSavesAndPaysWithoutOverflow) {
    struct Case {
        float mana;
        int32_t saved;
        int32_t manaScore;
    };
    const int need = KPuzzleBody_SinglePlay::GetNeedManaByLevel(8);
    // 2.2e9 is above INT32_MAX (2147483647), so it is saved as that limit and pays only for the
    // need. -590000000 still fits, but ten times that does not, so the mana must be limited before
    // it is multiplied. The same goes for converting it, since C++ leaves a float outside the
    // range of the integer type undefined.
    for (const Case& c :
         {Case{2.2e9f, INT32_MAX, need * 10}, Case{-5.9e8f, -590000000, 0}, Case{-1e30f, INT32_MIN, 0}}) {
        fixture::StartOnBoard(body, fixture::kQuietBoard, 8);
        body.mana = c.mana;
        stPuzzleBody rec{};
        body.Save(rec);
        EXPECT_EQ(rec.mana, c.saved) << c.mana;
        EXPECT_EQ(body._GainGold(false).manaScore, c.manaScore) << c.mana;
    }
}

}  // namespace
