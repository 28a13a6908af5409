/*
 * Builds the in-game bar as one menu of six buttons and passes their presses on to the game
 * screen. Outside a lesson the presses count only while the bar's touch flag is on; init and the
 * downward slide clear that flag. setItem dresses the item slots and stores the slot number in
 * each button's tag, from which CallUseItem reads it back. The pause menu and the boards opened
 * from it hang below the bar as tagged children, so the bar can detect a menu that is open and
 * clear both when it leaves the scene.
 */
#include "overlays/MenuLayerOnGame.h"

#include <cstdio>

#include "engine/scene/Actions.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextLabel.h"
#include "menukit/MenuLayerBase.h"
#include "overlays/LayerMenu.h"
#include "overlays/PuzzleLayerInterfaceHelp.h"
#include "screen/GameScreen.h"
#include "screen/ScreenSound.h"
#include "state/Helpers.h"
#include "state/KDataBase.h"
#include "state/KGlobalData.h"

namespace {

constexpr char kBarFont[] = "Arial Rounded MT Bold";
constexpr int kInterfaceLesson = 5;

// Image number 7 gives "citem7_on.png". Even the longest int needs 24 characters with the
// terminator, so the buffer of 32 is enough.
std::string itemFrame(int imageNumber) {
    char name[32];
    std::snprintf(name, sizeof name, "citem%d_on.png", imageNumber);
    return name;
}

}  // namespace

MenuLayerOnGame* MenuLayerOnGame::node() {
    auto* bar = new MenuLayerOnGame();
    if (!bar->init()) {
        engine::RefPtr<MenuLayerOnGame> drop(bar);
        return nullptr;
    }
    return bar;
}

engine::MenuItemSprite* MenuLayerOnGame::barButton(const char* captionKey,
                                                   engine::MenuItem::Callback handler) {
    engine::Sprite* normal = MenuLayerBase::frameSprite("ui_menuDefault.png");
    engine::TextLabel* caption =
        engine::TextLabel::create(KLocalizedString(captionKey), kBarFont, fvaluex2(16));
    const engine::Size size = normal->getContentSize();
    caption->setPosition(size.width / 2, size.height / 2);
    normal->addChild(caption);
    engine::Sprite* pressed = MenuLayerBase::frameSprite("ui_menuDefault.png");
    pressed->setScale(1.1f);
    // The enlarged picture grows from its lower-left corner, so it is moved back by half of the
    // extra tenth: at width 100 it spans -5 to 105 and stays centred on 50.
    pressed->setPosition(-size.width / 20, -size.height / 20);
    return engine::MenuItemSprite::create(normal, pressed, std::move(handler));
}

bool MenuLayerOnGame::init() {
    setTouchEnabled(false);
    hintButton_ = barButton("HINT", [this](engine::MenuItem* item) { CallBackHint(item); });
    menuButton_ = barButton("MENU", [this](engine::MenuItem* item) { menuOption(item); });
    // The caption and picture are placeholders; the buttons stay hidden until setItem gives the
    // slot a real item.
    for (engine::MenuItemSprite*& button : itemButtons_) {
        button = CreateMenuItem("1", "citem1_on.png", "citem1_on.png",
                                [this](engine::MenuItem* item) { CallUseItem(item); });
    }
    barMenu_ = engine::Menu::create(hintButton_, menuButton_, itemButtons_[0], itemButtons_[1],
                                    itemButtons_[2], itemButtons_[3]);
    addChild(barMenu_, 0, kTagBarMenu);
    hintButton_->setPosition(fccpx2(-110, -218));
    menuButton_->setPosition(fccpx2(112, -218));
    for (int slot = 0; slot < 4; ++slot) {
        // The slots stand 36 apart, at -53, -17, 19 and 55 from the menu's centre line.
        itemButtons_[slot]->setPosition(fccpx2(-53.f + 36.f * slot, -218));
        itemButtons_[slot]->setScale(0.7f);
        itemButtons_[slot]->setVisible(false);
    }
    // The buttons sit 218 below this point, so at 190 they are at height -28, under the screen's
    // edge. showDownBar raises the menu to 240, which brings them to 22.
    barMenu_->setPosition(fccpx2(160, 190));
    return true;
}

