// The body's waits are released at the frame their animations end: the swap after 0.16 s, the crash
// after the 0.35 s burst, the drop after the longest fall. Measured on a real move from the frame a
// message is handled to the frame the body's answer is.
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "../support/PuzzleLayerProbe.h"
#include "StageWorld.h"
#include "engine/render/Animation.h"
#include "rules/stHintArray.h"
#include "screen/MessageTrace.h"

namespace stagetest {
namespace {

struct Seen {
    int frame;
    unsigned id, p1, p2, p3;
};

// Frames needed for an animation of `seconds` stepped at 1/60 s.
int framesFor(float seconds) {
    return static_cast<int>(std::ceil(seconds / kFrame - 1e-3));
}

class ReleaseGates : public StageTest {
protected:
    // Steps `count` frames and records each traced message with the frame it was handled in.
    void record(int count) {
        for (int i = 0; i < count; ++i) {
            frame();
            ++frame_;
            const std::string& text = messageTraceText();
            while (read_ < text.size()) {
                const size_t end = text.find('\n', read_);
                Seen s{frame_, 0, 0, 0, 0};
                if (std::sscanf(text.c_str() + read_, "MSG %u %u %u %u", &s.id, &s.p1, &s.p2, &s.p3) == 4) {
                    seen_.push_back(s);
                }
                read_ = end + 1;
            }
        }
    }
    int firstFrame(LogicMsgId id, int after = 0) const {
        for (const Seen& s : seen_) {
            if (s.id == LogicMsgNumber(id) && s.frame >= after) {
                return s.frame;
            }
        }
        return -1;
    }

    std::vector<Seen> seen_;
    size_t read_ = 0;
    int frame_ = 0;
};

TEST_F(ReleaseGates, SwapCrashAndFallWaitsEndOnTheFrameTheirAnimationsDo) {
    startMessageTrace(StageWorld::shared().dataDir + "/gates.trace");
    startStage(4, 1700002000u);
    read_ = messageTraceText().size();
    stHintArray hints;
    ASSERT_TRUE(pBody->MakeHint(hints));
    tapCell(hints.entries[0].fromCol, hints.entries[0].fromRow);
    tapCell(hints.entries[0].toCol, hints.entries[0].toRow);
    record(240);
    startMessageTrace("");

    const int swapStart = firstFrame(LogicMsgId::MSG_SWAP_START);
    ASSERT_GT(swapStart, 0);
    EXPECT_EQ(firstFrame(LogicMsgId::MSG_SWAP_DONE) - swapStart, framesFor(0.16f));

    const int crashStart = firstFrame(LogicMsgId::MSG_CRASH_START);
    ASSERT_GT(crashStart, 0);
    EXPECT_EQ(firstFrame(LogicMsgId::MSG_CRASH_END, crashStart) - crashStart, framesFor(0.35f));

    const int dropStart = firstFrame(LogicMsgId::MSG_DROP_START, crashStart);
    ASSERT_GT(dropStart, 0);
    static constexpr float kFall[] = {0.f, 0.15f, 0.18f, 0.21f, 0.24f, 0.27f, 0.30f, 0.33f, 0.36f, 0.39f};
    float longest = 0.f;
    for (const Seen& s : seen_) {
        if (s.id == LogicMsgNumber(LogicMsgId::MSG_CELL_FALL) && s.frame == dropStart) {
            const int d = FallToRow(s.p2) - FallFromRow(s.p2);
            longest = std::max(longest, d >= 0 && d <= 9 ? kFall[d] : 0.18f);
        }
    }
    ASSERT_GT(longest, 0.f);
    EXPECT_EQ(firstFrame(LogicMsgId::MSG_DROP_END, dropStart) - dropStart, framesFor(longest));
}

// A crash with nothing to burst (the colour's burst animation is missing) has no fragment that could
// end it: the wait is released in the same frame.
TEST_F(StageTest, ACrashWithoutFragmentsIsReleasedAtOnce) {
    startStage(4, 1700002000u);
    engine::RefPtr<engine::Animation> burst = engine::AnimationCache::shared().animationByName("light_boom");
    engine::AnimationCache::shared().removeAnimationByName("light_boom");
    for (int col = 0; col < 4; ++col) {
        KPuzzleCell& c = pBody->board.Cell(col, 6);
        c.SetColour(0);
        c.flags |= CELL_MATCHED;
    }
    pBody->actState = ActState::Crash;
    pBody->crashTimer = 0.f;
    g_MsgManager.PostLogicMsg(LogicMsgId::MSG_CRASH_START);
    PuzzleLayerProbe::runFrameLoop(*layer());
    engine::AnimationCache::shared().addAnimation(burst, "light_boom");
    EXPECT_EQ(PuzzleLayerProbe::pendingCrashes(*layer()), 0);
    EXPECT_FLOAT_EQ(pBody->crashTimer, kCrashRelease);
}

}  // namespace
}  // namespace stagetest

namespace stagetest {
namespace {

// The pause menu and a spirit gathering both hold the frame, each with a flag of its own: the end of
// the gathering's flight must not run the stage on behind the pause menu.
TEST_F(StageTest, TheEndOfAGatheringLeavesAPausedStagePaused) {
    startStage(4, 1700002000u);
    KPuzzleCell& spirit = pBody->board.Cell(2, 2);
    spirit.flags |= CELL_SPIRIT;
    spirit.value = 2;
    g_MsgManager.PostLogicMsg(LogicMsgId::MSG_SPIRIT_GATHERED, 2, 2, 2);
    g_MsgManager.PostLogicMsg(LogicMsgId::MSG_BOARD_REFRESH);
    PuzzleLayerProbe::runFrameLoop(*layer());
    ASSERT_TRUE(PuzzleLayerProbe::gatherWait(*layer()));
    layer()->holdFrame(true);  // the pause menu opens during the flight
    ASSERT_TRUE(runUntil([] { return !PuzzleLayerProbe::gatherWait(*layer()); }, 5.f));
    frames(30);
    EXPECT_EQ(g_MsgManager.Count(), 1) << "the stage ran on behind the pause menu";
    layer()->holdFrame(false);  // the menu closes
    frame();
    EXPECT_TRUE(g_MsgManager.IsEmpty());
}

}  // namespace
}  // namespace stagetest
