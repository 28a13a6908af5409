// Using an item from the in-game bar: the body's answer opens the item popup, a refusal message or
// nothing; the bar's buttons and the icons of running effects follow the body.
#include <functional>
#include <string>
#include <vector>

#include "../support/PuzzleLayerProbe.h"
#include "EffectsHudFixture.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextLabel.h"
#include "menukit/LayerMessage.h"
#include "screen/GameOverlays.h"

using namespace effectshud;

namespace {

// Drives tryUseItem on the shared game screen and reads the outcome from its return code, the
// layer's children and touch flag, and the effects held by pBody. The fixture empties the body's
// items and effects, and a test then fills slot 0 and, where it matters, registers its own popup
// factory in GameOverlays. That factory and g_InGameBar outlive a test, so both are put back
// afterwards. RecordingBar turns each setItem call into a "slot:item:count" string, which lets the
// last test compare the calls and their order in one step.
class RecordingBar : public InGameBar {
public:
    void setItem(int slot, int itemId, int count) override {
        calls.push_back(std::to_string(slot) + ":" + std::to_string(itemId) + ":" + std::to_string(count));
    }
    void showDownBar(bool) override {}
    void initDownBar() override {}
    void setHelpVisible(bool) override {}
    void helpInterface(int) override {}
    void setTutorialButtonsOFF(int) override {}
    std::vector<std::string> calls;
};

class ItemUse : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // Saved before a test replaces the factory. The tests' lambdas capture their own locals by
        // reference.
        registeredPopup_ = GameOverlays::shared().makeItemUse;
        layer()->closeItemPopup();
        layer()->setTouchEnabled(true);
        // A busy body refuses items, so the flag is cleared here and set again only by the test
        // that wants the refusal.
        pBody->stateFlags &= ~BODY_BUSY;
        pBody->_ClearAllItem();
        pBody->effectCount = 0;
    }
    void TearDown() override {
        // The test's locals are already gone at this point, so its factory must not stay
        // registered.
        GameOverlays::shared().makeItemUse = registeredPopup_;
        layer()->removeChildByTag(PuzzleLayer::kTagItemPopup);
        layer()->removeChildByTag(PuzzleLayer::kTagItemMessage);
        layer()->closeItemPopup();
        layer()->setTouchEnabled(true);
        pBody->_ClearAllItem();
        pBody->effectCount = 0;
        ScreenTest::TearDown();
    }

    std::function<engine::Node*(int, int, int)> registeredPopup_;
};

TEST_F(ItemUse, AnAcceptedItemOpensThePopupWithTheSlotItemAndEffects) {
    PuzzleLayer* l = layer();
    pBody->InsertItem(ITEM_DOUBLE_MANA, 2);
    // A running effect that does not block the item. It gives the factory a count to report: 1
    // effect, not the 3 passed here.
    pBody->InsertEffect(ITEM_DOUBLE_SPIRIT, 3);
    std::vector<int> args;
    GameOverlays::shared().makeItemUse = [&](int slot, int itemId, int effects) {
        args = {slot, itemId, effects};
        return engine::Node::create();
    };
    EXPECT_EQ(l->tryUseItem(0), ITEM_USABLE);
    EXPECT_EQ(args, (std::vector<int>{0, ITEM_DOUBLE_MANA, 1}));
    EXPECT_NE(l->getChildByTag(PuzzleLayer::kTagItemPopup), nullptr);
    EXPECT_TRUE(l->itemPopupOpen());
    EXPECT_FALSE(l->isTouchEnabled());
    EXPECT_FALSE(pBody->CheckEffect(ITEM_DOUBLE_MANA));  // applied only when the popup ends
    // Emptied so that a second call of the factory would show up as new arguments.
    args.clear();
    EXPECT_EQ(l->tryUseItem(0), ITEM_BUSY);  // a second press while the popup is up
    EXPECT_TRUE(args.empty());

    // The node made above is a plain one that never finishes, so the test makes the final call
    // itself.
    l->doUseItem(0);
    EXPECT_TRUE(pBody->CheckEffect(ITEM_DOUBLE_MANA));
}

TEST_F(ItemUse, WithoutAPopupTheItemIsAppliedAtOnce) {
    PuzzleLayer* l = layer();
    // With an empty factory tryUseItem applies the item itself, and the layer's popup and touch
    // state stay as they were.
    GameOverlays::shared().makeItemUse = nullptr;
    pBody->InsertItem(ITEM_MANA_PLUS5, 3);
    EXPECT_EQ(l->tryUseItem(0), ITEM_USABLE);
    EXPECT_TRUE(pBody->CheckEffect(ITEM_MANA_PLUS5));
    EXPECT_FALSE(l->itemPopupOpen());
    EXPECT_TRUE(l->isTouchEnabled());
}

