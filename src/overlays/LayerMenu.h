#pragma once

#include "menukit/MenuLayerBase.h"

// The pause menu over the game screen: names the stage and offers Restart (while two chances are
// left, up to level 50), Main Menu, Score, the options and a back button. The game screen's frame
// is held by its loopWait while the menu is open; only back releases it.
class LayerMenu : public MenuLayerBase {
public:
    static constexpr int kTagBack = 401;
    static constexpr int kTagOptions = 450;

    // owner: the node that opened the menu (the in-game bar), shown again when the menu closes.
    static LayerMenu* node(engine::Node* owner);
    bool init(engine::Node* owner);

    void CallRestart(engine::MenuItem* item);
    void restart(engine::Node* dialog, int data);
    void CallMainMenu(engine::MenuItem* item);
    void CallScore(engine::MenuItem* item);
    void CallSound(engine::MenuItem* item);
    void CallBackAct(engine::MenuItem* item);
    void CallBack(engine::Node* node);

    engine::Node* owner() const { return owner_; }

private:
    LayerMenu() = default;
    // The first of back, Main Menu and a confirmed restart wins; later presses do nothing.
    bool actOnce();
    void buildStrips();

    engine::Node* owner_ = nullptr;
    bool acted_ = false;
};
