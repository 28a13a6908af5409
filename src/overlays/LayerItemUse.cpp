/*
 * Plays the short popup for a used item and then has the game screen apply it. init() builds the
 * strip, icon and description and starts one timed sequence that runs throwItem(), shrink() and
 * endLayer(). The game is touched only in endLayer(), so the item takes effect after the
 * animation, using the slot kept since init().
 */
#include "overlays/LayerItemUse.h"

#include <cstdio>

#include "engine/scene/Actions.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextLabel.h"
#include "screen/GameScreen.h"
#include "screen/ScreenSound.h"
#include "state/GameTables.h"
#include "state/Helpers.h"
#include "state/KDataBase.h"
#include "state/KGlobalData.h"

namespace {

constexpr float kGrowTime = 0.2f;

// The height is set to zero first, so the node unfolds from a flat line to full size.
void growIn(engine::Node* node) {
    node->setScaleY(0.f);
    node->runAction(engine::ScaleTo::create(kGrowTime, 1.f, 1.f));
}

// The pictures of the items that act at once and leave no timed effect burst where they are.
bool burstsInPlace(int imageNumber) {
    return imageNumber == 1 || imageNumber == 3 || imageNumber == 4;
}

}  // namespace

LayerItemUse* LayerItemUse::node(int slot, int itemId, int place) {
    auto* popup = new LayerItemUse();
    if (!popup->init(slot, itemId, place)) {
        engine::RefPtr<LayerItemUse> drop(popup);
        return nullptr;
    }
    return popup;
}

bool LayerItemUse::init(int slot, int itemId, int place) {
    slot_ = slot;
    place_ = place;

    strip_ = engine::Sprite::create("ui_bg.png", fccrectx2(0, 0, 320, 100));
    if (strip_) {
        strip_->setOpacity(152);
        strip_->setPosition(fccpx2(160, 240));
        addChild(strip_);
        growIn(strip_);
    }

    imageNumber_ = g_Data.GetItemImageID(itemId);
    // Without a picture the icon is skipped, but the sequence below still runs and the item is
    // still used.
    if (imageNumber_ != -1) {
        char frame[32];
        std::snprintf(frame, sizeof frame, "citem%d_on.png", imageNumber_);
        icon_ = engine::Sprite::createWithSpriteFrameName(frame);
        if (icon_) {
            icon_->setPosition(fccpx2(74, 240));
            addChild(icon_);
            growIn(icon_);
        }
    }

    // The descriptions follow the picture numbers 1..10; an item without a picture has none.
    if (imageNumber_ >= 1 && imageNumber_ <= kItemKinds) {
        // Picture numbers start at 1 and the table at 0, so picture 4 reads entry 3.
        text_ = engine::TextLabel::create(KLocalizedString(g_ItemShortScript[imageNumber_ - 1]),
                                          "TimesNewRomanPS-BoldMT", fvaluex2(24), fccsizex2(200, 30),
                                          engine::TextAlignment::Left, engine::VerticalTextAlignment::Center);
        text_->setPosition(fccpx2(210, 240));
        addChild(text_);
        growIn(text_);
    }

    // The steps fall at 0.5, 1.1 and 1.4 s. The 0.6 s burst ends as the shrinking starts, and the
    // 0.2 s shrink fits in the last 0.3 s; longer animations need longer delays here.
    runAction(engine::Sequence::create(
        engine::DelayTime::create(0.5f), engine::CallFuncN::create([this](engine::Node* n) { throwItem(n); }),
        engine::DelayTime::create(0.6f), engine::CallFuncN::create([this](engine::Node* n) { shrink(n); }),
        engine::DelayTime::create(0.3f),
        engine::CallFuncN::create([this](engine::Node* n) { endLayer(n); })));
    return true;
}

void LayerItemUse::throwItem(engine::Node*) {
    if (!icon_) {
        return;
    }
    if (burstsInPlace(imageNumber_)) {
        icon_->runAction(engine::EaseIn::create(
            engine::Spawn::create(engine::FadeOut::create(0.6f), engine::ScaleTo::create(0.6f, 3.f)), 5.f));
        return;
    }
    // The mark of the next timed effect, where the game screen will draw it.
    const engine::Point target = fccpx2(91.f + 16.f * static_cast<float>(place_), 446);
    // Place 2 gives x = 91 + 32 = 123. The flight takes 0.5 s, so the sound comes 0.1 s before
    // shrink().
    icon_->runAction(engine::Sequence::create(
        engine::EaseIn::create(
            engine::Spawn::create(engine::MoveTo::create(0.5f, target), engine::ScaleTo::create(0.5f, 0.3f)),
            2.f),
        engine::CallFunc::create([] { playScreenSound(Sound::ItemAdd); })));
}

void LayerItemUse::shrink(engine::Node*) {
    // The casts give the list one element type. The icon is left out because it has already faded
    // or landed on its mark.
    for (engine::Node* part : {static_cast<engine::Node*>(strip_), static_cast<engine::Node*>(text_)}) {
        if (part) {
            part->runAction(engine::ScaleTo::create(kGrowTime, 1.f, 0.f));
        }
    }
}

void LayerItemUse::endLayer(engine::Node*) {
    if (!getParent()) {
        return;  // taken away with the stage: the item belongs to no running game any more
    }
    // Keeps the popup alive to the end, since slot_ is read after closeItemPopup(), which may drop
    // a reference.
    engine::RefPtr<LayerItemUse> keep(this);
    GameScreen* screen = GameScreen::shared();
    screen->closeItemPopup();
    // During a lesson the touch state is left alone. Otherwise touches return before doUseItem(),
    // so any change that call makes to them stands.
    if (!screen->inLesson()) {
        screen->takeTouches(true);
    }
    screen->doUseItem(slot_);
    removeFromParent();
}
