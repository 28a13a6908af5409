/*
 * Gives the options pages their common frame and their way out. buildFrame sets up strips, title
 * and back arrow and starts the slide in; CallBackAct slides the page away, then runs the slidOut
 * hook, the removal and the onClosed_ callback in that order.
 */
#include "overlays/OptionsPage.h"

#include "engine/core/Ref.h"
#include "engine/scene/Menu.h"
#include "state/Helpers.h"
#include "state/KDataBase.h"

void OptionsPage::buildFrame() {
    setTouchEnabled(true);
    makeDimBackground(0);
    makeSlidingStrips({0, 20}, {300, 0}, {0, -30});
    addFrame(topStrip_, "ui_up.png", 160, 467);
    addFrame(topStrip_, KLocalizedPicture("options_txt.png"), 160, 468);
    addFrame(bottomStrip_, "menu_ui_down.png", 160, -30);
    backButton_ = CreateBackButton([this](engine::MenuItem* item) { CallBackAct(item); });
    backButton_->setPosition(fccpx2(33, 23));
    engine::Menu* menu = engine::Menu::create(backButton_);
    menu->setPosition(0, 0);
    bottomStrip_->addChild(menu);
    actionUp(30);
    actionDown(-20);
    actionCenter(-300, true);
}

void OptionsPage::CallBackAct(engine::MenuItem*) {
    if (closing_) {
        return;  // a second tap during the slide-out would close the page twice
    }
    closing_ = true;
    playClick();
    slideAway([this] {
        // Removal may drop the last other reference, yet onClosed_ is a member read after it, so
        // this one holds the page until the callback returns.
        engine::RefPtr<OptionsPage> keep(this);
        slidOut();
        removeFromParent(true);
        if (onClosed_) {
            onClosed_();
        }
    });
}
