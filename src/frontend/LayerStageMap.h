#pragma once

#include <array>

#include "menukit/MenuLayerBase.h"

namespace engine {
class Sprite;
class TextLabel;
}  // namespace engine

// A stage map: ten stage buttons on a path (Easy and Normal, joined by nine links) or in rows (Hard,
// three stars under each), the mode's flag hanging from the top strip, and the "new!" mark over the
// stage opened last. LayerStageEasy, LayerStageN and LayerStageH are its three maps.
class LayerStageMap : public MenuLayerBase {
public:
    enum class Mode { Easy, Normal, Hard };

    static constexpr int kTag = 5;
    static constexpr int kBackButtonTag = 401;
    static constexpr int kIconTag = 100;
    static constexpr int kStages = 10;
    static constexpr int kLinks = kStages - 1;

    bool init();
    void onEnter() override;

    // Redraws the buttons, links, stars and the "new!" mark from the progress.
    void reArrange();

    void CallNewGameAct(engine::MenuItem* sender);
    void CallNewGame(int tag);
    void CallBackAct(engine::MenuItem* sender);
    void CallBack(engine::Node* node);

    Mode mode() const { return mode_; }
    engine::MenuItemSprite* stageButton(int stage) const { return buttons_[stage]; }
    engine::MenuItemSprite* backButton() const { return back_; }
    // Easy and Normal only (null on the Hard map).
    engine::Sprite* link(int index) const { return links_[index]; }
    // Hard only (null on the other maps).
    engine::Sprite* star(int stage, int index) const { return stars_[stage * 3 + index]; }
    engine::TextLabel* newMark() const { return newMark_; }
    engine::Sprite* flag() const { return flag_; }
    // Whether stage k of this map may be played.
    bool stageOpen(int stage) const;

protected:
    explicit LayerStageMap(Mode mode) : mode_(mode) {}

private:
    int tagOfStage(int stage) const;
    int stageOfTag(int tag) const;
    int markedStage() const;
    void placeEntrance();

    Mode mode_;
    std::array<engine::MenuItemSprite*, kStages> buttons_{};
    std::array<engine::Sprite*, kLinks> links_{};
    std::array<engine::Sprite*, kStages * 3> stars_{};
    engine::MenuItemSprite* back_ = nullptr;
    engine::TextLabel* newMark_ = nullptr;
    engine::Sprite* flag_ = nullptr;
    int currentStage_ = 0;
    bool leaving_ = false;
};
