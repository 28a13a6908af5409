#pragma once

#include <string>

#include "engine/scene/MenuItem.h"
#include "screen/GameOverlays.h"

namespace engine {
class Menu;
}

// The bar of six buttons under the board: HINT, MENU and the four item slots. It takes presses only
// while its touch handling is on; the game screen switches it on when play can begin and the bar
// switches it off when it slides away.
class MenuLayerOnGame : public InGameBar {
public:
    static constexpr int kTagBarMenu = 1001;
    static constexpr int kTagPauseMenu = 1101;
    static constexpr int kTagSecondOverlay = 1102;
    static constexpr int kTagItemBase = 100;  // item button of slot s: 100 + s
    static constexpr int kTagCount = 200;     // the count label of each item picture

    static MenuLayerOnGame* node();
    bool init();

    void onEnter() override;
    void onExit() override;

    void setItem(int slot, int itemId, int count) override;
    void showDownBar(bool show) override;
    void initDownBar() override;
    void setHelpVisible(bool visible) override;
    void helpInterface(int page) override;
    void setTutorialButtonsOFF(int n) override;

    void CallBackHint(engine::MenuItem* item);
    void menuOption(engine::MenuItem* item);
    void CallUseItem(engine::MenuItem* item);

    engine::MenuItemSprite* CreateMenuItem(const std::string& caption, const std::string& normalFrame,
                                           const std::string& pressedFrame,
                                           engine::MenuItem::Callback handler);

    engine::MenuItemSprite* hintButton() const { return hintButton_; }
    engine::MenuItemSprite* menuButton() const { return menuButton_; }
    engine::MenuItemSprite* itemButton(int slot) const { return itemButtons_[slot]; }
    engine::Menu* barMenu() const { return barMenu_; }

private:
    MenuLayerOnGame() = default;
    engine::MenuItemSprite* barButton(const char* captionKey, engine::MenuItem::Callback handler);

    engine::MenuItemSprite* hintButton_ = nullptr;
    engine::MenuItemSprite* menuButton_ = nullptr;
    engine::MenuItemSprite* itemButtons_[4] = {};
    engine::Menu* barMenu_ = nullptr;
};
