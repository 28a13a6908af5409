// The dialog: one answer per dialog whatever is tapped, none once someone else has taken it away,
// the owner deaf while it is up, and the instant form closing by itself.
#include "menukit/LayerMessage.h"

#include <vector>

#include "KitFixture.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextLabel.h"
#include "menukit/PriorityMenu.h"

namespace kittest {
namespace {

class LayerMessageTest : public KitTest {
protected:
    LayerMessage* open(int kind) {
        LayerMessage* dialog = LayerMessage::create(
            owner_, "Really?", kind, [this](engine::Node*, int data) { answers_.push_back(data); });
        owner_->addChild(dialog);
        return dialog;
    }
    // The dialog's buttons in the order they were made (OK first).
    static engine::MenuItem* button(LayerMessage* dialog, int i) {
        return static_cast<engine::MenuItem*>(dialog->buttons()->getChildren()[static_cast<size_t>(i)]);
    }
    std::vector<int> answers_;
};

TEST_F(LayerMessageTest, EachButtonAnswersOnceAfterTheShrinkAndGivesTheOwnerItsTouchesBack) {
    struct Case {
        int kind;
        int buttonIndex;
        int expected;
    };
    for (const Case c : {Case{0, 0, 1}, Case{0, 1, 0}, Case{1, 0, 1}}) {
        answers_.clear();
        LayerMessage* dialog = open(c.kind);
        EXPECT_EQ(dialog->buttons()->getChildrenCount(), c.kind == 0 ? 2u : 1u);
        EXPECT_FALSE(owner_->isTouchEnabled());
        advance(0.3f);
        button(dialog, c.buttonIndex)->activate();
        button(dialog, 0)->activate();  // a second tap while the answer is on its way
        button(dialog, c.buttonIndex)->activate();
        advance(0.1f);
        EXPECT_TRUE(answers_.empty()) << "the answer comes after the 0.2 s shrink";
        advance(0.15f);
        EXPECT_EQ(answers_, std::vector<int>{c.expected}) << "kind " << c.kind;
        EXPECT_TRUE(owner_->isTouchEnabled());
        EXPECT_EQ(owner_->getChildrenCount(), 0u);
    }
}

TEST_F(LayerMessageTest, ADialogRemovedBySomeoneElseAnswersNothing) {
    LayerMessage* dialog = open(0);
    engine::RefPtr<LayerMessage> keep(dialog);
    button(dialog, 0)->activate();
    dialog->removeFromParent(false);  // actions kept, as a careless owner might
    dialog->endLayerOK(dialog);
    EXPECT_TRUE(answers_.empty());
}

TEST_F(LayerMessageTest, PartsGrowFromFlatInTwoTenthsOfASecond) {
    LayerMessage* dialog = open(1);
    EXPECT_FLOAT_EQ(dialog->text()->getScaleY(), 0.f);
    EXPECT_FLOAT_EQ(dialog->buttons()->getScaleY(), 0.f);
    advance(0.2f);
    EXPECT_FLOAT_EQ(dialog->text()->getScaleY(), 1.f);
    EXPECT_FLOAT_EQ(dialog->buttons()->getScaleY(), 1.f);
    EXPECT_EQ(dialog->text()->getString(), "Really?");
    // OK alone sits at (150, 200) of the design screen.
    EXPECT_FLOAT_EQ(button(dialog, 0)->getPositionX(), 225.f);
    EXPECT_FLOAT_EQ(button(dialog, 0)->getPositionY(), 300.f);
}

TEST_F(LayerMessageTest, TheInstantMessageGoesAwayByItselfAfterOnePointSevenSeconds) {
    int gone = 0;
    LayerMessage* message = LayerMessage::createWithInstant(owner_, "Used", [&gone] { ++gone; });
    owner_->addChild(message);
    EXPECT_EQ(message->buttons(), nullptr);
    EXPECT_FALSE(owner_->isTouchEnabled());
    advance(1.65f);
    EXPECT_EQ(gone, 0);
    EXPECT_EQ(owner_->getChildrenCount(), 1u);
    advance(0.1f);
    EXPECT_EQ(gone, 1);
    EXPECT_EQ(owner_->getChildrenCount(), 0u);
    EXPECT_TRUE(owner_->isTouchEnabled());
}

TEST_F(LayerMessageTest, ThePriorityFormBeatsTheOrdinaryMenus) {
    LayerMessage* dialog = LayerMessage::createWithPriority(owner_, "Quit?", 0, nullptr, -10);
    owner_->addChild(dialog);
    auto* buttons = dynamic_cast<PriorityMenu*>(dialog->buttons());
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->getTouchPriority(), -138);
    // A tap on OK reaches the dialog although an ordinary menu covers the same spot.
    int ordinary = 0;
    engine::MenuItemSprite* cover = engine::MenuItemSprite::create(
        engine::Sprite::create("ui_bg.png"), nullptr, [&ordinary](engine::MenuItem*) { ++ordinary; });
    cover->setAnchorPoint({0, 0});
    owner_->addChild(engine::Menu::create(cover), 5);
    advance(0.3f);
    host().tap({135, 300});
    advance(0.3f);
    EXPECT_EQ(ordinary, 0);
    EXPECT_EQ(owner_->getChildrenCount(), 1u) << "the dialog closed, the cover stays";
}

TEST_F(LayerMessageTest, RefusesAnUnknownKindOrAMissingOwner) {
    EXPECT_EQ(LayerMessage::create(owner_, "x", 2, nullptr), nullptr);
    EXPECT_EQ(LayerMessage::create(nullptr, "x", 0, nullptr), nullptr);
    EXPECT_TRUE(owner_->isTouchEnabled());
}

}  // namespace
}  // namespace kittest
