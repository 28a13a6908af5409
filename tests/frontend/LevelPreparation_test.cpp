// The level preparation: what a loadout costs, when it is refused, what the stage then starts with,
// and that the gold is paid once however the player taps, backs out or leaves the application.
#include <vector>

#include "FrontendFixture.h"
#include "engine/scene/TextLabel.h"
#include "frontend/ButtonFrames.h"
#include "frontend/CKeypadCapture.h"
#include "frontend/LayerReadyLevel.h"
#include "frontend/MenuPages.h"
#include "frontend/SceneSwitch.h"
#include "menukit/LayerMessage.h"
#include "rules/KPuzzleBody_SinglePlay.h"
#include "state/GameTables.h"

namespace fronttest {
namespace {

struct Loadout {
    const char* name;
    bool easy;
    int gold;
    int earnedPlaces;          // grid places 0 .. earnedPlaces - 1 are earned
    std::vector<int> tapped;   // grid places tapped, in order
    int instant;               // -1, or the instant item tapped (0 "Item x2", 1 "Item x3")
    int paid;                  // -1: refused
    const char* refusal;       // the dialog's text when refused
    std::vector<int> charges;  // the charges of the body's slots 0..3 after entry (-1 empty)
};

// Grid place -> item: 0 -> 5 (3 charges, 1000 G), 1 -> 4 (6, 2000), 2 -> 3 (3, 3000), 3 -> 8 (5, 4000),
// 4 -> 0 (2, 4500); "Item x2" costs 50,000 G and "Item x3" 150,000 G.
const Loadout kLoadouts[] = {
    {"nothing", false, 0, 0, {}, -1, 0, "", {-1, -1, -1, -1}},
    {"exactly_enough", false, 1000, 1, {0}, -1, 1000, "", {3, -1, -1, -1}},
    {"one_thousand_short", false, 2000, 2, {0, 1}, -1, -1, "1000G more gold is needed to buy items.", {}},
    {"four_items", false, 20000, 5, {0, 1, 2, 3, 4}, -1, 10000, "", {3, 6, 3, 5}},
    {"tripled", false, 200000, 2, {0, 1}, 1, 153000, "", {9, 18, -1, -1}},
    {"doubled_short", false, 52999, 2, {0, 1}, 0, -1, "1G more gold is needed to buy items.", {}},
    {"easy_first_item", true, 1500, 1, {0}, -1, 1000, "", {3, -1, -1, -1}},
};

class LevelPreparationTest : public FrontendTest {
protected:
    // Shows the level preparation of level 6 in the given mode with that gold and earned places.
    LayerReadyLevel* open(bool easy, int gold, int earnedPlaces, int level = 6) {
        g_Data.difficulty = easy ? DIFFICULTY_EASY : DIFFICULTY_NORMAL;
        int16_t* owned = easy ? g_Data.easyOwnedItem : g_Data.ownedItem;
        uint8_t* open = easy ? g_Data.easyStageOpen : g_Data.stageOpen;
        for (int i = 0; i < 10; ++i) {
            owned[i] = i < earnedPlaces ? g_stageItem[i] : -1;
            open[i] = i <= earnedPlaces ? 1 : 0;
        }
        (easy ? g_Data.easyLevel : g_Data.level) = static_cast<int16_t>(level);
        g_Data.gold = gold;
        g_Data.instantItem = -1;
        for (int16_t& slot : g_Data.slotItem) {
            slot = -1;
        }
        menu()->goLayer(kPageReadyLevel);
        settle();
        return pageAt<LayerReadyLevel>(kPageReadyLevel);
    }
    // Steps until the game scene runs (the cross-fade has ended), at most two seconds.
    bool reachGame() {
        for (int i = 0; i < 120 && running() != MainScene::sharedMainScene(); ++i) {
            step(1);
        }
        return running() == MainScene::sharedMainScene();
    }
    // The gold of the stored progress, read without disturbing the running one.
    static int storedGold() {
        const stProgressNormal normal = g_Data;
        const stProgressEasy easy = g_Data;
        const int gold = MyData_LoadGData() ? g_Data.gold : -1;
        static_cast<stProgressNormal&>(g_Data) = normal;
        static_cast<stProgressEasy&>(g_Data) = easy;
        return gold;
    }
    static LayerMessage* dialogOf(engine::Node* owner) {
        for (engine::Node* child : owner->getChildren()) {
            if (auto* dialog = dynamic_cast<LayerMessage*>(child)) {
                return dialog;
            }
        }
        return nullptr;
    }
};

TEST_F(LevelPreparationTest, PaysTheLoadoutOrRefusesItAndTheStageStartsWithIt) {
    launch();
    for (const Loadout& c : kLoadouts) {
        SCOPED_TRACE(c.name);
        switchToMenu(kPageMain);
        settle();
        LayerReadyLevel* ready = open(c.easy, c.gold, c.earnedPlaces);
        for (int place : c.tapped) {
            tap(ready->itemButton(place));
        }
        if (c.instant >= 0) {
            tap(ready->instantButton(c.instant));
        }
        tap(ready->playButton());
        if (c.paid < 0) {
            settle();
            EXPECT_EQ(page(), kPageReadyLevel);
            EXPECT_EQ(g_Data.gold, c.gold) << "nothing is bought";
            LayerMessage* dialog = dialogOf(ready);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->text()->getString(), c.refusal);
            EXPECT_EQ(g_Data.slotItem[0], g_stageItem[c.tapped[0]]) << "the slots keep their items";
            tap(dialog->buttons()->getChildren().front());  // OK
            settle();
            EXPECT_EQ(dialogOf(ready), nullptr);
            continue;
        }
        ASSERT_TRUE(reachGame());
        EXPECT_EQ(g_Data.gold, c.gold - c.paid);
        ASSERT_NE(pBody, nullptr);
        for (int j = 0; j < 4; ++j) {
            EXPECT_EQ(pBody->itemSlots[j].slotCharges, c.charges[j]) << "slot " << j;
            if (c.charges[j] > 0) {
                EXPECT_EQ(pBody->itemSlots[j].itemId, g_stageItem[c.tapped[j]]) << "slot " << j;
            }
        }
        EXPECT_EQ(g_Data.instantItem, -1) << "the instant item is used up by the stage";
    }
}

TEST_F(LevelPreparationTest, ShowsTheChosenLoadoutAndTheStage) {
    launch();
    LayerReadyLevel* ready = open(false, 500000, 4, 51);
    // The hard stage starts with the most spirits there are, the five extra ones included.
    EXPECT_EQ(ready->headline()->getString(), "Stage XI: start with 30 spirits.");
    EXPECT_FALSE(ready->totalCostLabel()->isVisible()) << "nothing chosen, nothing to pay";

    // The locked place 3 names the stage that earns it and puts nothing into a slot.
    tap(ready->itemButton(5));
    EXPECT_TRUE(ready->lockMessage()->isVisible());
    EXPECT_EQ(ready->lockMessage()->getString(), "Unlock: Stage VI Cleared!");
    EXPECT_EQ(g_Data.slotItem[0], -1);

    tap(ready->instantButton(1));
    EXPECT_EQ(ready->totalCostLabel()->getString(), "-150,000 G");
    tap(ready->itemButton(0));
    tap(ready->itemButton(0));  // already in a slot: only focused
    EXPECT_EQ(g_Data.slotItem[1], -1);
    auto* caption = dynamic_cast<engine::TextLabel*>(
        normalPicture(ready->slotButton(0))->getChildByTag(LayerReadyLevel::kCaptionTag));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getString(), "9");
    tap(ready->instantSlot());
    EXPECT_EQ(caption->getString(), "3");
    EXPECT_EQ(ready->goldLabel()->getString(), "  500,000 G");
    EXPECT_EQ(ready->totalCostLabel()->getString(), "-1,000 G");
    screenshot("level_preparation_loadout");

