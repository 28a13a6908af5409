#include "overlays/MenuOption.h"

#include <string>

#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextLabel.h"
#include "menukit/LayerMessage.h"
#include "overlays/MenuMoreOptions.h"
#include "overlays/Slider.h"
#include "sound/SoundManager.h"
#include "sound/SoundTable.h"
#include "state/Helpers.h"
#include "state/KDataBase.h"
#include "state/KGlobalData.h"

namespace {

constexpr char kFont[] = "Arial Rounded MT Bold";

SoundManager& sound() {
    return *SoundManager::sharedSoundManager();
}

// A label that starts at its left edge and is centred on y.
engine::TextLabel* leftLabel(engine::Node* parent, const std::string& text, float size, float x, float y) {
    engine::TextLabel* label = engine::TextLabel::create(text, kFont, fvaluex2(size));
    label->setAnchorPoint({0.f, 0.5f});
    label->setPosition(fccpx2(x, y));
    parent->addChild(label);
    return label;
}

}  // namespace

MenuOption* MenuOption::node() {
    auto* screen = new MenuOption;
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    return screen;
}

bool MenuOption::init() {
    setTag(kTag);
    lowTexturesAtOpening_ = g_Data.lowTextures;

    buildFrame();
    backButton()->setTag(kBackButtonTag);
    AppendUIBox(centerPanel_, fccpx2(160, 260), fccrectx2(0, 0, 260, 278));
    buildTextureSection();
    buildSoundSection();
    more_ =
        CreateMenuItem4(KLocalizedString("option more"), [this](engine::MenuItem* item) { CallMore(item); });
    more_->setPosition(fccpx2(160, 90));
    engine::Menu* moreMenu = engine::Menu::create(more_);
    moreMenu->setPosition(0, 0);
    centerPanel_->addChild(moreMenu);
    updateCheck();
    return true;
}

// The boxes are only created and placed here; they join the screen when buildSoundSection adds
// them to its menu. Both share one handler, which tells them apart by tag.
void MenuOption::buildTextureSection() {
    textureTitle_ = leftLabel(centerPanel_, KLocalizedString("option textureOptions"), 16, 56, 359);
    const auto choose = [this](engine::MenuItem* item) { textureOptions(item); };
    lowBox_ = CreateMenuItem3("options_check_box.png", "options_check_box.png", choose);
    lowBox_->setTag(kLowTexturesTag);
    lowBox_->setPosition(fccpx2(59, 320));
    highBox_ = CreateMenuItem3("options_check_box.png", "options_check_box.png", choose);
    highBox_->setTag(kHighTexturesTag);
    highBox_->setPosition(fccpx2(179, 320));
    lowLabel_ =
        leftLabel(centerPanel_, std::string(" ") + KLocalizedString("option textureLow"), 12, 72, 320);
    highLabel_ =
        leftLabel(centerPanel_, std::string(" ") + KLocalizedString("option textureHigh"), 12, 192, 320);
}

void MenuOption::buildSoundSection() {
    musicIcon_ = CreateMenuItem3("options_music_icon.png", "options_music_icon.png",
                                 [this](engine::MenuItem* item) { MuteMusic(item); });
    musicIcon_->setPosition(fccpx2(73, 266));
    fxIcon_ = CreateMenuItem3("sound_fx_icon.png", "sound_fx_icon.png",
                              [this](engine::MenuItem* item) { MuteFx(item); });
    fxIcon_->setPosition(fccpx2(71, 183));
    engine::Menu* menu = engine::Menu::create(musicIcon_, fxIcon_, lowBox_, highBox_);
    menu->setPosition(0, 0);
    centerPanel_->addChild(menu);

    // The mute marks sit at the same points as their icons and are added after the menu, so they
    // cover them.
    musicMute_ = addFrame(centerPanel_, "options_off_icon.png", 73, 266);
    fxMute_ = addFrame(centerPanel_, "options_off_icon.png", 71, 183);
    checkMark_ = addFrame(centerPanel_, "options_check.png", 59, 320);

    musicVolume_ = sound().volumeMusicGet();
    fxVolume_ = sound().volumeSoundFxGet();
    // The negated comparison makes a NaN volume count as off too, which a plain test for zero
    // would not.
    musicMute_->setVisible(!(musicVolume_ > 0.f));
    fxMute_->setVisible(!(fxVolume_ > 0.f));

    // The values are set before the tags: these first notifications reach no volume.
    musicSlider_ = Slider::sliderWithBackgroundFile("options_gauge.png", "options_gauge_button.png");
    // A slider may be missing: the pointer then stays null, later code tests for that, and the
    // mute button still works through toggleMute.
    if (musicSlider_) {
        musicSlider_->setDelegate(this);
        musicSlider_->setValue(musicVolume_);
        centerPanel_->addChild(musicSlider_, 1, kMusicSliderTag);
    }
    fxSlider_ = Slider::sliderWithBackgroundFile("options_gauge.png", "options_gauge_button.png");
    if (fxSlider_) {
        fxSlider_->setDelegate(this);
        fxSlider_->setValue(fxVolume_);
        centerPanel_->addChild(fxSlider_, 2, kFxSliderTag);
    }
    updateForScreenReshape();

    musicLabel_ = leftLabel(centerPanel_, KLocalizedString("Music"), 16, 105, 266);
    musicLabel_->setColor({255, 255, 255});
    fxLabel_ = leftLabel(centerPanel_, KLocalizedString("SFX"), 16, 105, 183);
}

