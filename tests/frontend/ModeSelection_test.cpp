// The mode selection: the saved-game notice, giving the saved game up by choosing a mode, the gate
// glows and the locked Hard gate.
#include "FrontendFixture.h"
#include "engine/scene/TextLabel.h"
#include "frontend/LayerMain.h"
#include "frontend/LayerSelectMode.h"
#include "frontend/MenuPages.h"
#include "menukit/LayerMessage.h"

namespace fronttest {
namespace {

// Plays the mode selection page inside the launched menu and checks what it shows and where a tap
// leads. The tests set the g_Data fields they need, enter with goLayer, let time pass with step
// and then read the page's direct children. The helpers fetch the page anew on each call, so the
// menu must have been launched. Leaving and coming back is the recurring case, since delayed
// children must neither outlive a visit nor pile up.
class ModeSelectionTest : public FrontendTest {
protected:
    static LayerSelectMode* modes() { return pageAt<LayerSelectMode>(kPageSelectMode); }
    // Stops at the first dialog among the direct children and gives null if there is none, so it
    // cannot reveal a duplicate. Ask again after a tap, as a closed dialog is no longer a child.
    static LayerMessage* notice() {
        for (engine::Node* child : modes()->getChildren()) {
            if (auto* dialog = dynamic_cast<LayerMessage*>(child)) {
                return dialog;
            }
        }
        return nullptr;
    }
    // Counts instead of searching, so that a glow added twice by a second entrance shows as 2.
    static int gates(int tag) {
        int count = 0;
        for (engine::Node* child : modes()->getChildren()) {
            count += child->getTag() == tag ? 1 : 0;
        }
        return count;
    }
};

TEST_F(ModeSelectionTest, ASavedGameIsAnnouncedAndGivenUpByChoosingAMode) {
    launch();
    g_Data.savedGameExists = 1;
    menu()->goLayer(kPageSelectMode);
    step(12);
    EXPECT_EQ(notice(), nullptr) << "the notice waits 0.3 s";
    step(10);
    ASSERT_NE(notice(), nullptr);
    EXPECT_EQ(notice()->text()->getString(), KLocalizedString("saveChk"));
    step(20);
    screenshot("mode_selection_saved_game_notice");
    tap(notice()->buttons()->getChildren().front());
    settle();
    EXPECT_EQ(notice(), nullptr);

    tap(modes()->normalGate());
    settle();
    EXPECT_EQ(page(), kPageStageN);
    EXPECT_EQ(g_Data.savedGameExists, 0);
    EXPECT_EQ(g_Data.difficulty, DIFFICULTY_NORMAL);
    menu()->goLayer(kPageMain);
    step(1);
    EXPECT_FALSE(pageAt<LayerMain>(kPageMain)->continueButton()->isVisible());
}

TEST_F(ModeSelectionTest, LeavingEarlyCancelsTheNoticeAndTheGlows) {
    launch();
    g_Data.savedGameExists = 1;
    menu()->goLayer(kPageSelectMode);
    // Six steps are too few for the notice. Settling on the main page afterwards gives a delayed
    // call that survived the exit the time to add its dialog to the hidden page.
    step(6);
    tap(modes()->backButton());
    settle();
    EXPECT_EQ(page(), kPageMain);
    EXPECT_EQ(notice(), nullptr);
    EXPECT_EQ(gates(LayerSelectMode::kEasyGateTag), 0);
    EXPECT_EQ(g_Data.savedGameExists, 1) << "backing out keeps the saved game";

    // Switched away from outside with the notice up (the game's exits do that): it does not stay
    // behind on the page, and the next entrance asks once.
    menu()->goLayer(kPageSelectMode);
    step(25);
    ASSERT_NE(notice(), nullptr);
    menu()->goLayer(kPageMain);
    step(1);
    menu()->goLayer(kPageSelectMode);
    step(5);
    EXPECT_EQ(notice(), nullptr);
    step(20);
    // Counted here because notice() would also be satisfied by two dialogs.
    int notices = 0;
    for (engine::Node* child : modes()->getChildren()) {
        notices += dynamic_cast<LayerMessage*>(child) ? 1 : 0;
    }
    EXPECT_EQ(notices, 1);
}

TEST_F(ModeSelectionTest, TheGatesGlowOnceAndHardStaysLockedUntilNormalIsCleared) {
    launch();
    menu()->goLayer(kPageSelectMode);
    step(40);
    EXPECT_EQ(gates(LayerSelectMode::kEasyGateTag), 1);
    EXPECT_EQ(gates(LayerSelectMode::kNormalGateTag), 1);
    EXPECT_EQ(gates(LayerSelectMode::kHardGateTag), 0);
    EXPECT_TRUE(showsFrame(modes()->hardGate(), "stage_hard_lock.png"));
    EXPECT_TRUE(modes()->lockNote()->isVisible());
    tap(modes()->hardGate());
    settle();
    EXPECT_EQ(page(), kPageSelectMode);
    step(100);  // the lock notice goes by itself

    // Switched away from outside and back, with Hard open now: one glow per gate.
    g_Data.stageOpen[10] = 1;
    menu()->goLayer(kPageMain);
    step(1);
    menu()->goLayer(kPageSelectMode);
    step(40);
    EXPECT_EQ(gates(LayerSelectMode::kEasyGateTag), 1);
    EXPECT_EQ(gates(LayerSelectMode::kNormalGateTag), 1);
    EXPECT_EQ(gates(LayerSelectMode::kHardGateTag), 1);
    EXPECT_TRUE(showsFrame(modes()->hardGate(), "stage_hardl_mode.png"));
    EXPECT_FALSE(modes()->lockNote()->isVisible());
    screenshot("mode_selection_hard_open");
    tap(modes()->hardGate());
    settle();
    EXPECT_EQ(page(), kPageStageH);
}

}  // namespace
}  // namespace fronttest
