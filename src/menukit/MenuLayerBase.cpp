/*
 * Gives menu pages their common parts: buttons built from sprite frames, framed boxes, and the
 * moving layers of a page. Button makers build a normal and a pressed picture, put captions inside
 * them as children and hand both to a menu item with the caller's answer. A page that slides first
 * calls makeSlidingStrips with the layers off their resting place; the action methods then move
 * them by relative distances. Each action skips a layer that was not made, so a page may use only
 * some of them.
 */
#include "menukit/MenuLayerBase.h"

#include <algorithm>

#include "engine/scene/Actions.h"
#include "engine/scene/BitmapLabel.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextLabel.h"
#include "menukit/PriorityMenu.h"
#include "sound/SoundManager.h"
#include "state/Helpers.h"

namespace {

constexpr char kCaptionFont[] = "ArialMT";
constexpr char kItemCaptionFont[] = "Arial Rounded MT Bold";
// A caption with one of these tags can be found again as a child of its button picture, for
// instance to change its text.
constexpr int kNormalCaptionTag = 102;
constexpr int kPressedCaptionTag = 103;
constexpr float kSlideTime = 0.2f;

// A picture placed inside its button by its lower-left corner, grown (or shrunk) by scale and moved
// by offset times its own size.
engine::Sprite* buttonPicture(const std::string& frame, float scale, float offset) {
    engine::Sprite* sprite = MenuLayerBase::frameSprite(frame);
    sprite->setAnchorPoint({0.f, 0.f});
    sprite->setScale(scale);
    const engine::Size size = sprite->getContentSize();
    sprite->setPosition(size.width * offset, size.height * offset);
    return sprite;
}

// The pressed picture of the text and picture buttons: a tenth larger, around the normal one's centre.
engine::Sprite* grownPicture(const std::string& frame) {
    // The offset takes back half of the growth on each side: a picture 100 wide becomes 110 wide
    // and starts at -5, so it ends at 105 and its centre stays at 50.
    return buttonPicture(frame, 1.1f, -0.05f);
}

void addCenteredCaption(engine::Node* picture, engine::Node* caption, int tag) {
    // Uses the unscaled size, because a child lives in its parent's own coordinates. The caption
    // of an enlarged picture therefore stays centred and grows with it.
    const engine::Size size = picture->getContentSize();
    caption->setPosition(size.width / 2, size.height / 2);
    picture->addChild(caption, 0, tag);
}

engine::TextLabel* caption(const std::string& text, const char* font, float size) {
    return engine::TextLabel::create(text, font, fvaluex2(size));
}

// The text buttons: both pictures of one frame, each with its own centred caption.
engine::MenuItemSprite* textButton(const std::string& frame, const std::string& text, bool tagged,
                                   MenuLayerBase::Answer answer) {
    // Each picture needs a caption of its own, since a node has one parent. Code that changes the
    // text later must change both.
    engine::Sprite* normal = buttonPicture(frame, 1.f, 0.f);
    engine::Sprite* pressed = grownPicture(frame);
    addCenteredCaption(normal, caption(text, kCaptionFont, 18),
                       tagged ? kNormalCaptionTag : engine::Node::kTagInvalid);
    addCenteredCaption(pressed, caption(text, kCaptionFont, 18),
                       tagged ? kPressedCaptionTag : engine::Node::kTagInvalid);
    return engine::MenuItemSprite::create(normal, pressed, std::move(answer));
}

// The item-slot pictures: the normal one as it is, the pressed one at pressedScale from a quarter of
// the normal picture's size.
engine::MenuItemSprite* slotButton(const std::string& normalFrame, const std::string& pressedFrame,
                                   float pressedScale, MenuLayerBase::Answer answer,
                                   engine::Sprite** normalOut, engine::Sprite** pressedOut) {
    engine::Sprite* normal = buttonPicture(normalFrame, 1.f, 0.f);
    engine::Sprite* pressed = MenuLayerBase::frameSprite(pressedFrame);
    pressed->setAnchorPoint({0.f, 0.f});
    pressed->setScale(pressedScale);
    const engine::Size size = normal->getContentSize();
    // At scale 0.5 a pressed picture as large as the normal one comes out centred: with a size of
    // 40 it is 20 wide and reaches from 10 to 30.
    pressed->setPosition(size.width / 4, size.height / 4);
    *normalOut = normal;
    *pressedOut = pressed;
    return engine::MenuItemSprite::create(normal, pressed, std::move(answer));
}

// The charge count of an item slot over its small circle.
void addCircleCaption(engine::Sprite* picture, const std::string& text) {
    engine::Sprite* circle = MenuLayerBase::frameSprite("circle.png");
    circle->setPosition(fccpx2(8, 34));
    circle->setScale(0.8f);
    picture->addChild(circle);
    engine::TextLabel* label = caption(text, kItemCaptionFont, 14);
    label->setPosition(fccpx2(8, 35));
    // Added after the circle so that it is drawn over it. The tag is the same on the normal and
    // the pressed picture, so look it up within one picture and not across the button.
    picture->addChild(label, 0, kNormalCaptionTag);
}

}  // namespace

