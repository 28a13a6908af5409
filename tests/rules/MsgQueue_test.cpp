/*
 * Drives the logic message queue through its public counters and arrays, with no board or screen.
 * A post takes an entry from a 2048-entry pool and links it into a ring; a pop copies the message
 * out and gives the entry back. The tests watch both sides, since an entry lost on either path
 * would show in freeCount.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "rules/KMsgSystem_Manager.h"

namespace {

class MsgQueueTest : public ::testing::Test {
protected:
    void SetUp() override { q.Init(); }
    KMsgSystem_Manager q;
};

TEST_F(MsgQueueTest, PostsUsePoolEntriesFromZeroUpAndPopInOrder) {
    q.PostLogicMsg(LogicMsgId::MSG_SELECT_RUNE, 0, 3, 4);
    q.PostLogicMsg(LogicMsgId::MSG_CELL_FALL, 2, PackFall(4, -1, 4, 2));
    EXPECT_EQ(q.ring[0], &q.pool[0]);
    EXPECT_EQ(q.ring[1], &q.pool[1]);
    EXPECT_EQ(q.Count(), 2);

    tagLogicMsg m;
    ASSERT_TRUE(q.PopLogicMsg(m));
    EXPECT_EQ(fixture::Strip({m})[0], (fixture::Msg{LogicMsgId::MSG_SELECT_RUNE, 0, 3, 4}));
    ASSERT_TRUE(q.PopLogicMsg(m));
    // One byte per value, lowest first: from column 4, from row -1 stored as FF, to column 4, to
    // row 2.
    EXPECT_EQ(m.param2, 0x0204FF04u);
    EXPECT_EQ(FallFromRow(m.param2), -1);
    EXPECT_EQ(FallToRow(m.param2), 2);
    EXPECT_FALSE(q.PopLogicMsg(m));
    EXPECT_EQ(q.freeCount, 2048);

    // After a reset the free stack starts again at entry 0.
    q.PostLogicMsg(LogicMsgId::MSG_DESELECT);
    q.Reset();
    EXPECT_TRUE(q.IsEmpty());
    q.PostLogicMsg(LogicMsgId::MSG_DESELECT);
    EXPECT_EQ(q.ring[0], &q.pool[0]);
}

TEST_F(MsgQueueTest, FullRingDropsTheMessageAndKeepsItsEntryFree) {
    for (int i = 0; i < 2047; ++i) {
        q.PostLogicMsg(LogicMsgId::MSG_MATCH_CHECK, 0, static_cast<uint32_t>(i));
    }
    EXPECT_EQ(q.Count(), 2047);
    EXPECT_EQ(q.freeCount, 1);
    q.PostLogicMsg(LogicMsgId::MSG_GAME_OVER);
    EXPECT_EQ(q.Count(), 2047);
    EXPECT_EQ(q.freeCount, 1);

    tagLogicMsg m;
    ASSERT_TRUE(q.PopLogicMsg(m));
    EXPECT_EQ(m.param2, 0u);
    q.PostLogicMsg(LogicMsgId::MSG_GAME_OVER);
    EXPECT_EQ(q.Count(), 2047);
    int seen = 0;
    // The 2046 older messages come out first, then the late MSG_GAME_OVER. The failing pop that
    // ends the loop leaves m alone, so m still holds the last message.
    while (q.PopLogicMsg(m)) {
        ++seen;
    }
    EXPECT_EQ(seen, 2047);
    EXPECT_EQ(m.id, LogicMsgId::MSG_GAME_OVER);
    EXPECT_EQ(q.freeCount, 2048);
}

TEST_F(MsgQueueTest, InitAgainDrainsUpToTheEndMarker) {
    q.PostLogicMsg(LogicMsgId::MSG_SELECT_RUNE);
    q.PostLogicMsg(LogicMsgId::MSG_NONE);
    q.PostLogicMsg(LogicMsgId::MSG_DESELECT);
    // Drains MSG_SELECT_RUNE and the MSG_NONE marker itself, then stops, so the message behind the
    // marker survives.
    q.Init();
    EXPECT_EQ(q.Count(), 1);
    tagLogicMsg m;
    ASSERT_TRUE(q.PopLogicMsg(m));
    EXPECT_EQ(m.id, LogicMsgId::MSG_DESELECT);
    EXPECT_EQ(q.freeCount, 2048);
}

TEST(MsgQueue, UninitialisedQueueDropsPostsAndResetAllocates) {
    KMsgSystem_Manager q;
    q.PostLogicMsg(LogicMsgId::MSG_SELECT_RUNE);
    tagLogicMsg m;
    EXPECT_FALSE(q.PopLogicMsg(m));
    EXPECT_EQ(q.Count(), 0);
    q.Reset();
    q.PostLogicMsg(LogicMsgId::MSG_SELECT_RUNE);
    EXPECT_TRUE(q.PopLogicMsg(m));
}

}  // namespace
