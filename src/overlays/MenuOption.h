#pragma once

#include "overlays/OptionsPage.h"
#include "overlays/SliderControlDelegate.h"

namespace engine {
class Sprite;
class TextLabel;
}  // namespace engine

class Slider;

// The options screen: music and effect volumes, each with a slider and a mute button, the
// texture quality (Low or High, used from the next start of the application), and the way to the
// further options. The screen that
// opens it adds it as its child; it removes itself when its back button has slid it out, storing
// the volumes on the way.
class MenuOption : public OptionsPage, public SliderControlDelegate {
public:
    static constexpr int kTag = 17;
    static constexpr int kMusicSliderTag = 1;
    static constexpr int kFxSliderTag = 2;
    static constexpr int kBackButtonTag = 400;
    static constexpr int kLowTexturesTag = 500;
    static constexpr int kHighTexturesTag = 501;

    // A volume under this counts as off (a knob a hair from the left end).
    static constexpr float kOffBelow = 0.05f;
    // The volumes a mute button turns back on to.
    static constexpr float kMusicBackOn = 0.2f;
    static constexpr float kFxBackOn = 0.7f;

    static MenuOption* node();
    bool init();

    void valueChanged(float value, int tag) override;

    void MuteMusic(engine::MenuItem* sender);
    void MuteFx(engine::MenuItem* sender);
    void textureOptions(engine::MenuItem* sender);
    // Opens the page of the further options (language, aids, full screen, credits) over this one.
    void CallMore(engine::MenuItem* sender);

    void volumeMusic(float volume);
    void volumeSoundFx(float volume);
    void updateCheck();
    void messagePop();
    void confirmOK(engine::Node* dialog, int data);
    void updateForScreenReshape();

    Slider* musicSlider() const { return musicSlider_; }
    Slider* fxSlider() const { return fxSlider_; }
    engine::Sprite* musicMuteMark() const { return musicMute_; }
    engine::Sprite* fxMuteMark() const { return fxMute_; }
    engine::Sprite* checkMark() const { return checkMark_; }
    engine::MenuItemSprite* musicIcon() const { return musicIcon_; }
    engine::MenuItemSprite* fxIcon() const { return fxIcon_; }
    engine::MenuItemSprite* textureBox(bool low) const { return low ? lowBox_ : highBox_; }
    engine::MenuItemSprite* moreButton() const { return more_; }

private:
    MenuOption() = default;

    // Stores the volumes, and the texture choice when it changed.
    void slidOut() override;

    void buildTextureSection();
    void buildSoundSection();
    // Turns one kind of sound off when its mark says it is on, and back on (to backOn) otherwise.
    void toggleMute(engine::Sprite* mark, Slider* slider, int tag, float backOn);
    void setSlidersTouchEnabled(bool enabled);

    engine::Sprite* musicMute_ = nullptr;
    engine::Sprite* fxMute_ = nullptr;
    Slider* musicSlider_ = nullptr;
    Slider* fxSlider_ = nullptr;
    engine::TextLabel* musicLabel_ = nullptr;
    engine::TextLabel* fxLabel_ = nullptr;
    engine::TextLabel* textureTitle_ = nullptr;
    engine::TextLabel* lowLabel_ = nullptr;
    engine::MenuItemSprite* lowBox_ = nullptr;
    engine::TextLabel* highLabel_ = nullptr;
    engine::MenuItemSprite* highBox_ = nullptr;
    engine::Sprite* checkMark_ = nullptr;
    float musicVolume_ = 0.f;
    float fxVolume_ = 0.f;

    engine::MenuItemSprite* musicIcon_ = nullptr;
    engine::MenuItemSprite* fxIcon_ = nullptr;
    engine::MenuItemSprite* more_ = nullptr;
    uint8_t lowTexturesAtOpening_ = 0;
};
