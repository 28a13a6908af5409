/*
 * Runs a dialog from opening to answer. Each form switches the owner's touches off, lays a
 * touch-catching backdrop under its parts and lets them grow in. A button leads through answer,
 * which shrinks the parts and then closes with 1 or 0, while the instant form runs the same steps
 * from a timer. Both ends give the owner its touches back, call the stored callback and remove the
 * dialog.
 */
#include "menukit/LayerMessage.h"

#include "engine/scene/Actions.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextLabel.h"
#include "menukit/PriorityMenu.h"
#include "sound/SoundManager.h"
#include "sound/SoundTable.h"
#include "state/Helpers.h"
#include "state/KDataBase.h"

namespace {

// Also the wait between shrinking and closing, so the dialog is removed only when its parts have
// become flat.
constexpr float kGrowTime = 0.2f;
constexpr uint8_t kDialogDim = 10;

// Starts flat and grows to full height, as every part of the dialog does when it opens.
void growIn(engine::Node* node) {
    node->setScaleY(0.f);
    node->runAction(engine::ScaleTo::create(kGrowTime, 1.f, 1.f));
}

// Shared by the three factories: runs the given init on a new dialog and returns null when it
// fails, so callers must check the result before adding it.
template <class Fn>
LayerMessage* made(LayerMessage* dialog, Fn&& init) {
    if (!init(dialog)) {
        engine::RefPtr<LayerMessage> drop(dialog);  // frees the half-made dialog
        return nullptr;
    }
    return dialog;
}

}  // namespace

LayerMessage* LayerMessage::create(engine::Layer* owner, const std::string& text, int kind, Reply answer) {
    return made(new LayerMessage(),
                [&](LayerMessage* d) { return d->init(owner, text, kind, std::move(answer)); });
}

LayerMessage* LayerMessage::createWithPriority(engine::Layer* owner, const std::string& text, int kind,
                                               Reply answer, int priority) {
    return made(new LayerMessage(), [&](LayerMessage* d) {
        return d->initWithPriority(owner, text, kind, std::move(answer), priority);
    });
}

LayerMessage* LayerMessage::createWithInstant(engine::Layer* owner, const std::string& text,
                                              std::function<void()> onGone) {
    return made(new LayerMessage(),
                [&](LayerMessage* d) { return d->initWithInstant(owner, text, std::move(onGone)); });
}

bool LayerMessage::init(engine::Layer* owner, const std::string& text, int kind, Reply answer) {
    return initDialog(owner, text, kind, std::move(answer), std::nullopt);
}

bool LayerMessage::initWithPriority(engine::Layer* owner, const std::string& text, int kind, Reply answer,
                                    int priority) {
    return initDialog(owner, text, kind, std::move(answer), priority);
}

bool LayerMessage::initDialog(engine::Layer* owner, const std::string& text, int kind, Reply answer,
                              std::optional<int> priorityOffset) {
    // Checked before anything is changed, so a refused dialog leaves the owner's touches as they
    // were.
    if (!owner || (kind != 0 && kind != 1)) {
        return false;
    }
    setTouchEnabled(true);
    owner_ = owner;
    answer_ = std::move(answer);
    owner_->setTouchEnabled(false);

    // The backdrop gets the same priority offset as the button row below. Without an offset both
    // are ordinary menus.
    makeDimBackground(kDialogDim, priorityOffset);

    box_ = engine::Sprite::create("ui_bg.png", fccrectx2(0, 0, 320, 200));
    // Without its picture the dialog still opens, with text and buttons only.
    if (box_) {
        box_->setPosition(fccpx2(160, 240));
        addChild(box_);
        growIn(box_);
    }

    text_ = engine::TextLabel::create(text, "ArialMT", fvaluex2(14), fccsizex2(260, 65),
                                      engine::TextAlignment::Center, engine::VerticalTextAlignment::Center);
    text_->setPosition(fccpx2(160, 260));
    addChild(text_);
    growIn(text_);

    engine::MenuItemSprite* ok =
        CreateMenuItem5(KLocalizedString("OK"), [this](engine::MenuItem* item) { CallYes(item); });
    engine::MenuItemSprite* cancel = nullptr;
    if (kind == 0) {
        cancel =
            CreateMenuItem5(KLocalizedString("Cancel"), [this](engine::MenuItem* item) { CallNo(item); });
        ok->setPosition(fccpx2(90, 200));
        cancel->setPosition(fccpx2(210, 200));
    } else {
        ok->setPosition(fccpx2(150, 200));
    }
    // Kept for answerSafely, which must give the same answer as the button marked as safe below.
    kind_ = kind;
    (cancel ? cancel : ok)->setBackRole(engine::MenuItem::BackRole::SafeAnswer);
    engine::Menu* menu =
        priorityOffset
            ? static_cast<engine::Menu*>(PriorityMenu::menuWithItems(*priorityOffset, {ok, cancel}))
            : engine::Menu::createWithItems({ok, cancel});
    // The row grows from the line at y 300 of the design screen.
    menu->setAnchorPoint({0.5f, 300.f / 480.f});
    menu->setPosition(0, 0);
    addChild(menu);
    buttons_ = menu;
    // With the pivot at 300 of 480, a button at y 200 starts at 300, passes 250 at half scale and
    // ends at 200.
    growIn(menu);
    return true;
}