TEST_F(ItemUse, RefusalsShowTheirMessageUntilItGoesByItself) {
    PuzzleLayer* l = layer();
    struct Case {
        int active;
        int used;
        int answer;
        const char* text;
    };
    // The first three rows form a ring: Paint blocks Crash, Crash blocks Jump and Jump blocks
    // Paint. The last row uses the effect that is already running.
    const Case cases[] = {
        {ITEM_PAINT, ITEM_CRASH_STONE, ITEM_BLOCKED_BY_PAINT,
         "You can not use this item with 'Paint On Stones'!"},
        {ITEM_CRASH_STONE, ITEM_JUMP_SWAP, ITEM_BLOCKED_BY_CRASH,
         "You can not use this item with 'Crash Stone'!"},
        {ITEM_JUMP_SWAP, ITEM_PAINT, ITEM_BLOCKED_BY_JUMP, "You can not use this item with 'Jump Swap'!"},
        {ITEM_DOUBLE_SPIRIT, ITEM_DOUBLE_SPIRIT, ITEM_ALREADY_ACTIVE, "You already use this item!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Both are cleared for each row, or the item of the row before would still sit in slot 0
        // and its effect could decide the answer.
        pBody->_ClearAllItem();
        pBody->effectCount = 0;
        pBody->InsertItem(static_cast<int16_t>(c.used), 2);
        pBody->InsertEffect(static_cast<int16_t>(c.active), 3);
        EXPECT_EQ(l->tryUseItem(0), c.answer);
        auto* message = dynamic_cast<LayerMessage*>(l->getChildByTag(PuzzleLayer::kTagItemMessage));
        // The cast also gives null for a node of another type, and the next lines dereference the
        // pointer, so the test has to stop here.
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->getZOrder(), 12000);
        EXPECT_EQ(message->text()->getString(), c.text);
        // A message counts as an open popup for as long as it is shown.
        EXPECT_TRUE(l->itemPopupOpen());
        // The message takes 1.7 s in all, which leaves 0.3 s to spare.
        advance(2.f);  // 1.5 s shown, 0.2 s shrinking, then gone
        EXPECT_EQ(l->getChildByTag(PuzzleLayer::kTagItemMessage), nullptr);
        EXPECT_FALSE(l->itemPopupOpen());
    }
}

TEST_F(ItemUse, ABusyBodyOrAnEmptySlotOpensNothing) {
    PuzzleLayer* l = layer();
    bool made = false;
    GameOverlays::shared().makeItemUse = [&](int, int, int) {
        made = true;
        return engine::Node::create();
    };
    // Asked before anything is inserted, so slot 0 is still empty.
    EXPECT_EQ(l->tryUseItem(0), ITEM_NO_SLOT);
    pBody->InsertItem(ITEM_DOUBLE_MANA, 2);
    // The item in slot 0 is usable by itself, so ITEM_BUSY can come only from this flag.
    pBody->stateFlags |= BODY_BUSY;
    EXPECT_EQ(l->tryUseItem(0), ITEM_BUSY);
    EXPECT_FALSE(made);
    EXPECT_FALSE(l->itemPopupOpen());
    EXPECT_TRUE(l->isTouchEnabled());
    EXPECT_EQ(l->getChildByTag(PuzzleLayer::kTagItemMessage), nullptr);
}

TEST_F(ItemUse, BarAndEffectIconsFollowTheBody) {
    PuzzleLayer* l = layer();
    RecordingBar bar;
    InGameBar* const saved = g_InGameBar;
    g_InGameBar = &bar;
    pBody->InsertItem(ITEM_PAINT, 2);
    pBody->InsertEffect(ITEM_DOUBLE_MANA, 3);
    pBody->InsertEffect(ITEM_JUMP_SWAP, 2);
    effects().updateItemAndEffect();
    // The bar is a local object, so the global is restored before the first assertion that can
    // leave the test.
    g_InGameBar = saved;
    // Slot 0 carries the item and its count. The empty slots 1 to 3 are still sent, with -1 for
    // both values.
    EXPECT_EQ(bar.calls, (std::vector<std::string>{"0:2:2", "1:-1:-1", "2:-1:-1", "3:-1:-1"}));

    const int images[2] = {g_Data.GetItemImageID(ITEM_DOUBLE_MANA), g_Data.GetItemImageID(ITEM_JUMP_SWAP)};
    for (int i = 0; i < 2; ++i) {
        // Icons are tagged from 400 in the order in which the effects were inserted.
        auto* icon =
            static_cast<engine::Sprite*>(PuzzleLayerProbe::hudPieces(*l).panel->getChildByTag(400 + i));
        ASSERT_NE(icon, nullptr);
        const std::string frame = "citem" + std::to_string(images[i]) + "_on.png";
        EXPECT_TRUE(icon->isFrameDisplayed(engine::SpriteFrameCache::shared().spriteFrameByName(frame)));
        EXPECT_FLOAT_EQ(icon->getScale(), 0.3f);
        // Icon 0 stands at (135, 57) and icon 1 at ((90 + 16) * 1.5, 57) = (159, 57).
        EXPECT_EQ(icon->getPosition(), (engine::Point{(90.f + 16.f * i) * 1.5f, 38.f * 1.5f}));
    }
    EXPECT_EQ(PuzzleLayerProbe::hudPieces(*l).panel->getChildByTag(402), nullptr);

    // Setting the count to 0 ends both effects for the body, and the update must then take away
    // the icons it made before.
    pBody->effectCount = 0;
    effects().updateItemAndEffect();
    for (int tag = 400; tag <= 409; ++tag) {
        EXPECT_EQ(PuzzleLayerProbe::hudPieces(*l).panel->getChildByTag(tag), nullptr) << tag;
    }
}

}  // namespace
