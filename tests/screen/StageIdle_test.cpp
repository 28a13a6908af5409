// A stage waiting for the player's move has nothing due, so the window host may sleep through the
// wait and then step the time it slept in one tick: the game must come out of that tick as it
// would have come out of the frames of that time, and a move played afterwards must go the same.
#include <cstring>
#include <string>

#include "StageWorld.h"
#include "rules/stHintArray.h"
#include "screen/MessageTrace.h"

namespace stagetest {
namespace {

using engine::Director;
using engine::Scheduler;

constexpr uint32_t kClock = 1700000000u;
constexpr float kWaitSeconds = 20.f;

bool nothingDue() {
    return Director::shared().timeUntilDue() == Scheduler::kNever;
}

struct Outcome {
    std::string trace;
    stPuzzleBody body{};
};

class StageIdle : public StageTest {
protected:
    // A stage of level 2 run to its wait, the wait passed by frames or in one tick, then the
    // hinted move played and run to the next wait.
    void play(bool sleep, Outcome& out) {
        startMessageTrace(StageWorld::shared().dataDir + "/idle.trace");
        startStage(2, kClock);
        ASSERT_TRUE(runUntil(nothingDue, 10.f)) << "the opening never came to rest";
        if (sleep) {
            Director::shared().tick(kWaitSeconds);
        } else {
            frames(static_cast<int>(kWaitSeconds / kFrame));
        }
        ASSERT_TRUE(nothingDue()) << "the wait itself made something due";

        stHintArray hints;
        ASSERT_TRUE(pBody->MakeHint(hints) && hints.hintCount > 0);
        const stHintEntry hint = hints.entries[0];
        tapCell(hint.fromCol, hint.fromRow);
        EXPECT_FALSE(nothingDue()) << "a selected stone wobbles";
        frame();
        const int before = pBody->moves;
        tapCell(hint.toCol, hint.toRow);
        ASSERT_TRUE(runUntil([&] { return pBody->moves > before && waitingForMove() && nothingDue(); }, 10.f))
            << "the move never came to rest";
        out.trace = messageTraceText();
        pBody->Save(out.body);
        startMessageTrace("");
    }
};

TEST_F(StageIdle, AWaitSleptThroughInOneTickLeavesTheStageAsFramesWould) {
    Outcome frames, slept;
    ASSERT_NO_FATAL_FAILURE(play(false, frames));
    ASSERT_NO_FATAL_FAILURE(play(true, slept));
    EXPECT_NE(frames.trace.find("MSG " + std::to_string(LogicMsgNumber(LogicMsgId::MSG_TURN_END)) + " "),
              std::string::npos);
    EXPECT_EQ(slept.trace, frames.trace);
    EXPECT_EQ(std::memcmp(&slept.body, &frames.body, sizeof(stPuzzleBody)), 0);
}

}  // namespace
}  // namespace stagetest
