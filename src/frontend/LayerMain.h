#pragma once

#include "menukit/MenuLayerBase.h"

namespace engine {
class Sprite;
class TextLabel;
}  // namespace engine

// The main menu (page 0): Continue (when a game is saved), Play, Daily, Score, the tutorial, and
// the options button; the logo and the version text.
class LayerMain : public MenuLayerBase {
public:
    static constexpr int kTag = 3;

    static LayerMain* node();
    bool init();
    void onEnter() override;

    void CallNewGame(engine::MenuItem* sender);
    void CallContinue(engine::MenuItem* sender);
    void CallDaily(engine::MenuItem* sender);
    void CallScore(engine::MenuItem* sender);
    void CallInfo(engine::MenuItem* sender);
    void CallSound(engine::MenuItem* sender);
    void CallFaceBook(engine::MenuItem* sender);

    engine::MenuItemSprite* tutorialButton() const { return tutorial_; }
    engine::MenuItemSprite* continueButton() const { return continue_; }
    engine::MenuItemSprite* playButton() const { return play_; }
    engine::MenuItemSprite* dailyButton() const { return daily_; }
    engine::MenuItemSprite* scoreButton() const { return score_; }
    engine::MenuItemSprite* socialButton() const { return social_; }
    engine::MenuItemSprite* infoButton() const { return info_; }
    engine::MenuItemSprite* optionsButton() const { return options_; }
    // Null when the string tables name no logo picture that can be read.
    engine::Sprite* logo() const { return logo_; }

private:
    LayerMain() = default;

    engine::MenuItemSprite* tutorial_ = nullptr;
    engine::MenuItemSprite* continue_ = nullptr;
    engine::MenuItemSprite* play_ = nullptr;
    engine::MenuItemSprite* daily_ = nullptr;
    engine::MenuItemSprite* score_ = nullptr;
    engine::MenuItemSprite* social_ = nullptr;
    engine::MenuItemSprite* info_ = nullptr;
    engine::MenuItemSprite* options_ = nullptr;
    engine::Sprite* logo_ = nullptr;
    // Continue was tapped: the cross-fade into the game is on its way.
    bool leaving_ = false;
};
