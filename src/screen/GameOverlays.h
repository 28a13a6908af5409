#pragma once

#include <functional>
#include <string>

#include "engine/scene/Layer.h"
#include "screen/LaunchMode.h"

namespace engine {
class Node;
}

// The bar of HINT, MENU and item buttons under the board. The game screen drives it through this
// interface; the overlays folder, which sits above the screen, provides the real bar.
class InGameBar : public engine::Layer {
public:
    virtual void setItem(int slot, int itemId, int count) = 0;
    virtual void showDownBar(bool show) = 0;
    virtual void initDownBar() = 0;
    virtual void setHelpVisible(bool visible) = 0;
    virtual void helpInterface(int page) = 0;
    virtual void setTutorialButtonsOFF(int n) = 0;
};

// The tutorial controller as the game screen sees it (it runs a lesson on the screen).
class TutorialHooks : public engine::Layer {
public:
    virtual void start() = 0;
    // The in-game bar reports an item use the game screen has accepted during a lesson.
    virtual void itemUsed() = 0;
};

// Makers of what the layers above the game screen draw over it. They are registered once at start-up
// (by the overlays, the tutorial and the application shell) before the game screen is first made; a
// maker left empty makes nothing, and the screen carries on without that overlay.
struct GameOverlays {
    std::function<InGameBar*()> makeInGameBar;
    // The popup that presents an item the body accepted: slot, item id of the slot, active effects.
    std::function<engine::Node*(int slot, int itemId, int effectCount)> makeItemUse;
    // The result panel of a level end: kind 0 level completed, 1 failed, 2 stage cleared, 3 game over.
    std::function<engine::Node*(int kind, int chances)> makeResultPanel;
    std::function<TutorialHooks*(int lesson)> makeTutorial;
    // Shows a menu page (page numbers of the menu scene), switching to the menu scene from the game.
    std::function<void(int page)> leaveToMenu;
    // Starts the game scene in a launch mode with its level or lesson, cross-fading from the menus;
    // the tutorial's lesson list enters the game through it.
    std::function<void(LaunchMode mode, int stage)> enterGame;

    static GameOverlays& shared();
};

// The in-game bar of the running game screen (null until the screen is built).
extern InGameBar* g_InGameBar;
