// A seeded stage played through the real screen by touches, the moves chosen with the body's hint:
// after every turn end every stone sprite shows its cell. Level ends are answered with the result
// panel's button, so the play runs on through level ups, retries and page turns.
#include <string>

#include "StageWorld.h"
#include "overlays/GameResultLayer.h"
#include "rules/stHintArray.h"
#include "screen/MessageTrace.h"

namespace stagetest {
namespace {

constexpr int kMoves = 50;
constexpr int kTurnEndId = LogicMsgNumber(LogicMsgId::MSG_TURN_END);

class StagePlay : public StageTest {
protected:
    // Turn ends traced since the last call.
    int newTurnEnds() {
        const std::string& text = messageTraceText();
        const std::string needle = "MSG " + std::to_string(kTurnEndId) + " ";
        int found = 0;
        for (size_t at = text.find(needle, seen_); at != std::string::npos; at = text.find(needle, at + 1)) {
            ++found;
        }
        seen_ = text.size();
        return found;
    }

    size_t seen_ = 0;
};

TEST_F(StagePlay, FiftyHintedMovesKeepEverySpriteOnItsCell) {
    startMessageTrace(StageWorld::shared().dataDir + "/play.trace");
    startStage(2, 1700000000u);
    newTurnEnds();
    int moves = 0;
    int turnEnds = 0;
    int guard = 0;
    while (moves < kMoves && guard++ < 20000) {
        if (newTurnEnds() > 0) {
            ++turnEnds;
            ASSERT_TRUE(boardAgrees()) << "after turn end " << turnEnds << ", move " << moves;
        }
        engine::Node* panel = layer()->getChildByTag(PuzzleLayer::kTagResultPanel);
        engine::Point button;
        if (panel && centreOfTagged(panel, GameResultLayer::kTagButton, button)) {
            host().tap(button);
            frame();
            continue;
        }
        if (!waitingForMove()) {
            frame();
            continue;
        }
        stHintArray hints;
        ASSERT_TRUE(pBody->MakeHint(hints) && hints.hintCount > 0) << "no move left on a waiting board";
        const stHintEntry& hint = hints.entries[0];
        const int before = pBody->moves;
        tapCell(hint.fromCol, hint.fromRow);
        frame();
        tapCell(hint.toCol, hint.toRow);
        ASSERT_TRUE(runUntil([&] { return pBody->moves > before; }, 2.f)) << "the hinted swap was refused";
        ++moves;
        frame();
    }
    EXPECT_EQ(moves, kMoves) << "stuck in state " << static_cast<int>(pBody->actState) << ", phase "
                             << static_cast<int>(pBody->stagePhase) << ", level " << pBody->level
                             << ", queue " << g_MsgManager.Count() << ", loopWait " << layer()->frameHeld()
                             << ", gatherWait " << PuzzleLayerProbe::gatherWait(*layer()) << ", panel "
                             << (layer()->getChildByTag(PuzzleLayer::kTagResultPanel) != nullptr);
    EXPECT_GE(turnEnds, kMoves - 5);
    EXPECT_GT(pBody->level, 2) << "the play should have crossed level ends";
    startMessageTrace("");
}

}  // namespace
}  // namespace stagetest
