// The bar under the board: where its buttons sit and slide, what a slot shows, and which presses it
// ignores (touch off, an item being used, a pause menu already open).
#include "../support/PuzzleLayerProbe.h"
#include "OverlayFixture.h"
#include "engine/scene/Menu.h"
#include "engine/scene/TextLabel.h"
#include "overlays/LayerMenu.h"
#include "overlays/MenuLayerOnGame.h"

namespace overlaytest {
namespace {

// bar_ is a bar of the test's own, placed on stage_. The game screen carries another one, which
// only the last test looks at.
class InGameBarTest : public OverlayTest {
protected:
    void SetUp() override {
        // The base set-up goes first because stage_ is used right after it.
        OverlayTest::SetUp();
        bar_ = MenuLayerOnGame::node();
        stage_->addChild(bar_);
    }
    // A button's centre on the screen, in design units.
    static engine::Point designCentre(const engine::Node* button) {
        // The centre goes through world space, so a slide counts whichever parent node moves.
        // Pixels are then divided by the 1.5 screen scale: a button at 75 pixels reads as 50
        // design units.
        const engine::Size s = button->getContentSize();
        const engine::Point p = button->convertToWorldSpace({s.width / 2, s.height / 2});
        return {p.x / 1.5f, p.y / 1.5f};
    }
    // Plain pointer, kept alive by stage_. A test that takes the bar off the stage must hold its
    // own reference first.
    MenuLayerOnGame* bar_ = nullptr;
};

TEST_F(InGameBarTest, ButtonsWaitBelowTheScreenAndSlideUpFiftyUnitsAfterASecond) {
    EXPECT_EQ(bar_->getChildByTag(MenuLayerOnGame::kTagBarMenu), bar_->barMenu());
    EXPECT_FALSE(bar_->isTouchEnabled());
    EXPECT_NEAR(designCentre(bar_->hintButton()).x, 50.f, 0.01f);
    EXPECT_NEAR(designCentre(bar_->menuButton()).x, 272.f, 0.01f);
    EXPECT_NEAR(designCentre(bar_->hintButton()).y, -28.f, 0.01f);
    // Slots start hidden but already have their places, 36 units apart: 107, 143, 179 and 215.
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_FALSE(bar_->itemButton(slot)->isVisible());
        EXPECT_NEAR(designCentre(bar_->itemButton(slot)).x, 107.f + 36.f * slot, 0.01f);
    }
    // The bar has not moved after one second and has finished its slide after two: -28 + 50 = 22.
    bar_->showDownBar(true);
    advance(1.f);
    EXPECT_NEAR(designCentre(bar_->hintButton()).y, -28.f, 0.01f);
    advance(1.f);
    EXPECT_NEAR(designCentre(bar_->hintButton()).y, 22.f, 0.01f);