engine::MenuItemSprite* MenuLayerOnGame::CreateMenuItem(const std::string& caption,
                                                        const std::string& normalFrame,
                                                        const std::string& pressedFrame,
                                                        engine::MenuItem::Callback handler) {
    engine::Sprite* normal = MenuLayerBase::frameSprite(normalFrame);
    engine::Sprite* pressed = MenuLayerBase::frameSprite(pressedFrame);
    // The button places both pictures by their lower-left corners: the pressed one, at half size
    // from a quarter of the normal one's size, shrinks around its centre.
    const engine::Size size = normal->getContentSize();
    pressed->setScale(0.5f);
    // A picture 80 wide is drawn 40 wide from 20 to 60, so its centre stays at 40.
    pressed->setPosition(size.width / 4, size.height / 4);
    // Both pictures carry their own count label under the same tag, since setItem looks for one in
    // each of them.
    for (engine::Sprite* picture : {normal, pressed}) {
        engine::TextLabel* count = engine::TextLabel::create(caption, kBarFont, fvaluex2(16));
        count->setPosition(picture->getContentSize().width - fvaluex2(8), 0);
        picture->addChild(count, 0, kTagCount);
    }
    return engine::MenuItemSprite::create(normal, pressed, std::move(handler));
}

// Outside a lesson every button is enabled again, which undoes setTutorialButtonsOFF. In a lesson
// only the visibility of HINT and MENU is decided here; the enabled states stay as they were.
void MenuLayerOnGame::onEnter() {
    InGameBar::onEnter();
    GameScreen* screen = GameScreen::shared();
    if (!screen->inLesson()) {
        screen->takeTouches(true);
        hintButton_->setVisible(true);
        menuButton_->setVisible(true);
        hintButton_->setEnabled(true);
        menuButton_->setEnabled(true);
        for (engine::MenuItemSprite* button : itemButtons_) {
            button->setEnabled(true);
        }
    } else {
        const bool interfaceLesson = screen->runLesson() == kInterfaceLesson;
        hintButton_->setVisible(interfaceLesson);
        menuButton_->setVisible(interfaceLesson);
    }
}

// The overlays are removed before the bar leaves. A pause menu left behind would keep its tag, and
// menuOption would then refuse to open a new one.
void MenuLayerOnGame::onExit() {
    removeChildByTag(kTagPauseMenu);
    removeChildByTag(kTagSecondOverlay);
    InGameBar::onExit();
}

// Slots outside 0 to 3 are ignored, and item id -1 empties a slot by hiding its button.
void MenuLayerOnGame::setItem(int slot, int itemId, int count) {
    if (slot < 0 || slot >= 4) {
        return;
    }
    engine::MenuItemSprite* button = itemButtons_[slot];
    if (itemId == -1) {
        button->setVisible(false);
        return;
    }
    button->setVisible(true);
    // Slot 2 gets tag 102, from which CallUseItem gets 2 again by subtracting the base.
    button->setTag(kTagItemBase + slot);
    const std::string frame = itemFrame(g_Data.GetItemImageID(itemId));
    const std::string countText = std::to_string(count);
    // Both pictures are updated, or a pressed button would show the old item. A missing picture or
    // label makes the cast give null and is passed over.
    for (engine::Node* image : {button->getNormalImage(), button->getSelectedImage()}) {
        if (auto* picture = dynamic_cast<engine::Sprite*>(image)) {
            picture->setDisplayFrameName(frame);
        }
        if (auto* label =
                dynamic_cast<engine::TextLabel*>(image ? image->getChildByTag(kTagCount) : nullptr)) {
            label->setString(countText);
        }
    }
}

