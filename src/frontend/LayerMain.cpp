#include "frontend/LayerMain.h"

#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextLabel.h"
#include "frontend/MenuPages.h"
#include "frontend/SceneSwitch.h"
#include "overlays/MenuOption.h"
#include "overlays/MenuScore.h"
#include "sound/SoundManager.h"
#include "sound/SoundTable.h"
#include "state/Helpers.h"
#include "state/KDataBase.h"
#include "state/KGlobalData.h"

namespace {

// The logo picture the string tables name for the language; none when the key is missing (its text
// names no picture) or the named picture cannot be read.
engine::Sprite* localizedLogo() {
    return engine::Sprite::create(KLocalizedString("zelLogo.png"));
}

}  // namespace

LayerMain* LayerMain::node() {
    auto* page = new LayerMain();
    // On failure, release gives up the reference that new created, which destroys the half-built
    // page.
    if (!page->init()) {
        page->release();
        return nullptr;
    }
    return page;
}

bool LayerMain::init() {
    setTag(kTag);
    engine::TextLabel* version = engine::TextLabel::create("V " SW_VERSION, "Arial-BoldMT", fvaluex2(12));
    version->setColor({230, 200, 0});
    // On the leather below the page, clear of the buttons whichever of them show.
    version->setPosition(fccpx2(160, 20));
    addChild(version);

    // The title belongs to this page alone: on the others it would read as one more stage node.
    addFrame(this, "main_title.png", 160, 367);

    logo_ = localizedLogo();
    if (logo_) {
        logo_->setAnchorPoint({0.5f, 0.5f});
        logo_->setPosition(fccpx2(290, 445));
        addChild(logo_);
    }

    tutorial_ =
        CreateMenuItem(KLocalizedString("tutorial_text"), [this](engine::MenuItem* b) { CallInfo(b); });
    continue_ =
        CreateMenuItem(KLocalizedString("Continue"), [this](engine::MenuItem* b) { CallContinue(b); });
    play_ = CreateMenuItem(KLocalizedString("Play"), [this](engine::MenuItem* b) { CallNewGame(b); });
    daily_ = CreateMenuItem(KLocalizedString("Daily"), [this](engine::MenuItem* b) { CallDaily(b); });
    score_ = CreateMenuItem(KLocalizedString("Score"), [this](engine::MenuItem* b) { CallScore(b); });
    social_ = CreateMenuItem3("facebook_logo.png", "facebook_logo.png",
                              [this](engine::MenuItem* b) { CallFaceBook(b); });
    info_ = CreateMenuItem3("info_logo.png", "info_logo.png", [this](engine::MenuItem* b) { CallInfo(b); });
    options_ =
        CreateMenuItem3("option_logo.png", "option_logo.png", [this](engine::MenuItem* b) { CallSound(b); });
    engine::Menu* menu =
        engine::Menu::create(tutorial_, continue_, play_, daily_, score_, social_, info_, options_);
    menu->setPosition(0, 0);
    addChild(menu);
    return true;
}

void LayerMain::onEnter() {
    MenuLayerBase::onEnter();
    leaving_ = false;
    SoundManager::sharedSoundManager()->playMusic(Sound::MusicMenu, 0);
    const bool saved = g_Data.savedGameExists != 0;
    continue_->setVisible(saved);
    // The text buttons stand 58 apart, Continue first when it shows; four start at the top place,
    // five start a little higher so that the last stays on the page.
    float y = saved ? 300 : 288;
    for (engine::MenuItemSprite* button : {continue_, play_, daily_, score_, tutorial_}) {
        if (button->isVisible()) {
            button->setPosition(fccpx2(160, y));
            y -= 58;
        }
    }
    options_->setPosition(fccpx2(285, 35));
    social_->setPosition(fccpx2(88, 27));
    social_->setVisible(false);
    info_->setVisible(false);
}

void LayerMain::CallNewGame(engine::MenuItem*) {
    playClick();
    showMenuPage(this, kPageSelectMode);
}

void LayerMain::CallContinue(engine::MenuItem*) {
    playClick();
    // Only a game that loaded can be continued; a second tap before the cross-fade starts is one.
    if (leaving_ || !g_Data.savedGameExists) {
        return;
    }
    leaving_ = switchToGame(LaunchMode::SavedGame, 0);
}

void LayerMain::CallDaily(engine::MenuItem*) {
    playClick();
    showMenuPage(this, kPageDaily);
}

void LayerMain::CallScore(engine::MenuItem*) {
    playClick();
    if (!getParent()) {
        return;
    }
    if (MenuScore* board = MenuScore::node(this)) {
        // The board becomes a sibling of this page, not a child, because hiding a node hides its
        // children too.
        setVisible(false);
        getParent()->addChild(board);
    }
}

void LayerMain::CallInfo(engine::MenuItem*) {
    playClick();
    showMenuPage(this, kPageTutorial);
}

void LayerMain::CallSound(engine::MenuItem*) {
    playClick();
    if (MenuOption* options = MenuOption::node()) {
        // The options are a child of this page, which therefore stays visible and has to remain so
        // while they are open.
        addChild(options);
    }
}

void LayerMain::CallFaceBook(engine::MenuItem*) {
    playClick();
}