    // Touch is switched on by hand so that the check after hiding can tell that showDownBar(false)
    // cleared it.
    bar_->setTouchEnabled(true);
    bar_->showDownBar(false);
    EXPECT_FALSE(bar_->isTouchEnabled()) << "hiding takes the touches away at once";
    advance(3.f);
    EXPECT_NEAR(designCentre(bar_->hintButton()).y, -28.f, 0.01f);
    // Without initDownBar this slide would be over within two seconds, so a bar still at -28 after
    // 2.5 shows that it was stopped.
    bar_->showDownBar(true);
    bar_->initDownBar();
    advance(2.5f);
    EXPECT_NEAR(designCentre(bar_->hintButton()).y, -28.f, 0.01f) << "initDownBar stops a slide under way";
}

TEST_F(InGameBarTest, ASlotShowsItsItemPictureAndCountOrHidesForNoItem) {
    bar_->setItem(2, 4, 5);
    engine::MenuItemSprite* button = bar_->itemButton(2);
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(button->getTag(), 102);
    // The frame name uses the item's picture number, which is looked up from the item id 4 and
    // need not equal it.
    const std::string frame = "citem" + std::to_string(g_Data.GetItemImageID(4)) + "_on.png";
    // A pressed button shows its selected image, so both images need the picture and the count.
    for (engine::Node* picture : {button->getNormalImage(), button->getSelectedImage()}) {
        EXPECT_EQ(static_cast<engine::Sprite*>(picture)->displayFrame(),
                  engine::SpriteFrameCache::shared().spriteFrameByName(frame));
        EXPECT_EQ(
            static_cast<engine::TextLabel*>(picture->getChildByTag(MenuLayerOnGame::kTagCount))->getString(),
            "5");
    }
    // Item -1 empties the slot. Setting the same item and count again must bring the button back.
    bar_->setItem(2, -1, 0);
    EXPECT_FALSE(button->isVisible());
    bar_->setItem(2, 4, 5);
    EXPECT_TRUE(button->isVisible());
}

TEST_F(InGameBarTest, MenuPausesTheStageOnlyWhilePlayCanTakeIt) {
    struct Case {
        bool touch;
        bool itemPanel;
        bool opens;
    };
    // Touch off blocks the menu, and so does an open item panel even with touch on. Only the third
    // case opens it.
    for (const Case c : {Case{false, false, false}, Case{true, true, false}, Case{true, false, true}}) {
        // Each case starts without the menu and the held frame that an earlier case may have left.
        bar_->removeChildByTag(MenuLayerOnGame::kTagPauseMenu);
        sounds_.clear();
        screen()->holdFrame(false);
        bar_->setTouchEnabled(c.touch);
        PuzzleLayerProbe::setItemPopupOpen(*screen(), c.itemPanel);
        bar_->menuOption(bar_->menuButton());
        bar_->menuOption(bar_->menuButton());  // a second press while the menu is open
        EXPECT_EQ(screen()->frameHeld(), c.opens);
        EXPECT_EQ(count(Sound::Click), c.opens ? 1 : 0);
        int menus = 0;
        for (engine::Node* child : bar_->getChildren()) {
            // Counting by type finds a second menu, which a lookup by tag would miss.
            menus += dynamic_cast<LayerMenu*>(child) != nullptr;
        }
        EXPECT_EQ(menus, c.opens ? 1 : 0) << "touch " << c.touch << " item panel " << c.itemPanel;
    }
    // Leaving the stage takes the pause menu with the bar.
    engine::RefPtr<MenuLayerOnGame> keep(bar_);
    // The reference in keep stops the bar from being destroyed here, since it is still read on the
    // next line.
    bar_->removeFromParent();
    EXPECT_EQ(bar_->getChildByTag(MenuLayerOnGame::kTagPauseMenu), nullptr);
}

TEST_F(InGameBarTest, AnItemPressWaitsForTouchAndForTheItemBeforeIt) {
    bar_->setItem(0, 4, 2);
    struct Case {
        bool touch;
        bool itemPanel;
        LaunchMode launchMode;
        bool tries;
    };
    constexpr LaunchMode kStage = LaunchMode::NewStage;
    constexpr LaunchMode kLesson = LaunchMode::Lesson;
    // An open panel blocks the press in both modes. With touch off, a lesson still lets the press
    // through but a normal stage does not.
    for (const Case c : {Case{false, false, kStage, false}, Case{true, true, kStage, false},
                         Case{true, true, kLesson, false}, Case{false, false, kLesson, true},
                         Case{true, false, kStage, true}}) {
        sounds_.clear();
        bar_->setTouchEnabled(c.touch);
        PuzzleLayerProbe::setItemPopupOpen(*screen(), c.itemPanel);
        PuzzleLayerProbe::setLaunchMode(*screen(), c.launchMode);
        bar_->CallUseItem(bar_->itemButton(0));
        // The item sound serves as the sign that the press got past the checks.
        EXPECT_EQ(count(Sound::ItemUse), c.tries ? 1 : 0)
            << "touch " << c.touch << " panel " << c.itemPanel << " mode " << static_cast<int>(c.launchMode);
        // A press that got through may leave a popup or a message on the screen, and neither may
        // reach the next case.
        screen()->removeChildByTag(PuzzleLayer::kTagItemPopup);
        screen()->removeChildByTag(PuzzleLayer::kTagItemMessage);
    }
}

TEST_F(InGameBarTest, TheTutorialLeavesOneItemButtonUsable) {
    // The argument is the slot that stays usable. The slots are still hidden here, so only the
    // enabled flag is tested.
    bar_->setTutorialButtonsOFF(3);
    EXPECT_FALSE(bar_->hintButton()->isEnabled());
    EXPECT_FALSE(bar_->menuButton()->isEnabled());
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(bar_->itemButton(slot)->isEnabled(), slot == 3);
    }
}

TEST_F(InGameBarTest, TheScreenCarriesTheRegisteredBarAsItsTaggedChild) {
    auto* bar = dynamic_cast<MenuLayerOnGame*>(screen()->getChildByTag(PuzzleLayer::kTagInGameBar));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar, g_InGameBar);
    EXPECT_EQ(bar->getZOrder(), 10);
}

}  // namespace
}  // namespace overlaytest
