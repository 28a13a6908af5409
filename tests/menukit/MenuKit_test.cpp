// The kit's pieces: where the button makers put their pictures and captions, how the box is cut and
// placed, and what the slide animations move and fade, at the times they take.
#include <algorithm>
#include <string>

#include "KitFixture.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextLabel.h"
#include "menukit/MenuLayerBase.h"

namespace kittest {
namespace {

// A page of the kit as a test sees it: the protected builders made reachable.
class TestPage : public MenuLayerBase {
public:
    static TestPage* create() { return new TestPage(); }
    using MenuLayerBase::makeDimBackground;
    using MenuLayerBase::makeSlidingStrips;
};

class MenuKitTest : public KitTest {
protected:
    void SetUp() override {
        // The base call comes first because it makes owner_, which the page is then added to.
        KitTest::SetUp();
        page_ = TestPage::create();
        owner_->addChild(page_);
    }
    TestPage* page_ = nullptr;
};

engine::Size frameSize(const char* frame) {
    // The sprite gets no parent here, so the RefPtr holds it while its size is read.
    engine::RefPtr<engine::Sprite> sprite(MenuLayerBase::frameSprite(frame));
    return sprite->getContentSize();
}

// The pressed picture is placed by its corner, so growing it to 1.1 needs a shift of a twentieth
// of its size to keep the centre still. A picture 100 wide becomes 110 wide and starts at -5, and
// its middle stays at 50.
TEST_F(MenuKitTest, TextButtonsGrowTheirPressedPictureAroundTheCentreAndTagTheirCaptions) {
    struct Case {
        engine::MenuItemSprite* item;
        const char* frame;
        bool tagged;
    };
    const Case cases[] = {{page_->CreateMenuItem("Play", nullptr), "main_button.png", true},
                          {page_->CreateMenuItem4("Retry", nullptr), "ui_button.png", true},
                          {page_->CreateMenuItem5("OK", nullptr), "ui_button_02.png", false}};
    for (const Case& c : cases) {
        // The buttons are never put in a menu, so the RefPtr holds the item while its pictures are
        // examined.
        engine::RefPtr<engine::MenuItemSprite> keep(c.item);
        const engine::Size size = frameSize(c.frame);
        // With an empty frame the expected offsets would be zero and the position checks would
        // prove nothing.
        ASSERT_GT(size.width, 0.f) << c.frame;
        EXPECT_EQ(c.item->getContentSize().width, size.width);
        engine::Node* normal = c.item->getNormalImage();
        engine::Node* pressed = c.item->getSelectedImage();
        EXPECT_FLOAT_EQ(normal->getPositionX(), 0.f);
        EXPECT_FLOAT_EQ(pressed->getScaleX(), 1.1f);
        EXPECT_FLOAT_EQ(pressed->getPositionX(), -size.width / 20);
        EXPECT_FLOAT_EQ(pressed->getPositionY(), -size.height / 20);
        // Captions are taken as the first child and not by tag, because the CreateMenuItem5 button
        // leaves its captions untagged.
        auto* normalCaption = dynamic_cast<engine::TextLabel*>(normal->getChildren().front());
        auto* pressedCaption = dynamic_cast<engine::TextLabel*>(pressed->getChildren().front());
        ASSERT_NE(normalCaption, nullptr);
        ASSERT_NE(pressedCaption, nullptr);
        EXPECT_EQ(normalCaption->getTag(), c.tagged ? 102 : engine::Node::kTagInvalid);
        EXPECT_EQ(pressedCaption->getTag(), c.tagged ? 103 : engine::Node::kTagInvalid);
        EXPECT_FLOAT_EQ(normalCaption->getFontSize(), 27.f);  // 18 design units at scale 1.5
        EXPECT_FLOAT_EQ(normalCaption->getPositionX(), size.width / 2);
    }
}

// Shrinking to half needs a shift of a quarter the other way: a picture 100 wide is drawn 50 wide
// from 25 to 75, so its middle stays at 50.
TEST_F(MenuKitTest, ItemSlotButtonsShrinkTheirPressedPictureToHalfAroundTheCentre) {
    engine::RefPtr<engine::MenuItemSprite> slot(
        page_->CreateMenuItem6("3", "citem2_on.png", "citem2_on.png", nullptr));
    const engine::Size size = frameSize("citem2_on.png");
    engine::Node* pressed = slot->getSelectedImage();
    EXPECT_FLOAT_EQ(pressed->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(pressed->getPositionX(), size.width / 4);
    EXPECT_FLOAT_EQ(pressed->getPositionY(), size.height / 4);
    for (engine::Node* picture : {slot->getNormalImage(), pressed}) {
        // Both pictures carry the count under tag 102, unlike the text buttons, whose pressed
        // caption has 103.
        auto* count = dynamic_cast<engine::TextLabel*>(picture->getChildByTag(102));
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(count->getString(), "3");
        // At scale 1.5 this position is 8 by 35 design units.
        EXPECT_FLOAT_EQ(count->getPositionX(), 12.f);
        EXPECT_FLOAT_EQ(count->getPositionY(), 52.5f);
    }
    // CreateMenuItem9 takes no caption, so its pictures have no children, but the pressed one
    // shrinks just the same.
    engine::RefPtr<engine::MenuItemSprite> instant(
        page_->CreateMenuItem9("citem2_on.png", "citem2_on.png", nullptr));
    EXPECT_TRUE(instant->getNormalImage()->getChildren().empty());
    EXPECT_FLOAT_EQ(instant->getSelectedImage()->getScaleX(), 0.5f);
}

TEST_F(MenuKitTest, TheBoxIsNinePiecesEightPixelsInFromItsOutline) {
    engine::Node* parent = engine::Node::create();
    page_->addChild(parent);
    MenuLayerBase::AppendUIBox(parent, {240, 400}, {0, 0, 390, 228});
    ASSERT_EQ(parent->getChildrenCount(), 9u);
    // For this box dx is 191 and dy is 110, so the outer columns stand at x 49 and 431 and the
    // outer rows at y 290 and 510.
    const float dx = (390 - 8) / 2.f, dy = (228 - 8) / 2.f;
    // The pieces come row by row from the top left, so index 1 is the top edge, 3 the left edge
    // and 4 the middle. The size checks below rely on this order.
    const float expected[9][2] = {{-dx, dy}, {0, dy},    {dx, dy}, {-dx, 0}, {0, 0},
                                  {dx, 0},   {-dx, -dy}, {0, -dy}, {dx, -dy}};
    for (int i = 0; i < 9; ++i) {
        const engine::Node* piece = parent->getChildren()[static_cast<size_t>(i)];
        EXPECT_FLOAT_EQ(piece->getPositionX(), 240 + expected[i][0]) << "piece " << i;
        EXPECT_FLOAT_EQ(piece->getPositionY(), 400 + expected[i][1]) << "piece " << i;
    }
    // The edges and the middle are cut 16 pixels shorter than the box.
    EXPECT_FLOAT_EQ(parent->getChildren()[1]->getContentSize().width, 374.f);
    EXPECT_FLOAT_EQ(parent->getChildren()[1]->getContentSize().height, 8.f);
    EXPECT_FLOAT_EQ(parent->getChildren()[4]->getContentSize().height, 212.f);
    EXPECT_FLOAT_EQ(parent->getChildren()[3]->getContentSize().width, 8.f);

    // Smaller than its frame: the edges and the middle are cut to nothing, not to negative sizes.
    engine::Node* tiny = engine::Node::create();
    page_->addChild(tiny);
    // Taking 16 from a 10 by 4 box would give -6 and -12, so the cut has to stop at zero.
    MenuLayerBase::AppendUIBox(tiny, {50, 50}, {0, 0, 10, 4});
    for (const engine::Node* piece : tiny->getChildren()) {
        EXPECT_GE(piece->getContentSize().width, 0.f);
        EXPECT_GE(piece->getContentSize().height, 0.f);
    }
    // Draws one frame with the tiny box on the scene, so its empty pieces go through drawing as
    // well.
    advance(kFrame);
}

TEST_F(MenuKitTest, SlidesMoveTheStripsAndFadeTheBackgroundInOrOut) {
    page_->makeDimBackground(0);
    // The offsets are in design units for the top strip, the centre panel and the bottom strip, in
    // that order. Each is undone by one slide below: 20 by actionDown(-20), 100 by
    // actionCenter(-100) and -100 by actionUp(100).
    page_->makeSlidingStrips({0, 20}, {0, 100}, {0, -100});
    // The background's menu is the first child, under the strips.
    EXPECT_NE(dynamic_cast<engine::Menu*>(page_->getChildren().front()), nullptr);
    EXPECT_FLOAT_EQ(page_->centerPanel()->getPositionY(), 150.f);
    page_->actionUp(100);
    page_->actionDown(-20);
    // With false the panel slides vertically into place while the background fades in from 0 to
    // 255.
    page_->actionCenter(-100, false);
    advance(0.1f);
    EXPECT_NEAR(page_->bottomStrip()->getPositionY(), 0.f, 0.01f) << "the bottom strip takes 0.1 s";
    // The top strip takes 0.2 s, so it is still on its way when the bottom one has arrived.
    EXPECT_GT(page_->topStrip()->getPositionY(), 0.5f);
    advance(0.1f);
    EXPECT_NEAR(page_->topStrip()->getPositionY(), 0.f, 0.01f);
    EXPECT_NEAR(page_->centerPanel()->getPositionY(), 0.f, 0.01f);
    EXPECT_EQ(page_->dimBackground()->getOpacity(), 255);
    // With true the distance is applied to x instead, 300 * 1.5 = 450, and the background fades
    // out again.
    page_->actionCenter(300, true);
    advance(0.2f);
    EXPECT_NEAR(page_->centerPanel()->getPositionX(), 450.f, 0.01f);
    EXPECT_EQ(page_->dimBackground()->getOpacity(), 0);
    // The panel is back at once: no frame is stepped between this call and the check.
    page_->menuLayerPositionZero();
    EXPECT_FLOAT_EQ(page_->centerPanel()->getPositionX(), 0.f);
}

TEST_F(MenuKitTest, TheDimBackgroundSwallowsTouchesNoOtherButtonTakes) {
    page_->makeDimBackground(100);
    int below = 0;
    engine::MenuItemSprite* under = engine::MenuItemSprite::create(
        engine::Sprite::create("ui_bg.png"), nullptr, [&below](engine::MenuItem*) { ++below; });
    under->setAnchorPoint({0, 0});
    engine::Menu* earlier = engine::Menu::create(under);
    owner_->addChild(earlier, -1);
    // The page entered after the other menu, so it is asked first among equal priorities.
    engine::RefPtr<TestPage> keep(page_);
    // Taking the page off and adding it again makes it enter after the other menu. In between it
    // has no parent, so only the RefPtr is sure to hold it.
    page_->removeFromParent(false);
    owner_->addChild(page_);
    // The tap lands in the middle of the 480 by 720 screen.
    host().tap({240, 360});
    EXPECT_EQ(below, 0);
}

TEST_F(MenuKitTest, TheFlagHangsDownAfterThreeTenthsOfASecond) {
    engine::Sprite* flag = MenuLayerBase::addFrame(page_, "ui_button.png", 100, 100);
    // Hidden first, so the visibility check below shows that actionFlag itself turns the flag on.
    flag->setVisible(false);
    MenuLayerBase::actionFlag(flag);
    EXPECT_TRUE(flag->isVisible());
    EXPECT_FLOAT_EQ(flag->getScaleY(), 0.f);
    advance(0.3f);
    EXPECT_NEAR(flag->getScaleY(), 0.f, 0.05f);
    // advance rounds to whole frames: 0.72 s becomes 43, which with the 18 before makes 61 frames,
    // just over one second after the call.
    advance(0.72f);
    EXPECT_NEAR(flag->getScaleY(), 1.f, 0.001f);
}

}  // namespace
}  // namespace kittest
