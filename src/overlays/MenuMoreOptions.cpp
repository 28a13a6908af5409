/*
 * Lays out a page of settings and writes each change to the stored options as soon as its button
 * is pressed. A yes/no choice is a box button with a check mark as its child; the mark's
 * visibility is the state that a press flips, and the flipped value is what gets stored. The
 * language button instead steps through a list and rewrites its own caption. The full-screen row
 * exists only when a switchable window is offered, so code that handles its box must allow for
 * null.
 */
#include "overlays/MenuMoreOptions.h"

#include <string>

#include "engine/core/WindowMode.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextLabel.h"
#include "overlays/MenuCredits.h"
#include "screen/StoneStyle.h"
#include "state/Helpers.h"
#include "state/KDataBase.h"
#include "state/PlayerOptions.h"

namespace {

constexpr char kFont[] = "Arial Rounded MT Bold";
constexpr int kMarkTag = 1;  // the check mark, a child of its box
// The languages by their own names, after the device's language.
constexpr const char* kLanguageNames[kLanguageChoices] = {nullptr, "English", "日本語", "한국어", "中文"};

// The anchor decides which point of the text lies on x and y: {0, 0.5} starts the text at x and
// centres it on y.
engine::TextLabel* label(engine::Node* parent, const std::string& text, float size, engine::Point anchor,
                         float x, float y) {
    engine::TextLabel* l = engine::TextLabel::create(text, kFont, fvaluex2(size));
    l->setAnchorPoint(anchor);
    l->setPosition(fccpx2(x, y));
    parent->addChild(l);
    return l;
}

// Shrinks a text button's captions (tags 102 and 103) that are wider than the button.
void fitCaptions(engine::MenuItemSprite* button) {
    // A caption may fill nine tenths of the button: with a button 200 wide the room is 180, and a
    // caption 240 wide is scaled to 0.75. A caption that fits gets scale 1, which undoes the
    // shrinking of a longer one before it.
    const float room = button->getContentSize().width * 0.9f;
    for (engine::Node* picture : {button->getNormalImage(), button->getSelectedImage()}) {
        for (int tag : {102, 103}) {
            if (engine::Node* text = picture ? picture->getChildByTag(tag) : nullptr) {
                const float width = text->getContentSize().width;
                text->setScale(width > room ? room / width : 1.f);
            }
        }
    }
}

// Turns a box's mark and gives its new state.
bool toggle(engine::MenuItemSprite* box) {
    // Without a box or a mark nothing changes and the answer is false.
    engine::Node* mark = box ? box->getChildByTag(kMarkTag) : nullptr;
    if (!mark) {
        return false;
    }
    mark->setVisible(!mark->isVisible());
    return mark->isVisible();
}

}  // namespace

MenuMoreOptions* MenuMoreOptions::node() {
    auto* page = new MenuMoreOptions;
    if (!page->init()) {
        page->release();
        return nullptr;
    }
    return page;
}

bool MenuMoreOptions::init() {
    setTag(kTag);
    buildFrame();
    AppendUIBox(centerPanel_, fccpx2(160, 255), fccrectx2(0, 0, 260, 330));

    label(centerPanel_, KLocalizedString("option language"), 16, {0.f, 0.5f}, 56, 392);
    language_ = CreateMenuItem4("", [this](engine::MenuItem* item) { CallLanguage(item); });
    language_->setPosition(fccpx2(160, 360));
    // Fills the empty caption given above; it uses language_, so the button must exist first.
    updateLanguageCaption();
    engine::TextLabel* note =
        engine::TextLabel::create(KLocalizedString("option language next start"), kFont, fvaluex2(10),
                                  fccsizex2(230, 0), engine::TextAlignment::Center);
    note->setPosition(fccpx2(160, 328));
    note->setColor({200, 190, 160});
    centerPanel_->addChild(note);

    // The marks start from the stored options, so the first press flips the value that is really
    // in force.
    highContrast_ = addChoice(290, "option high contrast", MyData_Option(PlayerOption::HighContrastRunes),
                              [this](engine::MenuItem* item) { CallHighContrast(item); });
    reducedMotion_ = addChoice(250, "option reduced motion", MyData_Option(PlayerOption::ReducedMotion),
                               [this](engine::MenuItem* item) { CallReducedMotion(item); });
    // Without a window fullScreen_ keeps its null members, the list below receives a null entry,
    // and the row at height 210 stays blank.
    if (const engine::WindowMode* window = engine::WindowMode::offered()) {
        fullScreen_ = addChoice(210, "option full screen", window->fullScreen(),
                                [this](engine::MenuItem* item) { CallFullScreen(item); });
    }
    credits_ = CreateMenuItem4(KLocalizedString("option credits"),
                               [this](engine::MenuItem* item) { CallCredits(item); });
    credits_->setPosition(fccpx2(160, 135));
    fitCaptions(credits_);

    engine::Menu* menu = engine::Menu::createWithItems(
        {language_, highContrast_.box, reducedMotion_.box, fullScreen_.box, credits_});
    menu->setPosition(0, 0);
    centerPanel_->addChild(menu);
    return true;
}

