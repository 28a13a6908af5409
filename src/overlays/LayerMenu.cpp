/*
 * Builds the pause overlay as three sliding strips and turns its button presses into ways out of
 * the pause or into further overlays on top of it. Back, Main Menu and a confirmed restart all end
 * the menu and share the acted_ latch through actOnce, so just one of them can run. Options, Score
 * and the restart question read the latch without setting it, which leaves the menu usable after
 * they close. The ending paths keep a reference to the menu while they detach it, because they are
 * still running inside it.
 */
#include "overlays/LayerMenu.h"

#include "engine/scene/Actions.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextLabel.h"
#include "menukit/LayerMessage.h"
#include "overlays/MenuLayerOnGame.h"
#include "overlays/MenuOption.h"
#include "overlays/MenuScore.h"
#include "rules/KPuzzleBody_SinglePlay.h"
#include "rules/LevelBands.h"
#include "screen/GameOverlays.h"
#include "screen/GameScreen.h"
#include "screen/ScreenSound.h"
#include "state/Helpers.h"
#include "state/KDataBase.h"
#include "state/KGlobalData.h"

namespace {

constexpr int kMainMenuPage = 0;

void addText(engine::Node* parent, const std::string& text, const char* font, float size, float x, float y) {
    engine::TextLabel* label = engine::TextLabel::create(text, font, fvaluex2(size));
    label->setPosition(fccpx2(x, y));
    parent->addChild(label);
}

// The pause menu's Restart, by the chances the progress holds.
bool restartOffered() {
    return KPuzzleBody_SinglePlay::RestartOffered(g_Data.CurrentLevel(), g_Data.chancesLeft);
}

// The leaveToMenu hook may be unset; it is tested first, so an empty one is skipped instead of
// being called.
void leaveToMenuPage(int page) {
    if (const auto& leave = GameOverlays::shared().leaveToMenu) {
        leave(page);
    }
}

}  // namespace

LayerMenu* LayerMenu::node(engine::Node* owner) {
    auto* menu = new LayerMenu();
    if (!menu->init(owner)) {
        engine::RefPtr<LayerMenu> drop(menu);
        return nullptr;
    }
    return menu;
}

bool LayerMenu::init(engine::Node* owner) {
    setTouchEnabled(true);
    owner_ = owner;
    makeDimBackground(0);
    makeSlidingStrips({0, 20}, {0, 100}, {0, -100});
    // The strips are filled after makeSlidingStrips and before the three slide calls, so the
    // pictures and buttons travel with their strips.
    buildStrips();
    actionUp(100);
    actionDown(-20);
    actionCenter(-100, false);
    return true;
}

void LayerMenu::buildStrips() {
    addFrame(topStrip_, "ui_up.png", 160, 467);
    addFrame(topStrip_, KLocalizedPicture("menu_txt.png"), 160, 468);

    // The box goes in first: its middle piece would otherwise cover the texts it frames.
    AppendUIBox(centerPanel_, fccpx2(160, 335), fccrectx2(0, 0, 260, 152));
    addText(centerPanel_, "STAGE", "ArialMT", 18, 160, 380);
    addText(centerPanel_, stageName(g_Data.CurrentLevel()), "TimesNewRomanPS-BoldMT", 52, 160, 330);

    // The answer is taken once, so the height of the lower frame (87 with Restart, 34 without) and
    // the presence of the button cannot disagree.
    const bool withRestart = restartOffered();
    addFrame(bottomStrip_, "menu_ui_down.png", 160, withRestart ? 87 : 34);
    engine::MenuItemSprite* back = CreateBackButton([this](engine::MenuItem* i) { CallBackAct(i); });
    back->setPosition(fccpx2(33, 33));
    back->setTag(kTagBack);
    engine::MenuItemSprite* options = CreateMenuItem3("options_button.png", "options_button.png",
                                                      [this](engine::MenuItem* i) { CallSound(i); });
    options->setPosition(fccpx2(286, 33));
    options->setTag(kTagOptions);
    // Stays null when Restart is not offered and goes into the list below as it is, so
    // createWithItems has to accept null entries.
    engine::MenuItemSprite* restartButton = nullptr;
    if (withRestart) {
        restartButton =
            CreateMenuItem4(KLocalizedString("Restart"), [this](engine::MenuItem* i) { CallRestart(i); });
        restartButton->setPosition(fccpx2(160, 133));
    }
    engine::MenuItemSprite* mainMenu =
        CreateMenuItem4(KLocalizedString("Main Menu"), [this](engine::MenuItem* i) { CallMainMenu(i); });
    mainMenu->setPosition(fccpx2(160, 83));
    engine::MenuItemSprite* score =
        CreateMenuItem4(KLocalizedString("Score"), [this](engine::MenuItem* i) { CallScore(i); });
    score->setPosition(fccpx2(160, 33));
    engine::Menu* buttons = engine::Menu::createWithItems({back, options, restartButton, mainMenu, score});
    // With the menu at the origin, the button positions above count directly in the strip's own
    // coordinates.
    buttons->setPosition(0, 0);
    bottomStrip_->addChild(buttons);
}