// Never returns null: an unknown frame name gives an empty sprite. The builders here rely on this
// and use the result without a check.
engine::Sprite* MenuLayerBase::frameSprite(const std::string& frame) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    return sprite ? sprite : engine::Sprite::create();
}

engine::Sprite* MenuLayerBase::addFrame(engine::Node* parent, const std::string& frame, float x, float y) {
    engine::Sprite* sprite = frameSprite(frame);
    sprite->setPosition(fccpx2(x, y));
    parent->addChild(sprite);
    return sprite;
}

engine::TextLabel* MenuLayerBase::addLabel(engine::Node* parent, const std::string& text, const char* font,
                                           float size, float x, float y, engine::Point anchor,
                                           engine::Color3B colour) {
    engine::TextLabel* label = engine::TextLabel::create(text, font, fvaluex2(size));
    // The anchor is the point of the label that lands on x, y: {0, 0.5} starts the text at x, {1,
    // 0.5} ends it there.
    label->setAnchorPoint(anchor);
    label->setPosition(fccpx2(x, y));
    label->setColor(colour);
    parent->addChild(label);
    return label;
}

engine::MenuItemSprite* MenuLayerBase::CreateMenuItem(const std::string& caption, Answer answer) {
    return textButton("main_button.png", caption, true, std::move(answer));
}

engine::MenuItemSprite* MenuLayerBase::CreateMenuItem2(const std::string& caption,
                                                       const std::string& normalFrame,
                                                       const std::string& pressedFrame, Answer answer) {
    engine::Sprite* normal = buttonPicture(normalFrame, 1.f, 0.f);
    // Only the normal picture carries the caption. If the font cannot be loaded, the button is
    // made without one.
    if (engine::BitmapLabel* label =
            engine::BitmapLabel::create(caption, "runeMatch_str.fnt", engine::TextAlignment::Center)) {
        addCenteredCaption(normal, label, engine::Node::kTagInvalid);
    }
    return engine::MenuItemSprite::create(normal, grownPicture(pressedFrame), std::move(answer));
}

engine::MenuItemSprite* MenuLayerBase::CreateMenuItem3(const std::string& normalFrame,
                                                       const std::string& pressedFrame, Answer answer) {
    return engine::MenuItemSprite::create(buttonPicture(normalFrame, 1.f, 0.f), grownPicture(pressedFrame),
                                          std::move(answer));
}

engine::MenuItemSprite* MenuLayerBase::CreateBackButton(Answer answer) {
    // Both pictures share one frame, so a press shows only as the tenth of growth.
    engine::MenuItemSprite* back = CreateMenuItem3("back_button.png", "back_button.png", std::move(answer));
    back->setBackRole(engine::MenuItem::BackRole::Back);
    return back;
}

engine::MenuItemSprite* MenuLayerBase::CreateMenuItem4(const std::string& caption, Answer answer) {
    return textButton("ui_button.png", caption, true, std::move(answer));
}

engine::MenuItemSprite* MenuLayerBase::CreateMenuItem5(const std::string& caption, Answer answer) {
    return textButton("ui_button_02.png", caption, false, std::move(answer));
}

engine::MenuItemSprite* MenuLayerBase::CreateMenuItem6(const std::string& caption,
                                                       const std::string& normalFrame,
                                                       const std::string& pressedFrame, Answer answer) {
    engine::Sprite *normal = nullptr, *pressed = nullptr;
    engine::MenuItemSprite* item =
        slotButton(normalFrame, pressedFrame, 0.5f, std::move(answer), &normal, &pressed);
    // Both pictures carry the count, so it stays visible during a press, at half size because the
    // pressed picture is scaled by 0.5.
    addCircleCaption(normal, caption);
    addCircleCaption(pressed, caption);
    return item;
}

engine::MenuItemSprite* MenuLayerBase::CreateMenuItem7(const std::string& caption,
                                                       const std::string& normalFrame,
                                                       const std::string& pressedFrame, Answer answer) {
    engine::Sprite *normal = nullptr, *pressed = nullptr;
    engine::MenuItemSprite* item =
        slotButton(normalFrame, pressedFrame, 0.5f, std::move(answer), &normal, &pressed);
    // The count is on the normal picture only, and is left out when its bitmap font is missing.
    if (engine::BitmapLabel* label = engine::BitmapLabel::create(caption, "o_number_item_12.fnt")) {
        label->setPosition(fccpx2(10, 34));
        normal->addChild(label, 0, kNormalCaptionTag);
    }
    return item;
}

