// The feedback drawn over the board: a swap that makes no line says so with its own sound, a swap
// that makes one does not, and each spirit stone at rest shows its countdown as the body holds it.
#include "screen/StageFeedback.h"

#include <algorithm>
#include <string>

#include "../support/PuzzleLayerProbe.h"
#include "StageWorld.h"
#include "engine/scene/TextLabel.h"
#include "rules/stHintArray.h"
#include "sound/SoundTable.h"

namespace stagetest {
namespace {

class StageFeedbackTest : public StageTest {
protected:
    // Swaps two neighbours and plays the move out until the body waits again.
    void swapAndSettle(int fromCol, int fromRow, int toCol, int toRow) {
        const int before = pBody->moves;
        sounds_.clear();
        tapCell(fromCol, fromRow);
        frame();
        tapCell(toCol, toRow);
        ASSERT_TRUE(runUntil([&] { return pBody->moves > before && waitingForMove(); }, 10.f));
    }
    static bool showsWord(const std::string& word) {
        for (engine::Node* child : PuzzleLayerProbe::feedback(*layer())->getChildren()) {
            auto* label = dynamic_cast<engine::TextLabel*>(child);
            if (label && label->isVisible() && label->getString() == word) {
                return true;
            }
        }
        return false;
    }
    bool heard(Sound sound) const { return std::count(sounds_.begin(), sounds_.end(), sound) > 0; }

    static ::testing::AssertionResult countdownsAgree() {
        for (int row = 0; row < kBoardRows; ++row) {
            for (int col = 0; col < kBoardColumns; ++col) {
                const KPuzzleCell& cell = pBody->board.Cell(col, row);
                const engine::TextLabel* number = PuzzleLayerProbe::feedback(*layer())->countdown(col, row);
                const bool spirit = cell.Has(CELL_SPIRIT);
                if (number->isVisible() != spirit ||
                    (spirit && number->getString() != std::to_string(cell.value))) {
                    return ::testing::AssertionFailure()
                           << "cell " << col << "," << row << " spirit " << spirit << " value "
                           << int{cell.value} << " shows " << number->isVisible() << " \""
                           << number->getString() << "\"";
                }
            }
        }
        return ::testing::AssertionSuccess();
    }
};

TEST_F(StageFeedbackTest, ASwapWithoutALineSaysSoAndOneWithALineDoesNot) {
    // On this board the two bottom-left stones swap without making a line.
    startStage(3, 1234567u);
    swapAndSettle(0, 6, 1, 6);
    EXPECT_TRUE(heard(Sound::NoLine));
    EXPECT_TRUE(showsWord("No line"));

    runUntil([] { return !showsWord("No line"); }, 3.f);
    stHintArray hints;
    ASSERT_TRUE(pBody->MakeHint(hints) && hints.hintCount > 0);
    const stHintEntry& hint = hints.entries[0];
    swapAndSettle(hint.fromCol, hint.fromRow, hint.toCol, hint.toRow);
    EXPECT_FALSE(heard(Sound::NoLine));
    EXPECT_FALSE(showsWord("No line"));
}

TEST_F(StageFeedbackTest, AWordStillRisingWhenTheStageIsLeftIsGoneFromTheNextStage) {
    startStage(3, 1234567u);
    swapAndSettle(0, 6, 1, 6);
    ASSERT_TRUE(showsWord("No line"));
    // Leaving stops the screen's actions with the scene, the word's rise and removal among them.
    startStage(3, 1234567u);
    EXPECT_FALSE(showsWord("No line"));
}

TEST_F(StageFeedbackTest, SpiritStonesAtRestShowTheirCountdowns) {
    startStage(12, 1700000000u);  // a mana need that outlasts the moves played
    int spiritsSeen = 0;
    for (int move = 0; move < 12 && pBody->stagePhase == StagePhase::Playing; ++move) {
        stHintArray hints;
        ASSERT_TRUE(pBody->MakeHint(hints) && hints.hintCount > 0);
        const stHintEntry& hint = hints.entries[0];
        swapAndSettle(hint.fromCol, hint.fromRow, hint.toCol, hint.toRow);
        if (pBody->stagePhase != StagePhase::Playing) {
            break;
        }
        ASSERT_TRUE(countdownsAgree()) << "after move " << move;
        for (int row = 0; row < kBoardRows; ++row) {
            for (int col = 0; col < kBoardColumns; ++col) {
                spiritsSeen += pBody->board.Cell(col, row).Has(CELL_SPIRIT) ? 1 : 0;
            }
        }
    }
    EXPECT_GT(spiritsSeen, 0) << "the play should have brought spirits";
}

}  // namespace
}  // namespace stagetest