void MenuOption::updateForScreenReshape() {
    if (musicSlider_) {
        musicSlider_->setPosition(fccpx2(160, 235));
    }
    if (fxSlider_) {
        fxSlider_->setPosition(fccpx2(160, 154));
    }
}

void MenuOption::valueChanged(float value, int tag) {
    if (tag != kMusicSliderTag && tag != kFxSliderTag) {
        return;
    }
    const bool music = tag == kMusicSliderTag;
    const bool off = !(value >= kOffBelow);
    (music ? musicMute_ : fxMute_)->setVisible(off);
    if (music) {
        volumeMusic(off ? 0.f : value);
    } else {
        volumeSoundFx(off ? 0.f : value);
        if (!off) {
            sound().playWav(Sound::Matched);
        }
    }
    // A knob a hair from the left end turns the sound off; it goes to the end, so that the slider
    // shows the volume that is kept.
    Slider* slider = music ? musicSlider_ : fxSlider_;
    if (off && slider && slider->getValue() > 0.f) {
        slider->setValue(0.f);
    }
}

void MenuOption::toggleMute(engine::Sprite* mark, Slider* slider, int tag, float backOn) {
    // The visible mark is the muted state itself. Unmuting goes to the fixed backOn level, not to
    // the earlier volume: music muted at 0.9 comes back at 0.2.
    const float value = mark->isVisible() ? backOn : 0.f;
    // The slider tells this screen of its new value, which sets the volume and the mark.
    if (slider) {
        slider->setValue(value);
    } else {
        valueChanged(value, tag);
    }
}

void MenuOption::MuteMusic(engine::MenuItem*) {
    toggleMute(musicMute_, musicSlider_, kMusicSliderTag, kMusicBackOn);
}

void MenuOption::MuteFx(engine::MenuItem*) {
    toggleMute(fxMute_, fxSlider_, kFxSliderTag, kFxBackOn);
}

void MenuOption::volumeMusic(float volume) {
    sound().volumeMusicSet(volume);
}

void MenuOption::volumeSoundFx(float volume) {
    sound().volumeSoundFxSet(volume);
}

void MenuOption::textureOptions(engine::MenuItem* sender) {
    playClick();
    // Only the stored choice changes; the running pictures and scale stay until the next start.
    g_Data.lowTextures = sender && sender->getTag() == kHighTexturesTag ? 0 : 1;
    updateCheck();
}

void MenuOption::updateCheck() {
    const bool low = g_Data.lowTextures != 0;
    checkMark_->setPosition(low ? fccpx2(59, 320) : fccpx2(179, 320));
    // The choice takes effect at the next start: a change from what runs now says so.
    if (low == g_Data.highResolutionArt()) {
        messagePop();
    }
}

void MenuOption::messagePop() {
    const std::string text =
        std::string(KLocalizedString(g_Data.lowTextures ? "option textureLow" : "option textureHigh")) +
        ". " + KLocalizedString("option textureChange");
    LayerMessage* dialog = LayerMessage::create(
        this, text, 1, [this](engine::Node* message, int data) { confirmOK(message, data); });
    if (dialog) {
        addChild(dialog);
        // The sliders are asked for touches before any menu, the notice's included: they wait for
        // the answer like every other button of the screen.
        setSlidersTouchEnabled(false);
    }
}

void MenuOption::CallMore(engine::MenuItem*) {
    playClick();
    MenuMoreOptions* more = MenuMoreOptions::node();
    if (!more) {
        return;
    }
    // The sliders are asked for touches before any menu: they wait while the page is over them.
    // Its dimming is see-through like this screen's, so this screen's panel goes while it is up.
    setSlidersTouchEnabled(false);
    centerPanel_->setVisible(false);
    more->setOnClosed([this] {
        setSlidersTouchEnabled(true);
        centerPanel_->setVisible(true);
    });
    addChild(more, 30);
}

void MenuOption::confirmOK(engine::Node*, int) {
    setSlidersTouchEnabled(true);
}

void MenuOption::setSlidersTouchEnabled(bool enabled) {
    for (Slider* slider : {musicSlider_, fxSlider_}) {
        if (slider) {
            slider->setTouchEnabled(enabled);
        }
    }
}

void MenuOption::slidOut() {
    sound().optionSave();
    if (g_Data.lowTextures != lowTexturesAtOpening_) {
        // The choice is used at the next start, so it goes to the saved progress now rather than
        // waiting for the next save point.
        g_Data.Save();
    }
}