    // Level 6 of Easy: stage II, 22 spirits as the stage gives them; the locked place 3 is earned by
    // stage III there.
    switchToMenu(kPageMain);
    settle();
    ready = open(true, 0, 2, 6);
    EXPECT_EQ(ready->headline()->getString(), "Stage II: start with 22 spirits.");
    tap(ready->itemButton(3));
    EXPECT_EQ(ready->lockMessage()->getString(), "Unlock: Stage III Cleared!");

    // A stored Easy progress without its first item names stage I rather than a stage before it.
    switchToMenu(kPageMain);
    settle();
    ready = open(true, 0, 0, 1);
    tap(ready->itemButton(0));
    EXPECT_EQ(ready->lockMessage()->getString(), "Unlock: Stage I Cleared!");
}

TEST_F(LevelPreparationTest, SecondTapsAndBackDuringTheSlideOutPayOnce) {
    launch();
    LayerReadyLevel* ready = open(false, 10000, 2);
    tap(ready->itemButton(0));
    tap(ready->itemButton(1));
    tap(ready->playButton());
    tap(ready->playButton());
    tap(ready->backButton());
    step(8);
    tap(ready->playButton());
    ASSERT_TRUE(reachGame());
    EXPECT_EQ(g_Data.gold, 7000) << "3000 G paid once";
    EXPECT_EQ(pBody->itemSlots[0].itemId, g_stageItem[0]);
    EXPECT_EQ(pBody->itemSlots[1].itemId, g_stageItem[1]);
}

TEST_F(LevelPreparationTest, LeavingBetweenPaymentAndTheStageLosesNothing) {
    launch();
    LayerReadyLevel* ready = open(false, 5000, 1);
    tap(ready->itemButton(0));
    tap(ready->playButton());
    // The slide-out's 0.2 s: the payment is made and the game scene takes over at the next frame.
    for (int i = 0; i < 30 && g_Data.gold == 5000; ++i) {
        step(1);
    }
    ASSERT_EQ(g_Data.gold, 4000);
    ASSERT_NE(running(), MainScene::sharedMainScene());

    // A back key now asks over a menu that is about to go: the question goes with it.
    host_->key(engine::Key::Back);
    // Going to the background stores the gold unpaid: the stage has not begun.
    host_->enterBackground();
    EXPECT_EQ(storedGold(), 5000);

    host_->enterForeground();
    ASSERT_TRUE(reachGame());
    EXPECT_EQ(g_Data.gold, 4000);
    EXPECT_EQ(pBody->itemSlots[0].itemId, g_stageItem[0]);
    EXPECT_EQ(menu()->keypad()->dialog(), nullptr);
    EXPECT_FALSE(engine::Director::shared().isEnded());

    // While the board appears the stage's start is not stored yet: nor is its payment.
    host_->enterBackground();
    EXPECT_EQ(storedGold(), 5000);
    host_->enterForeground();

    // The start of play stores the payment with the loadout, without waiting for a save point.
    for (int i = 0; i < 600 && pBody->stagePhase != StagePhase::Playing; ++i) {
        step(1);
    }
    ASSERT_EQ(pBody->stagePhase, StagePhase::Playing);
    EXPECT_EQ(storedGold(), 4000);
}

}  // namespace
}  // namespace fronttest
