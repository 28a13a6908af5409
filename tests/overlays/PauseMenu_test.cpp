// The pause menu: what it offers for the level and the chances left, and that each of its ways out
// acts once.
#include "OverlayFixture.h"
#include "engine/scene/Menu.h"
#include "menukit/LayerMessage.h"
#include "overlays/LayerMenu.h"
#include "overlays/MenuLayerOnGame.h"
#include "overlays/MenuOption.h"
#include "overlays/MenuScore.h"

namespace overlaytest {
namespace {

// Each menu gets an owner layer of its own inside the test's stage layer, so removing the stage
// layer in TearDown takes an open menu with it.
class PauseMenuTest : public OverlayTest {
protected:
    // Sets up the state a pause leaves behind, with the owner hidden and the game screen held, so
    // the tests can check which ways out undo it. Each call replaces owner_, so a test that opens
    // several menus must remove the old owner first.
    LayerMenu* open() {
        owner_ = engine::Layer::create();
        stage_->addChild(owner_);
        owner_->setVisible(false);
        screen()->holdFrame(true);
        LayerMenu* menu = LayerMenu::node(owner_);
        owner_->addChild(menu, 0, 1101);
        return menu;
    }
    // The buttons of the bottom strip.
    static engine::Menu* buttons(LayerMenu* menu) {
        for (engine::Node* child : menu->bottomStrip()->getChildren()) {
            if (auto* m = dynamic_cast<engine::Menu*>(child)) {
                return m;
            }
        }
        return nullptr;
    }
    // The caption must match exactly but may sit at any depth under the button. Null means that
    // the menu does not offer the button, which the tests use as an answer.
    static engine::MenuItem* buttonWithText(LayerMenu* menu, const std::string& caption) {
        for (engine::Node* child : buttons(menu)->getChildren()) {
            if (hasText(child, caption)) {
                return static_cast<engine::MenuItem*>(child);
            }
        }
        return nullptr;
    }
    static engine::MenuItem* buttonWithTag(LayerMenu* menu, int tag) {
        return static_cast<engine::MenuItem*>(buttons(menu)->getChildByTag(tag));
    }
    engine::Layer* owner_ = nullptr;
};

TEST_F(PauseMenuTest, NamesTheStageAndOffersRestartOnlyUpToLevelFiftyWithTwoChancesLeft) {
    struct Case {
        int level;
        bool easy;
        int chances;
        const char* name;
        bool restart;
    };
    // Restart needs both a level up to 50 and at least two chances; the last case stands on both
    // limits. Level 12 is (12 - 1) / 5 = 2, so III, with remainder 1, so "- 2". Level 55 is XV, 40
    // less than its number.
    for (const Case c : {Case{12, false, 3, "III - 2", true}, Case{12, false, 1, "III - 2", false},
                         Case{55, false, 3, "XV", false}, Case{60, false, 1, "XX", false},
                         Case{62, false, 1, "XX - 2", false}, Case{50, true, 2, "X - 5", true}}) {
        setLevel(c.level, c.easy);
        g_Data.chancesLeft = c.chances;
        LayerMenu* menu = open();
        EXPECT_TRUE(hasText(menu->centerPanel(), "STAGE"));
        EXPECT_TRUE(hasText(menu->centerPanel(), c.name)) << "level " << c.level;
        EXPECT_EQ(buttonWithText(menu, "Restart") != nullptr, c.restart) << "level " << c.level;
        EXPECT_NE(buttonWithText(menu, "Main Menu"), nullptr);
        EXPECT_NE(buttonWithText(menu, "Score"), nullptr);
        EXPECT_NE(buttonWithTag(menu, LayerMenu::kTagBack), nullptr);
        EXPECT_NE(buttonWithTag(menu, LayerMenu::kTagOptions), nullptr);
        // The strip picture stands behind two or three rows of buttons.
        const auto strip = framed(menu->bottomStrip(), "menu_ui_down.png");
        ASSERT_EQ(strip.size(), 1u);
        // With Restart there is a third row, so the picture stands at 87 x 1.5 = 130.5 pixels;
        // without it at 34 x 1.5 = 51.
        EXPECT_FLOAT_EQ(strip[0]->getPositionY(), (c.restart ? 87.f : 34.f) * 1.5f);
        owner_->removeFromParent();
    }
}

TEST_F(PauseMenuTest, SlidesInWithEveryStripAtRestAndTheBackgroundFadedIn) {
    LayerMenu* menu = open();
    // Before the first frame the centre panel is still 150 away from its place, which shows that
    // it really slides.
    EXPECT_FLOAT_EQ(menu->centerPanel()->getPositionY(), 150.f);
    // A quarter of a second is 15 frames, by which time the slide and the fade must both be over.
    advance(0.25f);
    for (engine::Layer* strip : {menu->topStrip(), menu->centerPanel(), menu->bottomStrip()}) {
        EXPECT_NEAR(strip->getPositionX(), 0.f, 0.01f);
        EXPECT_NEAR(strip->getPositionY(), 0.f, 0.01f);
    }
    EXPECT_EQ(menu->dimBackground()->getOpacity(), 255);
}

TEST_F(PauseMenuTest, BackResumesPlayOnceAfterTheSlideOut) {
    LayerMenu* menu = open();
    advance(0.25f);
    engine::MenuItem* back = buttonWithTag(menu, LayerMenu::kTagBack);
    back->activate();
    // The second press comes before any frame has run and must add neither a click nor a second
    // way out.
    back->activate();
    EXPECT_EQ(count(Sound::Click), 1);
    // Nine frames in, the menu is still sliding out and the stage must stay held; six frames later
    // it must be released. Letting go at the press itself would fail here.
    advance(0.15f);
    EXPECT_TRUE(screen()->frameHeld());
    advance(0.1f);
    EXPECT_FALSE(screen()->frameHeld());
    EXPECT_TRUE(owner_->isVisible());
    EXPECT_EQ(owner_->getChildrenCount(), 0u);
}

TEST_F(PauseMenuTest, MainMenuLeavesForThePageOnceAndKeepsTheStageHeld) {
    LayerMenu* menu = open();
    // Leaving takes the menu off its owner, which could destroy it; this reference keeps it alive
    // for the calls that follow.
    engine::RefPtr<LayerMenu> keep(menu);
    engine::MenuItem* mainMenu = buttonWithText(menu, "Main Menu");
    mainMenu->activate();
    mainMenu->activate();
    // Once the menu has left for the main page, Back must be dead too, or it would release the
    // stage after its slide-out. The wait of 0.3 s below is longer than that slide.
    buttonWithTag(menu, LayerMenu::kTagBack)->activate();
    EXPECT_EQ(menuPages(), std::vector<int>{0});
    EXPECT_EQ(count(Sound::Click), 1);
    EXPECT_EQ(menu->getParent(), nullptr);
    advance(0.3f);
    EXPECT_TRUE(screen()->frameHeld()) << "the game screen releases the hold when it is entered again";
}

TEST_F(PauseMenuTest, RestartAsksFirstAndRestartsOnceOnOk) {
    // The chances are kept in two places, so both start at 3; the check at the end reads the one
    // in pBody.
    pBody->chances = 3;
    g_Data.chancesLeft = 3;
    LayerMenu* menu = open();
    engine::RefPtr<LayerMenu> keep(menu);
    buttonWithText(menu, "Restart")->activate();
    // The question was added last, so it is the menu's last child.
    auto* dialog = dynamic_cast<LayerMessage*>(menu->getChildren().back());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->text()->getString(), "Do you really want to restart ?");
    // Calls the answer handler directly with the index of the button: 0 is Cancel and 1 is OK.
    menu->restart(dialog, 0);
    EXPECT_EQ(menu->getParent(), owner_) << "Cancel leaves the menu open";
    menu->restart(dialog, 1);
    // A repeated OK must do nothing: the chances go from 3 to 2, not to 1.
    menu->restart(dialog, 1);
    EXPECT_EQ(menu->getParent(), nullptr);
    EXPECT_TRUE(owner_->isVisible());
    EXPECT_EQ(pBody->chances, 2) << "one restart spends one chance";
}

TEST_F(PauseMenuTest, RestartIsRefusedWithFewerThanTwoChances) {
    LayerMenu* menu = open();
    engine::MenuItem* restart = buttonWithText(menu, "Restart");
    ASSERT_NE(restart, nullptr);
    // The menu was built with three chances, so the button is there. Lowering the number
    // afterwards shows that the press checks it again; neither a question nor a click may follow.
    g_Data.chancesLeft = 1;
    const size_t children = menu->getChildrenCount();
    restart->activate();
    EXPECT_EQ(menu->getChildrenCount(), children);
    EXPECT_TRUE(sounds_.empty());
}

TEST_F(PauseMenuTest, TheOptionsOpenOverThePauseMenu) {
    LayerMenu* menu = open();
    buttonWithTag(menu, LayerMenu::kTagOptions)->activate();
    EXPECT_EQ(count(Sound::Click), 1);
    // The options page is added last, as a child of the pause menu, and no exit to a menu page is
    // recorded.
    EXPECT_NE(dynamic_cast<MenuOption*>(menu->getChildren().back()), nullptr);
    EXPECT_TRUE(menuPages().empty());
}

TEST_F(PauseMenuTest, TheScoreBoardStandsInForThePauseMenuUntilItCloses) {
    LayerMenu* menu = open();
    buttonWithText(menu, "Score")->activate();
    EXPECT_EQ(count(Sound::Click), 1);
    EXPECT_FALSE(menu->isVisible());
    // The board is a child of the owner, beside the hidden pause menu and not under it.
    auto* board = dynamic_cast<MenuScore*>(owner_->getChildByTag(MenuLayerOnGame::kTagSecondOverlay));
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(menuPages().empty());
    // Closes the board through its own callback; the pause menu must be visible at once, without a
    // frame being run.
    board->CallBack(board);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(screen()->frameHeld()) << "the stage stays held under the pause menu";
}

}  // namespace
}  // namespace overlaytest
