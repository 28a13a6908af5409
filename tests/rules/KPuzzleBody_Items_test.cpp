/*
 * Exercises the item side of the puzzle body: slots with charges, effects that last a number of
 * turns, and what the items do to the board. An item goes in with InsertItem, doUseItem spends a
 * charge and starts it, and paint and crash then collect points before GD__DoPaint or GD__DoCrash
 * acts on them. What follows runs through the body's state machine, which Screen drives and whose
 * messages Drain takes from the global queue. Tests share g_Data, so the fixture saves and
 * restores what they change.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "BodyDriver.h"
#include "state/KGlobalData.h"

namespace {

using fixture::Screen;
using fixture::ScriptedBody;

// Puts the body under a fixed difficulty, so that expected numbers do not depend on what an
// earlier test left in g_Data.
class ItemsTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved.difficulty = g_Data.difficulty;
        saved.instant = g_Data.instantItem;
        // The copy runs to the end of g_Data.slotItem, so saved.slots must have at least as many
        // elements as that array.
        std::copy(std::begin(g_Data.slotItem), std::end(g_Data.slotItem), saved.slots);
        g_Data.difficulty = DIFFICULTY_NORMAL;
    }
    void TearDown() override {
        g_Data.difficulty = saved.difficulty;
        g_Data.instantItem = saved.instant;
        std::copy(std::begin(saved.slots), std::end(saved.slots), g_Data.slotItem);
        g_MsgManager.Reset();
    }
    struct {
        int difficulty, instant;
        int16_t slots[4];
    } saved{};
    ScriptedBody body;
    // Built from body, so it has to be declared after it: members are constructed in the order of
    // declaration.
    Screen screen{body};
};

TEST_F(ItemsTest, EnteringAStageFillsTheSlotsFromTheChoice) {
    fixture::StartOnBoard(body, fixture::kQuietBoard);
    // Slots are filled without gaps. The -1 and the 42 are skipped, so the third choice lands in
    // slot 1 and slot 2 stays at -1.
    const int16_t choice[4] = {ITEM_WIND_OF_CHANGE, -1, ITEM_JUMP_SWAP, 42};
    std::copy(choice, choice + 4, g_Data.slotItem);
    g_Data.instantItem = 1;  // triple charges
    body.level = 6;
    body.StartGame_EnterStage();
    EXPECT_EQ(body.itemCount, 2);
    // The tripled charges 18 and 12 come from 3 x 6 and 3 x 4.
    EXPECT_EQ((std::vector<int>{body.itemSlots[0].itemId, body.itemSlots[0].slotCharges}),
              (std::vector<int>{ITEM_WIND_OF_CHANGE, 18}));
    EXPECT_EQ((std::vector<int>{body.itemSlots[1].itemId, body.itemSlots[1].slotCharges}),
              (std::vector<int>{ITEM_JUMP_SWAP, 12}));
    EXPECT_EQ(body.itemSlots[2].itemId, -1);
    // The instant choice is used up by entering the stage and will not apply to the next one.
    EXPECT_EQ(g_Data.instantItem, -1);
    EXPECT_EQ(body.life, 22);
    EXPECT_EQ(body.lifeMax, 9999);
}

TEST_F(ItemsTest, SlotsAndEffectLists) {
    fixture::StartOnBoard(body, fixture::kQuietBoard);
    EXPECT_EQ(body.InsertItem(ITEM_PAINT, 2), 0);
    EXPECT_EQ(body.InsertItem(ITEM_PAINT, 1), 0);  // same item: charges grow
    EXPECT_EQ(body.itemCount, 1);
    EXPECT_EQ(body.itemSlots[0].slotCharges, 3);
    // Three more items fill slots 1 to 3, so the next new item is refused with -1.
    for (int16_t id : {ITEM_JUMP_SWAP, ITEM_DOUBLE_MANA, ITEM_NEW_SPIRITS}) {
        EXPECT_EQ(body.InsertItem(id, 2), 0);
    }
    EXPECT_EQ(body.InsertItem(ITEM_CRASH_STONE, 2), -1);
    EXPECT_EQ(body.DeleteItem(ITEM_CRASH_STONE, 1), -1);
    EXPECT_EQ(body.DeleteItem(ITEM_JUMP_SWAP, 1), 0);
    EXPECT_EQ(body.DeleteItem(ITEM_JUMP_SWAP, 1), 0);
    // An emptied slot is marked -1 where it stands and the later ones do not move up: the double
    // mana item is still found in slot 2 below. The effect list behaves differently and closes its
    // gaps.
    EXPECT_EQ(body.itemSlots[1].itemId, -1);
    EXPECT_EQ(body.itemCount, 3);

    EXPECT_EQ(body.DisableItem(ITEM_DOUBLE_MANA), 0);
    EXPECT_EQ(body.itemSlots[2].slotEnabled, 0);
    EXPECT_EQ(body.DisableItem(ITEM_JUMP_SWAP), -1);
    body.GD__ACT_Match(0.f);  // waiting for input enables every slot again
    EXPECT_EQ(body.itemSlots[2].slotEnabled, 1);

    // Ids 0 to 9 get 1, 2, 3, 1, 2, 3, 1, 2, 3, 1 turns.
    for (int16_t id = 0; id < 10; ++id) {
        EXPECT_EQ(body.InsertEffect(id, static_cast<int16_t>(id % 3 + 1)), 0);
    }
    EXPECT_EQ(body.InsertEffect(3, 2), 0);  // existing entry: turns added
    EXPECT_EQ(body.effectCount, 10);
    EXPECT_EQ(body.DeleteEffect(42, 1), -1);
    EXPECT_EQ(body.DeleteEffect(0, 1), 0);  // one turn: removed, the rest move up
    EXPECT_EQ(body.effects[0].effectId, 1);
    body._TurnEffect();
    // Turns were 2,3,3(+2 for id 3 -> 3),... ; after one turn only those above 1 remain, in order.
    std::vector<int> left;
    for (int i = 0; i < body.effectCount; ++i) {
        left.push_back(body.effects[i].effectId);
    }
    // Id 0 was deleted and ids 6 and 9 had one turn left, so they drop out. Id 3 also began with
    // one turn but was raised to 3, and survives with 2.
    EXPECT_EQ(left, (std::vector<int>{1, 2, 3, 4, 5, 7, 8}));
    EXPECT_EQ(body.InsertEffect(ITEM_MANA_PLUS1, 30000), 0);
    // The sum of 60000 does not fit a signed 16-bit count, whose limit is 32767; a wrapped,
    // negative count could make the effect look expired.
    EXPECT_EQ(body.InsertEffect(ITEM_MANA_PLUS1, 30000), 0);
    EXPECT_TRUE(body.CheckEffect(ITEM_MANA_PLUS1));  // turns saturate instead of wrapping
}

// Paint, crash and jump swap exclude one another, and the answer names the active effect that
// stands in the way. Double mana is blocked by itself but not by paint. The case's slot number
// follows the order of insertion: 0 paint, 1 crash, 2 jump swap, 3 double mana.
TEST_F(ItemsTest, TryUseItemAnswers) {
    fixture::StartOnBoard(body, fixture::kQuietBoard);
    for (int16_t id : {ITEM_PAINT, ITEM_CRASH_STONE, ITEM_JUMP_SWAP, ITEM_DOUBLE_MANA}) {
        body.InsertItem(id, 2);
    }
    struct Case {
        const char* name;
        std::vector<int16_t> effects;
        int slot;
        int code;
    };
    const Case cases[] = {
        {"paint free", {}, 0, ITEM_USABLE},
        {"paint while painting", {ITEM_PAINT}, 0, ITEM_ALREADY_ACTIVE},
        {"paint while crashing", {ITEM_CRASH_STONE}, 0, ITEM_BLOCKED_BY_CRASH},
        {"paint while jumping", {ITEM_JUMP_SWAP}, 0, ITEM_BLOCKED_BY_JUMP},
        {"crash while painting", {ITEM_PAINT}, 1, ITEM_BLOCKED_BY_PAINT},
        {"crash while crashing", {ITEM_CRASH_STONE}, 1, ITEM_ALREADY_ACTIVE},
        {"crash while jumping", {ITEM_JUMP_SWAP}, 1, ITEM_BLOCKED_BY_JUMP},
        {"jump while painting", {ITEM_PAINT}, 2, ITEM_BLOCKED_BY_PAINT},
        {"jump while crashing", {ITEM_CRASH_STONE}, 2, ITEM_BLOCKED_BY_CRASH},
        {"jump while jumping", {ITEM_JUMP_SWAP}, 2, ITEM_ALREADY_ACTIVE},
        {"double mana twice", {ITEM_DOUBLE_MANA}, 3, ITEM_ALREADY_ACTIVE},
        {"double mana while painting", {ITEM_PAINT}, 3, ITEM_USABLE},
        {"slot out of range", {}, 4, ITEM_NO_SLOT},
        {"negative slot", {}, -1, ITEM_NO_SLOT},
    };
    for (const Case& c : cases) {
        // Setting the count to zero empties the effect list, so no case inherits the effects of
        // the one before.
        body.effectCount = 0;
        for (int16_t e : c.effects) {
            body.InsertEffect(e, 1);
        }
        EXPECT_EQ(body.tryUseItem(c.slot), c.code) << c.name;
    }
    body.effectCount = 0;
    // Both charges go, which empties slot 0, and an empty slot gets the same answer as an index
    // out of range.
    body.DeleteItem(ITEM_PAINT, 2);
    EXPECT_EQ(body.tryUseItem(0), ITEM_NO_SLOT);
    body.stateFlags |= BODY_BUSY;
    // Slot 1 still holds a charged item and no effect is active, so the busy flag alone causes the
    // refusal.
    EXPECT_EQ(body.tryUseItem(1), ITEM_BUSY);
}

TEST_F(ItemsTest, JumpSwapReachesTwoCellsForOneTurn) {
    fixture::StartOnBoard(body, fixture::kQuietBoard);
    body.InsertItem(ITEM_JUMP_SWAP, 1);
    body.doUseItem(0);
    EXPECT_EQ(fixture::Ids(fixture::Drain()), (std::vector<LogicMsgId>{LogicMsgId::MSG_ITEM_USED}));
    // The single charge is spent on use and the slot is freed at once, while the effect stays
    // active for the coming swap.
    EXPECT_EQ(body.itemCount, 0);
    const auto msgs = fixture::Ids(screen.Swap(0, 0, 2, 2));
    // The first two messages are the selection and the deselection, so index 2 shows that the swap
    // was accepted over a distance of two cells.
    EXPECT_EQ(msgs[2], LogicMsgId::MSG_SWAP_START);
    EXPECT_EQ(fixture::Rows(body.board)[0], "BBGRM");
    EXPECT_FALSE(body.CheckEffect(ITEM_JUMP_SWAP));
    body.doUseItem(0);  // exhausted slot: nothing
    EXPECT_TRUE(g_MsgManager.IsEmpty());
}

TEST_F(ItemsTest, PaintingAPathOfThree) {
    // (0,0) colour 0, (1,1) colour 3, (2,2) colour 2: the two become colour 0.
    fixture::StartOnBoard(body, {"YBGRM", "GRMYB", "MYBGR", "BGRMY", "RMYBG", "YBGRM", "GRMYB"});
    body.InsertItem(ITEM_PAINT, 2);
    body.doUseItem(0);
    fixture::Drain();
    // The return value is the number of points now on the path, so a refused touch shows as an
    // unchanged number. The first point also sets the paint colour.
    EXPECT_EQ(body.CTRL_PaintPoint(0, 0), 1);
    EXPECT_EQ(body.paintColour, 0);
    EXPECT_EQ(body.CTRL_PaintPoint(1, 1), 2);
    EXPECT_EQ(body.CTRL_PaintPoint(3, 1), 2);  // two cells from the last point: refused
    EXPECT_EQ(body.CTRL_PaintPoint(0, 0), 2);  // an earlier point: nothing
    EXPECT_EQ(body.CTRL_PaintPoint(1, 1), 1);  // the last point: taken back
    EXPECT_EQ(body.CTRL_PaintPoint(1, 1), 2);
    EXPECT_EQ(body.CTRL_PaintPoint(2, 2), 3);
    body.GD__DoPaint();
    const auto msgs = fixture::Drain();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].id, LogicMsgId::MSG_BOARD_REFRESH);
    EXPECT_EQ(static_cast<RefreshCause>(msgs[0].param1), RefreshCause::Paint);
    EXPECT_EQ(fixture::Rows(body.board)[1][1], 'Y');
    EXPECT_EQ(fixture::Rows(body.board)[2][2], 'Y');
    // The colour is held in the flag bits as well, and painting must change those together with
    // the letter that Rows shows.
    EXPECT_EQ(body.board.Cell(2, 2).flags & CELL_COLOR_MASK, CELL_COLOR0);
    EXPECT_FALSE(body.CheckEffect(ITEM_PAINT));
    EXPECT_EQ(body.actState, ActState::ItemTurn);

    // The item turn waits for the screen's paint animation, scores like any turn and is no move.
    fixture::SetSpirit(body.board, 4, 6, 2);
    // With the timer at zero the body stays in the item turn however often it is called; writing
    // the release value stands for the end of the animation.
    body.swapTimer = 0.f;
    body.GD__ACT_Match(0.f);
    EXPECT_EQ(body.actState, ActState::ItemTurn);
    body.swapTimer = kSwapRelease;
    // The painted diagonal has three Y stones and (3,3) is M, so no line forms and the turn ends
    // without a crash.
    const auto turn = fixture::Ids(screen.Run());
    EXPECT_EQ(turn.back(), LogicMsgId::MSG_TURN_END);
    EXPECT_EQ(body.moves, 0);
    EXPECT_EQ(body.life, 20);
    // The spirit keeps its value of 2, since an item turn is not counted as a move.
    EXPECT_EQ(body.board.Cell(4, 6).value, 2);
}

TEST_F(ItemsTest, PickListIsFullAtFive) {
    fixture::StartOnBoard(body, fixture::kQuietBoard);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(body.CTRL_CrashPoint(static_cast<int16_t>(i), static_cast<int16_t>(i)), i + 1);
    }
    // The sixth point is answered with 100, which cannot be mistaken for a point count, and the
    // list keeps its five entries.
    EXPECT_EQ(body.CTRL_CrashPoint(0, 6), 100);
    EXPECT_EQ(body.pointCount, 5);
}

TEST_F(ItemsTest, CrashingAStoneRemovesItsSpiritWithoutLife) {
    fixture::StartOnBoard(body, fixture::kQuietBoard);
    fixture::SetSpirit(body.board, 2, 6, 3);
    body.InsertItem(ITEM_CRASH_STONE, 1);
    body.doUseItem(0);
    EXPECT_EQ(body.CTRL_CrashPoint(2, 6), 1);
    body.GD__DoCrash();
    // One stone is crashed, so the drop asks for one new colour. It has to be scripted before Run,
    // because the drop happens there.
    body.nextColours = {0};
    auto msgs = fixture::Drain();
    EXPECT_EQ(static_cast<RefreshCause>(msgs.back().param1), RefreshCause::Crash);
    EXPECT_EQ(body.actState, ActState::ItemCrash);
    const auto turn = fixture::Ids(screen.Run());
    const std::vector<LogicMsgId> start(turn.begin(), turn.begin() + 3);
    EXPECT_EQ(start, (std::vector<LogicMsgId>{LogicMsgId::MSG_CRASH_START, LogicMsgId::MSG_CRASH_END,
                                              LogicMsgId::MSG_DROP_START}));
    // A spirit crashed by the item is removed without being gathered, so neither the life nor the
    // gathered count goes up.
    EXPECT_EQ(std::count(turn.begin(), turn.end(), LogicMsgId::MSG_SPIRIT_GATHERED), 0);
    EXPECT_EQ(body.life, 20);
    EXPECT_EQ(body.spiritsGathered, 0);
    // The stones above move down one row, so this cell now holds the plain stone that stood at
    // (2,5).
    EXPECT_FALSE(body.board.Cell(2, 6).Has(CELL_SPIRIT));
    EXPECT_EQ(fixture::Rows(body.board)[0][2], 'Y');  // the new stone on top of the column
    EXPECT_EQ(turn.back(), LogicMsgId::MSG_TURN_END);
    EXPECT_FALSE(body.CheckEffect(ITEM_CRASH_STONE));
}

TEST_F(ItemsTest, ManaPlusOneLastsUntilATurnWithoutLines) {
    fixture::StartOnBoard(body, {"YYYRM", "GRMYB", "MYBGR", "BGRMY", "RMYBG", "YBGRM", "GRMYB"});
    body.InsertItem(ITEM_MANA_PLUS1, 3);
    body.doUseItem(0);
    // The new stones make the top row MYMYM, which is no line, so the turn stops after one pass
    // and the mana stays at 2.
    body.nextColours = {4, 0, 4, 0};
    screen.Swap(3, 0, 3, 1);  // one line: base 1 + 1
    EXPECT_FLOAT_EQ(body.mana, 2.f);
    EXPECT_TRUE(body.CheckEffect(ITEM_MANA_PLUS1));
    screen.Swap(4, 6, 3, 6);  // no line: the effect ends
    EXPECT_FALSE(body.CheckEffect(ITEM_MANA_PLUS1));
}

// Both items work at once inside doUseItem, without a swap or an animation, so Drain finds all
// their messages without running the screen.
TEST_F(ItemsTest, InstantSpiritItems) {
    fixture::StartOnBoard(body, fixture::kQuietBoard);
    body.InsertItem(ITEM_NEW_SPIRITS, 5);
    body.InsertItem(ITEM_GATHER_SPIRITS, 3);
    body.InsertEffect(ITEM_DOUBLE_MANA, 1);
    body.doUseItem(0);
    auto msgs = fixture::Ids(fixture::Drain());
    EXPECT_EQ(msgs, (std::vector<LogicMsgId>{LogicMsgId::MSG_ITEM_USED, LogicMsgId::MSG_SPIRIT_CREATED,
                                             LogicMsgId::MSG_SPIRIT_CREATED, LogicMsgId::MSG_BOARD_REFRESH,
                                             LogicMsgId::MSG_TURN_END}));
    // The message list has no effect turn in it. Had the effects aged, this one would be gone,
    // because it was inserted with one turn.
    EXPECT_TRUE(body.CheckEffect(ITEM_DOUBLE_MANA));  // no effect aged
    // The used slot still has charges but is disabled until the body waits for input again.
    EXPECT_EQ(body.itemSlots[0].slotEnabled, 0);

    body.doUseItem(1);
    const auto gathered = fixture::Drain();
    EXPECT_EQ(fixture::CountId(gathered, LogicMsgId::MSG_SPIRIT_GATHERED), 2);
    for (const auto& m : gathered) {
        if (m.id == LogicMsgId::MSG_SPIRIT_GATHERED) {
            EXPECT_EQ(m.param1, 1u);
        }
    }
    // Two spirits with one life each raise the life from 20 to 22.
    EXPECT_EQ(body.life, 22);
    EXPECT_EQ(body.spiritsGathered, 2);
}

TEST_F(ItemsTest, WindOfChangeShufflesWholeStonesAndIsNoMove) {
    fixture::StartOnBoard(body, fixture::kQuietBoard);
    fixture::SetSpirit(body.board, 0, 0, 4);
    body.board.Cell(1, 0).flags |= CELL_FROZEN;
    // Collects flags, colour and value of each cell as one record and sorts them, so two boards
    // compare equal if the same whole stones are there in whatever order. A shuffle that split a
    // stone's fields would change the list.
    auto records = [&] {
        std::vector<std::vector<int>> all;
        for (int r = 0; r < 7; ++r) {
            for (int c = 0; c < 5; ++c) {
                const KPuzzleCell& cell = body.board.Cell(c, r);
                all.push_back({cell.flags, cell.colour, cell.value});
            }
        }
        std::sort(all.begin(), all.end());
        return all;
    };
    // Each record carries its row-major index in value2, so the order it lands in shows.
    for (int i = 0; i < 35; ++i) {
        body.board.Cell(i % 5, i / 5).value2 = static_cast<uint8_t>(i);
    }
    const auto before = records();
    body.InsertItem(ITEM_WIND_OF_CHANGE, 6);
    body.doUseItem(0);
    EXPECT_EQ(fixture::Ids(fixture::Drain()),
              (std::vector<LogicMsgId>{LogicMsgId::MSG_ITEM_USED, LogicMsgId::MSG_WIND_OF_CHANGE}));
    EXPECT_EQ(records(), before);
    // From srand48(12345): entry k of the new order is the record drawn with lrand48() mod (35 - k),
    // whose place in the list is taken by the last record still in it; 35 draws in all.
    std::vector<int> order;
    for (int i = 0; i < 35; ++i) {
        order.push_back(body.board.Cell(i % 5, i / 5).value2);
    }
    // The first draw is 16, so record 16 comes first and record 34 takes its place in the list.
    // Changing the order or number of draws changes this whole sequence.
    EXPECT_EQ(order, (std::vector<int>{16, 21, 25, 33, 2,  23, 24, 19, 5, 10, 11, 8,  4, 34, 14, 20, 18, 26,
                                       32, 9,  6,  22, 17, 31, 0,  13, 1, 29, 28, 27, 3, 15, 7,  30, 12}));
    // The next draw shows that the shuffle took exactly 35 numbers; one more or fewer would shift
    // the random values used after it.
    EXPECT_EQ(lrand48() % 35, 25);
    EXPECT_EQ(body.actState, ActState::ItemTurn);
    EXPECT_TRUE(body.stateFlags & BODY_BUSY);

    // Nothing animates the shuffle here, so the test releases the wait itself before letting the
    // turn run out.
    body.swapTimer = kSwapRelease;
    screen.Run();
    EXPECT_EQ(body.moves, 0);
    EXPECT_EQ(body.stateFlags & BODY_PLAYER_MOVE, 0u);
    EXPECT_EQ(body.actState, ActState::WaitInput);
}

}  // namespace