// Both directions wait 1 s, then rise by 50 in 1 s or sink by 50 in 2 s. MoveBy is relative, so
// the menu is first put at its exact starting height; otherwise an interrupted slide would shift
// every later one. Showing the bar does not switch its touches on.
void MenuLayerOnGame::showDownBar(bool show) {
    barMenu_->stopAllActions();  // a new slide replaces one still under way
    if (show) {
        barMenu_->setPosition(fccpx2(160, 190));
        barMenu_->runAction(engine::Sequence::create(
            engine::DelayTime::create(1.f),
            engine::EaseIn::create(engine::MoveBy::create(1.f, fccpx2(0, 50)), 2.f)));
    } else {
        // Presses stop counting at once, although the bar remains in view during the delay and the
        // slide.
        setTouchEnabled(false);
        barMenu_->setPosition(fccpx2(160, 240));
        barMenu_->runAction(engine::Sequence::create(
            engine::DelayTime::create(1.f),
            engine::EaseIn::create(engine::MoveBy::create(2.f, fccpx2(0, -50)), 2.f)));
    }
}

// Puts the bar at its lowered height without a slide. Pending actions go first, since a waiting
// MoveBy would still move it afterwards. The touch flag is not changed.
void MenuLayerOnGame::initDownBar() {
    barMenu_->stopAllActions();
    barMenu_->setPosition(fccpx2(160, 190));
}

void MenuLayerOnGame::setHelpVisible(bool visible) {
    hintButton_->setVisible(visible);
}

void MenuLayerOnGame::helpInterface(int page) {
    if (PuzzleLayerInterfaceHelp* help = PuzzleLayerInterfaceHelp::node(page)) {
        // Depth 1 puts the help page above the buttons, which are at depth 0.
        addChild(help, 1);
    }
}

// Leaves just item slot n enabled. A value outside 0 to 3, such as -1, disables all six buttons.
void MenuLayerOnGame::setTutorialButtonsOFF(int n) {
    hintButton_->setEnabled(false);
    menuButton_->setEnabled(false);
    for (int i = 0; i < 4; ++i) {
        itemButtons_[i]->setEnabled(i == n);
    }
}

void MenuLayerOnGame::CallBackHint(engine::MenuItem*) {
    if (isTouchEnabled()) {
        GameScreen::shared()->showHint();
    }
}

void MenuLayerOnGame::menuOption(engine::MenuItem*) {
    GameScreen* screen = GameScreen::shared();
    // While an item is being used its popup owns the stage; a pause then would run the item's end
    // over the pause menu. A pause menu already open takes no second one.
    if (!isTouchEnabled() || screen->itemPopupOpen() || getChildByTag(kTagPauseMenu)) {
        return;
    }
    // The frame is held before the menu opens; LayerMenu::CallBack releases it when the player
    // goes back.
    screen->holdFrame(true);
    playScreenSound(Sound::Click);
    if (LayerMenu* menu = LayerMenu::node(this)) {
        addChild(menu, 0, kTagPauseMenu);
    }
}

void MenuLayerOnGame::CallUseItem(engine::MenuItem* item) {
    GameScreen* screen = GameScreen::shared();
    // In the item lesson the one enabled button works although the bar's touch handling is off.
    if (!screen->inLesson() && !isTouchEnabled()) {
        return;
    }
    if (screen->itemPopupOpen()) {
        return;
    }
    playScreenSound(Sound::ItemUse);
    // A result of 0 means the use was accepted. The sound has been played by then, so it is heard
    // for a refused item too.
    const int refused = screen->tryUseItem(item->getTag() - kTagItemBase);
    // Only an accepted use moves the lesson on; a refused one leaves it waiting for the press.
    if (screen->inLesson() && refused == 0 && screen->lessonHooks()) {
        screen->lessonHooks()->itemUsed();
    }
}