// True for the first caller and false from then on; acted_ is not set back, so a menu that has
// begun to close cannot be used again.
bool LayerMenu::actOnce() {
    if (acted_) {
        return false;
    }
    acted_ = true;
    return true;
}

void LayerMenu::CallBackAct(engine::MenuItem*) {
    if (!actOnce()) {
        return;
    }
    playScreenSound(Sound::Click);
    actionCenter(300, false);
    actionUp(-200);
    actionDown(40);
    // The slides get 0.2 s before CallBack detaches the menu; removing it at once would cut them
    // off.
    runAction(engine::Sequence::create(engine::DelayTime::create(0.2f),
                                       engine::CallFuncN::create([this](engine::Node* n) { CallBack(n); })));
}

void LayerMenu::CallBack(engine::Node*) {
    // A menu that has already been detached has nothing left to close, and the frame hold is then
    // left alone.
    if (!getParent()) {
        return;
    }
    // removeFromParent may drop the last other reference; this one keeps the object alive until
    // the method returns.
    engine::RefPtr<LayerMenu> keep(this);
    if (owner_) {
        owner_->setVisible(true);
    }
    // Ends the hold that MenuLayerOnGame::menuOption set before it opened this menu.
    GameScreen::shared()->holdFrame(false);
    removeFromParent();
}

void LayerMenu::CallSound(engine::MenuItem*) {
    if (acted_) {
        return;
    }
    playScreenSound(Sound::Click);
    if (MenuOption* options = MenuOption::node()) {
        addChild(options, 20);
    }
}

void LayerMenu::CallRestart(engine::MenuItem*) {
    // The chances are checked again at the press: 2 pass, 1 does not. The latch is merely read,
    // since the player can still decline.
    if (acted_ || g_Data.chancesLeft < 2) {
        return;
    }
    playScreenSound(Sound::Click);
    LayerMessage* dialog = LayerMessage::create(this, KLocalizedString("Do you really want to restart ?"), 0,
                                                [this](engine::Node* d, int data) { restart(d, data); });
    if (dialog) {
        addChild(dialog, 10);
    }
}

void LayerMenu::restart(engine::Node*, int data) {
    // The answer is tested before actOnce, so declining (any data but 1) does not use up the latch
    // and the other buttons keep working.
    if (data != 1 || !actOnce()) {
        return;
    }
    engine::RefPtr<LayerMenu> keep(this);
    if (owner_) {
        owner_->setVisible(true);
    }
    // The menu leaves the tree before the game restarts, so the restart does not find it still
    // attached.
    removeFromParent();
    GameScreen::shared()->restartGame();
}

void LayerMenu::CallMainMenu(engine::MenuItem*) {
    if (!actOnce()) {
        return;
    }
    // Taken before leaveToMenuPage, which may already take down the tree this menu hangs in.
    engine::RefPtr<LayerMenu> keep(this);
    playScreenSound(Sound::Click);
    leaveToMenuPage(kMainMenuPage);
    removeFromParent();
}

void LayerMenu::CallScore(engine::MenuItem*) {
    if (acted_ || !getParent()) {
        return;
    }
    playScreenSound(Sound::Click);
    // The board stands beside the menu, which it shows again when it closes.
    if (MenuScore* board = MenuScore::node(this)) {
        setVisible(false);
        // The board gets the menu's parent and depth, hence the parent check above. Its tag lets
        // MenuLayerOnGame::onExit remove it when the bar goes.
        getParent()->addChild(board, getZOrder(), MenuLayerOnGame::kTagSecondOverlay);
    }
}
