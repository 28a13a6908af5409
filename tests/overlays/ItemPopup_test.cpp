// The item popup: the pictures that burst in place and those that fly to the next effect mark, the
// popup of an item without a picture, and the end that hands the item back to the game screen.
#include "../support/PuzzleLayerProbe.h"
#include "OverlayFixture.h"
#include "engine/scene/TextLabel.h"
#include "overlays/LayerItemUse.h"
#include "state/GameTables.h"
#include "state/KDataBase.h"

namespace overlaytest {
namespace {

// The popup sits on stage_, but its end acts on screen(), so the tests read the result there.
class ItemPopupTest : public OverlayTest {
protected:
    // The returned pointer is good only while the popup is on the stage. It removes itself after
    // 1.4 seconds, so a test that needs it longer must hold a reference.
    LayerItemUse* open(int itemId, int place) {
        LayerItemUse* popup = LayerItemUse::node(0, itemId, place);
        stage_->addChild(popup);
        return popup;
    }
};

TEST_F(ItemPopupTest, InstantItemsBurstInPlaceAndTimedOnesFlyToTheNextEffectMark) {
    for (int itemId = 0; itemId < kItemKinds; ++itemId) {
        sounds_.clear();
        // The place cycles through 0, 1 and 2. Item 4 gets place 1, so a flying picture ends at 91
        // + 16 = 107 units, or 160.5 pixels.
        const int place = itemId % 3;
        LayerItemUse* popup = open(itemId, place);
        const int image = g_Data.GetItemImageID(itemId);
        ASSERT_NE(popup->icon(), nullptr);
        // Picture numbers start at 1 and the text table at 0, hence the minus one.
        EXPECT_EQ(popup->text()->getString(), KLocalizedString(g_ItemShortScript[image - 1]));
        advance(0.2f);
        EXPECT_FLOAT_EQ(popup->icon()->getScaleY(), 1.f);
        // Together with the 0.2 seconds above this makes 1.1: the motion is over, but the popup
        // has not yet removed itself and can still be read.
        advance(0.3f + 0.6f);
        // The picture number decides between bursting and flying, not the item id.
        const bool burst = image == 1 || image == 3 || image == 4;
        if (burst) {
            EXPECT_EQ(popup->icon()->getOpacity(), 0) << "picture " << image;
            EXPECT_NEAR(popup->icon()->getScale(), 3.f, 0.01f);
            // A burst leaves the picture at 74 units across, while it grows to three times its
            // size and fades out.
            EXPECT_NEAR(popup->icon()->getPositionX(), 74.f * 1.5f, 0.01f);
            EXPECT_EQ(count(Sound::ItemAdd), 0);
        } else {
            EXPECT_NEAR(popup->icon()->getPositionX(), (91.f + 16.f * place) * 1.5f, 0.01f)
                << "picture " << image;
            EXPECT_NEAR(popup->icon()->getPositionY(), 446.f * 1.5f, 0.01f);
            EXPECT_NEAR(popup->icon()->getScale(), 0.3f, 0.01f);
            EXPECT_EQ(count(Sound::ItemAdd), 1);
        }
        popup->removeFromParent();
    }
}

TEST_F(ItemPopupTest, AnItemWithoutAPictureShowsNeitherPictureNorText) {
    LayerItemUse* popup = open(-1, 0);
    EXPECT_EQ(popup->imageNumber(), -1);
    EXPECT_EQ(popup->icon(), nullptr);
    EXPECT_EQ(popup->text(), nullptr);
    // Long enough for the whole motion, yet short of the popup's end.
    advance(1.2f);
    EXPECT_TRUE(sounds_.empty());
}

TEST_F(ItemPopupTest, TheEndClearsThePanelFlagGivesTouchesBackAndRemovesThePopupAfterOnePointFourSeconds) {
    PuzzleLayerProbe::setItemPopupOpen(*screen(), true);
    screen()->setTouchEnabled(false);
    open(-1, 0);
    // The two waits, 1.35 and then 0.1 seconds, bracket the end at 1.4.
    advance(1.35f);
    EXPECT_TRUE(screen()->itemPopupOpen());
    EXPECT_EQ(stage_->getChildrenCount(), 1u);
    advance(0.1f);
    EXPECT_FALSE(screen()->itemPopupOpen());
    EXPECT_TRUE(screen()->isTouchEnabled());
    EXPECT_EQ(stage_->getChildrenCount(), 0u);

    // In a lesson the tutorial decides when the screen takes touches again.
    PuzzleLayerProbe::setLaunchMode(*screen(), LaunchMode::Lesson);
    // Same start as above, but in a lesson the end clears only the panel flag and leaves touch
    // off.
    PuzzleLayerProbe::setItemPopupOpen(*screen(), true);
    screen()->setTouchEnabled(false);
    open(-1, 0);
    advance(1.5f);
    EXPECT_FALSE(screen()->itemPopupOpen());
    EXPECT_FALSE(screen()->isTouchEnabled());
}

TEST_F(ItemPopupTest, APopupTakenAwayBeforeItsEndAppliesNothing) {
    PuzzleLayerProbe::setItemPopupOpen(*screen(), true);
    LayerItemUse* popup = open(-1, 0);
    engine::RefPtr<LayerItemUse> keep(popup);
    advance(0.5f);
    // Passing false keeps the popup's actions, so its end step could still be called. The direct
    // call below stands for that, and keep holds the popup alive for it.
    popup->removeFromParent(false);
    popup->endLayer(popup);
    EXPECT_TRUE(screen()->itemPopupOpen()) << "the end step of a removed popup does nothing";
}

}  // namespace
}  // namespace overlaytest