bool LayerMessage::initWithInstant(engine::Layer* owner, const std::string& text,
                                   std::function<void()> onGone) {
    if (!owner) {
        return false;
    }
    setTouchEnabled(true);
    owner_ = owner;
    onGone_ = std::move(onGone);
    owner_->setTouchEnabled(false);

    makeDimBackground(0);  // invisible, but it still swallows touches

    box_ = engine::Sprite::create("ui_bg.png", fccrectx2(0, 0, 320, 150));
    if (box_) {
        box_->setPosition(fccpx2(160, 240));
        addChild(box_);
        growIn(box_);
    }
    text_ = engine::TextLabel::create(text, "ArialMT", fvaluex2(18), fccsizex2(260, 60),
                                      engine::TextAlignment::Center, engine::VerticalTextAlignment::Center);
    text_->setPosition(fccpx2(160, 230));
    addChild(text_);
    growIn(text_);

    // The parts are fully grown at 0.2 s, start to shrink at 1.5 s and are flat at 1.7 s, when
    // endDisappear runs. No touch can shorten this, as there are no buttons.
    runAction(engine::Sequence::create(
        engine::DelayTime::create(1.5f), engine::CallFuncN::create([this](engine::Node* n) { shrink(n); }),
        engine::DelayTime::create(kGrowTime),
        engine::CallFuncN::create([this](engine::Node* n) { endDisappear(n); })));
    return true;
}

void LayerMessage::answerLocked(engine::Layer* owner, const std::string& text) {
    SoundManager::sharedSoundManager()->playWav(Sound::PenaltyBell);
    if (LayerMessage* notice = createWithInstant(owner, text)) {
        owner->addChild(notice);
    }
}

// Searches depth first, a parent before its children, and skips everything below a hidden node.
// Instant messages have no button row, so they are passed over, though their children are still
// searched.
LayerMessage* LayerMessage::openOn(engine::Node* root) {
    if (!root || !root->isVisible()) {
        return nullptr;
    }
    if (auto* dialog = dynamic_cast<LayerMessage*>(root); dialog && dialog->buttons_) {
        return dialog;
    }
    for (engine::Node* child : root->getChildren()) {
        if (LayerMessage* dialog = openOn(child)) {
            return dialog;
        }
    }
    return nullptr;
}

// Goes through answer like a tap, so it is ignored once an answer is under way. On an instant
// message it does nothing.
void LayerMessage::answerSafely() {
    if (buttons_) {
        answer(kind_ == 0 ? 0 : 1);
    }
}

void LayerMessage::CallYes(engine::MenuItem*) {
    answer(1);
}

void LayerMessage::CallNo(engine::MenuItem*) {
    answer(0);
}

// The dialog's own touch flag, set when it opens, serves as the latch: the first answer clears it,
// and a second tap during the 0.2 s of shrinking cannot queue another reply.
void LayerMessage::answer(int data) {
    if (!isTouchEnabled()) {
        return;  // an answer is already on its way
    }
    setTouchEnabled(false);
    runAction(engine::Sequence::create(engine::CallFuncN::create([this](engine::Node* n) { shrink(n); }),
                                       engine::DelayTime::create(kGrowTime),
                                       engine::CallFuncN::create([this, data](engine::Node* n) {
                                           data == 1 ? endLayerOK(n) : endLayerCancel(n);
                                       })));
}

// Any part may be null: the box when its picture is missing, the buttons in the instant form. The
// backdrop is not shrunk and stays until the dialog is removed.
void LayerMessage::shrink(engine::Node*) {
    for (engine::Node* part : {static_cast<engine::Node*>(box_), static_cast<engine::Node*>(text_),
                               static_cast<engine::Node*>(buttons_)}) {
        if (part) {
            part->runAction(engine::ScaleTo::create(kGrowTime, 1.f, 0.f));
        }
    }
}

void LayerMessage::endLayerOK(engine::Node*) {
    close(1);
}

void LayerMessage::endLayerCancel(engine::Node*) {
    close(0);
}

// The order matters. The owner's touches come back before the reply runs, so a reply that opens
// another dialog on the same owner can switch them off again and they stay off. The reply still
// sees this dialog attached to its parent, and removal comes last.
void LayerMessage::close(int data) {
    if (!getParent()) {
        return;  // removed by someone else: nobody waits for an answer any more
    }
    engine::RefPtr<LayerMessage> keep(this);  // the answer may remove the dialog itself
    owner_->setTouchEnabled(true);
    if (answer_) {
        answer_(this, data);
    }
    removeFromParent();
}

// The instant form's counterpart of close, in the same order, so onGone may open a new dialog on
// the owner too.
void LayerMessage::endDisappear(engine::Node*) {
    if (!getParent()) {
        return;
    }
    engine::RefPtr<LayerMessage> keep(this);
    owner_->setTouchEnabled(true);
    if (onGone_) {
        onGone_();
    }
    removeFromParent();
}