engine::MenuItemSprite* MenuLayerBase::CreateMenuItem8(const std::string& caption,
                                                       const std::string& normalFrame,
                                                       const std::string& pressedFrame, Answer answer) {
    engine::Sprite *normal = nullptr, *pressed = nullptr;
    engine::MenuItemSprite* item =
        slotButton(normalFrame, pressedFrame, 0.75f, std::move(answer), &normal, &pressed);
    // The parameter hides the helper function of the same name, so the helper needs the leading
    // ::.
    addCenteredCaption(normal, ::caption(caption, kItemCaptionFont, 14), kNormalCaptionTag);
    return item;
}

engine::MenuItemSprite* MenuLayerBase::CreateMenuItem9(const std::string& normalFrame,
                                                       const std::string& pressedFrame, Answer answer) {
    // slotButton writes through both pointers, so they must be given even though no caption is
    // added here.
    engine::Sprite *normal = nullptr, *pressed = nullptr;
    return slotButton(normalFrame, pressedFrame, 0.5f, std::move(answer), &normal, &pressed);
}

// Builds the frame from four corners, four edges and a middle around centre. Only the size of rect
// is used, and all values are pixels, without the design-unit scaling that addFrame applies. For
// 100 by 60, dx is 46 and dy 26, which puts the corner centres 4 pixels inside the outline; the
// inner part is 84 by 44, and 8 + 84 + 8 gives the full width.
void MenuLayerBase::AppendUIBox(engine::Node* parent, engine::Point centre, engine::Rect rect) {
    constexpr float kBand = 8.f;  // corner and edge thickness in pixels
    const float w = rect.size.width, h = rect.size.height;
    const float dx = (w - kBand) / 2, dy = (h - kBand) / 2;
    // A box too small for its frame gets empty edges rather than rectangles of negative size.
    const float innerW = std::max(w - 2 * kBand, 0.f), innerH = std::max(h - 2 * kBand, 0.f);
    // x and y are offsets from the box's centre. The corners are whole sprite frames and ignore
    // cutW and cutH; the other pieces are cut from a picture of their own to that size.
    struct Piece {
        const char* name;
        bool frame;
        float x, y;
        float cutW, cutH;
    };
    const Piece pieces[] = {
        {"box_ui_bg_01.png", true, -dx, dy, 0, 0},         {"box_ui_bg_02.png", false, 0, dy, innerW, kBand},
        {"box_ui_bg_03.png", true, dx, dy, 0, 0},          {"box_ui_bg_04.png", false, -dx, 0, kBand, innerH},
        {"box_ui_bg_05.png", false, 0, 0, innerW, innerH}, {"box_ui_bg_06.png", false, dx, 0, kBand, innerH},
        {"box_ui_bg_07.png", true, -dx, -dy, 0, 0},        {"box_ui_bg_08.png", false, 0, -dy, innerW, kBand},
        {"box_ui_bg_09.png", true, dx, -dy, 0, 0},
    };
    for (const Piece& p : pieces) {
        engine::Sprite* sprite = p.frame ? engine::Sprite::createWithSpriteFrameName(p.name)
                                         : engine::Sprite::create(p.name, {0, 0, p.cutW, p.cutH});
        if (!sprite) {
            continue;  // a missing piece leaves a gap, not a crash
        }
        sprite->setPosition(centre.x + p.x, centre.y + p.y);
        parent->addChild(sprite);
    }
}

// The move is relative, so calls add up: a panel that starts at x 300 comes to rest after -300,
// and a further 300 takes it out again.
void MenuLayerBase::actionCenter(int d, bool horizontal) {
    const float distance = fvaluex2(static_cast<float>(d));
    if (centerPanel_) {
        centerPanel_->runAction(engine::MoveBy::create(
            kSlideTime, horizontal ? engine::Point{distance, 0} : engine::Point{0, distance}));
    }
    if (dimBackground_) {
        // One call serves both entrance and exit by looking at the current opacity: an invisible
        // backdrop fades in, any other fades out. A call in the middle of a fade-in therefore
        // starts a fade-out.
        if (dimBackground_->getOpacity() != 0) {
            dimBackground_->runAction(engine::FadeOut::create(kSlideTime));
        } else {
            dimBackground_->runAction(engine::FadeIn::create(kSlideTime));
        }
    }
}

