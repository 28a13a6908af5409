#pragma once

#include "menukit/MenuLayerBase.h"

namespace engine {
class Sprite;
class TextLabel;
}  // namespace engine

// The mode selection (page 4): the Easy, Normal and Hard gates with their glowing particles; Hard
// stays locked until the last Normal level has been cleared. Choosing a mode gives up a saved game.
class LayerSelectMode : public MenuLayerBase {
public:
    static constexpr int kTag = 9;
    static constexpr int kBackButtonTag = 401;
    static constexpr int kEasyGateTag = 1100;
    static constexpr int kNormalGateTag = 1101;
    static constexpr int kHardGateTag = 1102;

    static LayerSelectMode* node();
    bool init();
    void onEnter() override;

    void CallEasy(engine::MenuItem* sender);
    void CallNormal(engine::MenuItem* sender);
    void CallHard(engine::MenuItem* sender);
    void CallBackAct(engine::MenuItem* sender);
    void CallBack(engine::Node* node);

    void savechk();
    void messagePop();
    void confirmOK(engine::Node* dialog, int data);
    void gateAniEasy();
    void gateAniNormal();
    void gateAniHard();
    void gateAniEnd();

    // The gate pictures, each over its mode's panel.
    engine::Sprite* easyGate() const { return easy_; }
    engine::Sprite* normalGate() const { return normal_; }
    engine::Sprite* hardGate() const { return hard_; }
    engine::MenuItemSprite* backButton() const { return back_; }
    engine::TextLabel* hardCaption() const { return hardCaption_; }
    engine::TextLabel* lockNote() const { return lockNote_; }

private:
    LayerSelectMode() = default;
    // Leaves for a stage map of the chosen difficulty.
    void chooseMode(int difficulty, int page);
    // One gate's glow: where, how large and how long its particles live, and their colour.
    struct Gate {
        int tag;
        float y;
        float startSize, startSizeVariance;
        float life;
        bool gravityScaled;  // the Easy gate's gravity is in design units, the others' in pixels
        engine::Color4F colour;
    };
    void addGate(const Gate& gate);
    static bool hardOpen();

    engine::Sprite* easy_ = nullptr;
    engine::Sprite* normal_ = nullptr;
    engine::Sprite* hard_ = nullptr;
    engine::MenuItemSprite* back_ = nullptr;
    engine::TextLabel* hardCaption_ = nullptr;
    engine::TextLabel* lockNote_ = nullptr;
    bool leaving_ = false;
};