// Makes one row: the box at x 59, its mark in the middle of it, and the caption starting at 72.
// The caller has to put the returned box into a menu, because it is not attached to anything here.
MenuMoreOptions::Choice MenuMoreOptions::addChoice(float y, const char* textKey, bool on, Answer answer) {
    Choice choice;
    choice.box = CreateMenuItem3("options_check_box.png", "options_check_box.png", std::move(answer));
    choice.box->setPosition(fccpx2(59, y));
    choice.mark = frameSprite("options_check.png");
    const engine::Size size = choice.box->getContentSize();
    choice.mark->setPosition(size.width / 2, size.height / 2);
    choice.mark->setVisible(on);
    // toggle and checked find the mark by this tag; the pointer in Choice is not what they use.
    choice.box->addChild(choice.mark, 1, kMarkTag);
    // Appended piecewise: GCC 12 at -O3 warns falsely about " " + string (-Wrestrict).
    std::string caption = " ";
    caption += KLocalizedString(textKey);
    label(centerPanel_, caption, 13, {0.f, 0.5f}, 72, y);
    return choice;
}

bool MenuMoreOptions::checked(const engine::MenuItemSprite* box) {
    const engine::Node* mark = box ? box->getChildByTag(kMarkTag) : nullptr;
    return mark && mark->isVisible();
}

void MenuMoreOptions::updateLanguageCaption() {
    const int choice = MyData_LanguageChoice();
    // Choice 0 has no name in the table, where its entry is null, so it must take the localized
    // text instead.
    const std::string caption =
        choice == 0 ? std::string(KLocalizedString("option language system")) : kLanguageNames[choice];
    // Each of the two pictures may hold two caption labels, and all of them need the new text
    // before fitCaptions measures them.
    for (engine::Node* picture : {language_->getNormalImage(), language_->getSelectedImage()}) {
        for (int tag : {102, 103}) {
            if (auto* text =
                    dynamic_cast<engine::TextLabel*>(picture ? picture->getChildByTag(tag) : nullptr)) {
                text->setString(caption);
            }
        }
    }
    fitCaptions(language_);
}

void MenuMoreOptions::CallLanguage(engine::MenuItem*) {
    playClick();
    // The remainder sends the last choice back to 0, the device's language.
    MyData_SetLanguageChoice((MyData_LanguageChoice() + 1) % kLanguageChoices);
    updateLanguageCaption();
}

void MenuMoreOptions::CallHighContrast(engine::MenuItem*) {
    playClick();
    MyData_SetOption(PlayerOption::HighContrastRunes, toggle(highContrast_.box));
    // The stones are restyled after the option is stored, as the call receives the scene alone and
    // not the new value. Stones already at rest thus change at once.
    restyleRestingStones(engine::Director::shared().getRunningScene());
}

void MenuMoreOptions::CallReducedMotion(engine::MenuItem*) {
    playClick();
    MyData_SetOption(PlayerOption::ReducedMotion, toggle(reducedMotion_.box));
}

void MenuMoreOptions::CallFullScreen(engine::MenuItem*) {
    playClick();
    const bool full = toggle(fullScreen_.box);
    // The window is asked for again at each press instead of being kept from init, and a missing
    // one is passed over.
    if (engine::WindowMode* window = engine::WindowMode::offered()) {
        window->setFullScreen(full);
    }
}

void MenuMoreOptions::CallCredits(engine::MenuItem*) {
    playClick();
    // The credits become a child of this page at depth 1, above its own content; if they could not
    // be built, the page simply stays as it is.
    if (MenuCredits* credits = MenuCredits::node()) {
        addChild(credits, 1);
    }
}
