/*
 * Routes Escape to the first thing that can take it: an open dialog, a back button, the stage's
 * pause button, then the main page's quit question. The board cursor and the menu focus are
 * registered beside it for the other keys.
 */
#include "frontend/DesktopKeys.h"

#include "engine/scene/Director.h"
#include "engine/scene/LayerMultiplex.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/SyntheticTap.h"
#include "frontend/CKeypadCapture.h"
#include "frontend/MenuPages.h"
#include "frontend/MenuScene.h"
#include "menukit/LayerMessage.h"
#include "overlays/MenuLayerOnGame.h"
#include "screen/GameOverlays.h"

namespace {

// Null when there is no bar or it is of another type; the cursor's lambdas ask anew at each call,
// so they follow a bar that is replaced.
MenuLayerOnGame* bar() {
    return dynamic_cast<MenuLayerOnGame*>(g_InGameBar);
}

}  // namespace

DesktopKeys::DesktopKeys()
    : cursor_(
          {.hint = [] { return bar() ? static_cast<engine::MenuItem*>(bar()->hintButton()) : nullptr; },
           .pause = [] { return bar() ? static_cast<engine::MenuItem*>(bar()->menuButton()) : nullptr; }}) {}

// The dispatcher is given pointers to this object and its members, so this object must outlive
// their registration.
void DesktopKeys::install(engine::KeyDispatcher& keys) {
    keys.addDelegate(this);
    keys.addDelegate(&cursor_);
    keys.setFallback(&menus_);
}

bool DesktopKeys::keyPressed(engine::Key key) {
    if (key != engine::Key::Escape) {
        return false;
    }
    engine::Scene* running = engine::Director::shared().getRunningScene();
    // The dialog comes first, so that Escape does not reach the buttons or the stage beneath it.
    if (LayerMessage* dialog = LayerMessage::openOn(running)) {
        dialog->answerSafely();
        return true;
    }
    if (engine::MenuItem* back = engine::MenuFocus::backButton()) {
        engine::tapAt(engine::centreInWorld(*back));
        return true;
    }
    // A playable stage: the bar's MENU, as the pause key.
    if (cursor_.keyPressed(engine::Key::Pause)) {
        return true;
    }
    auto* menu = dynamic_cast<MenuScene*>(running);
    if (menu && menu->pages()->getEnabledLayer() == kPageMain) {
        menu->keypad()->keyBackClicked();
    }
    // Escape counts as handled even when nothing answered it.
    return true;
}