// The sign of d gives the direction, not the method's name: slideAway passes -100 to send the
// bottom strip down. This slide takes 0.1 s, half the time of the others.
void MenuLayerBase::actionUp(int d) {
    if (bottomStrip_) {
        bottomStrip_->runAction(
            engine::EaseIn::create(engine::MoveBy::create(0.1f, {0, fvaluex2(static_cast<float>(d))}), 2.f));
    }
}

void MenuLayerBase::actionDown(int d) {
    if (topStrip_) {
        topStrip_->runAction(engine::EaseIn::create(
            engine::MoveBy::create(kSlideTime, {0, fvaluex2(static_cast<float>(d))}), 2.f));
    }
}

// Sends the centre sideways, the bottom strip down and the top strip up, and toggles the backdrop
// through actionCenter. The wait equals the longest slide, so done runs when the layers are out;
// it also runs on a page that has no strips.
void MenuLayerBase::slideAway(std::function<void()> done) {
    actionCenter(300, true);
    actionUp(-100);
    actionDown(40);
    runAction(engine::Sequence::create(engine::DelayTime::create(kSlideTime),
                                       engine::CallFunc::create(std::move(done))));
}

void MenuLayerBase::actionFlag(engine::Sprite* sprite) {
    if (!sprite) {
        return;
    }
    sprite->setVisible(true);
    // Flattened first, so nothing shows during the 0.3 s delay. The flag then springs to full
    // height over 0.7 s, one second in all.
    sprite->setScaleY(0.f);
    sprite->runAction(
        engine::Sequence::create(engine::DelayTime::create(0.3f),
                                 engine::EaseElasticOut::create(engine::ScaleTo::create(0.7f, 1.f), 0.4f)));
}

// Puts the layers at their resting place at once, without a slide. Zero is that place because
// their contents are laid out in screen coordinates.
void MenuLayerBase::menuLayerPositionZero() {
    for (engine::Layer* layer : {topStrip_, centerPanel_, bottomStrip_}) {
        if (layer) {
            layer->setPosition(0, 0);
        }
    }
}

void MenuLayerBase::soundActionPlay(engine::Node*, Sound sound) {
    SoundManager::sharedSoundManager()->playWav(sound);
}

void MenuLayerBase::playClick() {
    SoundManager::sharedSoundManager()->playWav(Sound::Click);
}

// The start points are offsets from rest in design units, to be undone by the action methods: a
// centre start of (300, 0) needs actionCenter(-300, true). Call it once per page, since a second
// call would add new layers and leave the old ones as children that no action moves.
void MenuLayerBase::makeSlidingStrips(engine::Point topStart, engine::Point centerStart,
                                      engine::Point bottomStart) {
    centerPanel_ = engine::Layer::create();
    topStrip_ = engine::Layer::create();
    bottomStrip_ = engine::Layer::create();
    centerPanel_->setPosition(fccpx2(centerStart.x, centerStart.y));
    topStrip_->setPosition(fccpx2(topStart.x, topStart.y));
    bottomStrip_->setPosition(fccpx2(bottomStart.x, bottomStart.y));
    // The centre goes in first, so the top and bottom strips are drawn over it while it slides.
    addChild(centerPanel_);
    addChild(topStrip_);
    addChild(bottomStrip_);
}

// The backdrop is the picture of a screen-sized button, which is how it catches touches even at
// opacity 0. On an empty page it gets z-order 0; if the first child has 0, it gets -1 and goes
// below it.
engine::Menu* MenuLayerBase::makeDimBackground(uint8_t opacity, std::optional<int> priorityOffset) {
    dimBackground_ = engine::Sprite::create("ui_bg.png", fccrectx2(0, 0, 320, 480));
    if (!dimBackground_) {
        dimBackground_ = engine::Sprite::create();
        // The empty sprite gets the full design size, so the button keeps its touch area without
        // the picture.
        dimBackground_->setContentSize(fccsizex2(320, 480));
    }
    dimBackground_->setOpacity(opacity);
    // With no pressed picture and no answer, a tap on the backdrop changes nothing and ends there.
    engine::MenuItemSprite* button = engine::MenuItemSprite::create(dimBackground_, nullptr, nullptr);
    button->setAnchorPoint({0.f, 0.f});
    button->setPosition(0, 0);
    engine::Menu* menu =
        priorityOffset ? static_cast<engine::Menu*>(PriorityMenu::menuWithItems(*priorityOffset, {button}))
                       : engine::Menu::create(button);
    menu->setPosition(0, 0);
    // The first child: drawn under everything and asked for touches after every other button.
    addChild(menu, getChildren().empty() ? 0 : getChildren().front()->getZOrder() - 1);
    return menu;
}
