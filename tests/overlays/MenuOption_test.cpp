#include "overlays/MenuOption.h"

#include <filesystem>

#include "MenuPageFixture.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "menukit/LayerMessage.h"
#include "overlays/Slider.h"
#include "state/Helpers.h"

namespace {

class MenuOptionTest : public pagetest::MenuPageFixture {
protected:
    void SetUp() override {
        MenuPageFixture::SetUp();
        sound_ = SoundManager::sharedSoundManager();
    }

    MenuOption* open() {
        MenuOption* page = MenuOption::node();
        EXPECT_NE(page, nullptr);
        opener_->addChild(page);
        settle();
        EXPECT_NE(page->musicSlider(), nullptr);
        EXPECT_NE(page->fxSlider(), nullptr);
        return page;
    }
    void close(MenuOption* page) {
        tapNode(page->backButton());
        tapNode(page->backButton());  // a second tap during the slide-out changes nothing
        settle();
        EXPECT_EQ(opener_->getChildByTag(MenuOption::kTag), nullptr);
    }

    // The knob dragged to a fraction of its travel (below 0 and above 1: past the ends).
    engine::Point travelPoint(const Slider* s, float fraction) const {
        const float x = s->minimumX() + (s->maximumX() - s->minimumX()) * fraction;
        return onScreen(s, {x, s->getContentSize().height / 2});
    }
    void drag(const Slider* s, float to, int finger = 0) {
        host_->touchDown(onScreen(s->knob(), {s->knob()->getContentSize().width / 2, 1}), finger);
        host_->touchMove(travelPoint(s, to), finger);
        host_->touchUp(travelPoint(s, to), finger);
    }
    static LayerMessage* dialogOf(const MenuOption* page) {
        for (engine::Node* child : page->getChildren()) {
            if (auto* dialog = dynamic_cast<LayerMessage*>(child)) {
                return dialog;
            }
        }
        return nullptr;
    }
    void answerDialog(MenuOption* page) {
        settle();
        LayerMessage* dialog = dialogOf(page);
        ASSERT_NE(dialog, nullptr);
        tapNode(dialog->buttons()->getChildren().front());
        settle();
        EXPECT_EQ(dialogOf(page), nullptr);
    }

    SoundManager* sound_ = nullptr;
};

TEST_F(MenuOptionTest, VolumesReachTheSoundManagerAtOnceAndTheSettingsFileOnClosing) {
    MenuOption* page = open();
    // The stored defaults place the sliders; the first notifications change nothing.
    EXPECT_FLOAT_EQ(page->musicSlider()->getValue(), 0.7f);
    EXPECT_FLOAT_EQ(page->fxSlider()->getValue(), 0.9f);
    EXPECT_FLOAT_EQ(sound_->volumeMusicGet(), 0.7f);
    EXPECT_FALSE(page->musicMuteMark()->isVisible());
    EXPECT_FALSE(page->fxMuteMark()->isVisible());
    ASSERT_TRUE(host_->saveScreenshot("MenuOption_opened.png"));

    // Each drag: where the knob is let go, the volume and mark it gives.
    const struct {
        bool music;
        float to;
        float volume;
        bool mark;
    } drags[] = {
        {true, 2.f, 1.f, false},     // past the right end: full
        {false, -1.f, 0.f, true},    // past the left end: off
        {false, 0.5f, 0.5f, false},  // back on at the middle
        {true, 0.03f, 0.f, true},    // a hair from the end is off, and the knob goes to the end
        {true, 0.6f, 0.6f, false},  {false, 1.f, 1.f, false},
    };
    for (const auto& d : drags) {
        SCOPED_TRACE(testing::Message() << (d.music ? "music " : "effects ") << d.to);
        Slider* slider = d.music ? page->musicSlider() : page->fxSlider();
        drag(slider, d.to);
        const float volume = d.music ? sound_->volumeMusicGet() : sound_->volumeSoundFxGet();
        EXPECT_NEAR(volume, d.volume, 1e-4f);
        EXPECT_EQ(slider->getValue(), volume);  // the slider shows what the sound manager holds
        EXPECT_EQ((d.music ? page->musicMuteMark() : page->fxMuteMark())->isVisible(), d.mark);
        EXPECT_EQ(d.music ? sound_->musicOn() : sound_->effectsOn(), !d.mark);
    }
    const float music = page->musicSlider()->getValue();
    EXPECT_FALSE(engine::SettingsStore(settingsPath()).getFloat("soundMusicVol", -1.f) >= 0.f);

    close(page);
    const engine::SettingsStore stored(settingsPath());
    EXPECT_EQ(stored.getFloat("soundMusicVol", -1.f), music);
    EXPECT_EQ(stored.getFloat("soundFxVol", -1.f), 1.f);

    // Opened again, the sliders show what was stored.
    page = open();
    EXPECT_EQ(page->musicSlider()->getValue(), music);
    EXPECT_EQ(page->fxSlider()->getValue(), 1.f);
}

TEST_F(MenuOptionTest, MuteButtonsTurnOffAndBackOnToTheirFixedVolumes) {
    sound_->playMusic(Sound::MusicMenu, 0);
    MenuOption* page = open();
    tapNode(page->fxIcon());
    EXPECT_EQ(sound_->volumeSoundFxGet(), 0.f);
    EXPECT_EQ(page->fxSlider()->getValue(), 0.f);
    EXPECT_TRUE(page->fxMuteMark()->isVisible());
    tapNode(page->fxIcon());  // back on at 0.7, not the earlier 0.9
    EXPECT_FLOAT_EQ(sound_->volumeSoundFxGet(), MenuOption::kFxBackOn);
    EXPECT_FLOAT_EQ(page->fxSlider()->getValue(), MenuOption::kFxBackOn);
    EXPECT_FALSE(page->fxMuteMark()->isVisible());

    tapNode(page->musicIcon());
    EXPECT_FALSE(sound_->musicOn());
    EXPECT_TRUE(page->musicMuteMark()->isVisible());
    tapNode(page->musicIcon());  // the current track starts again at 0.2
    EXPECT_TRUE(sound_->musicOn());
    EXPECT_FLOAT_EQ(sound_->volumeMusicGet(), MenuOption::kMusicBackOn);
    EXPECT_FLOAT_EQ(page->musicSlider()->getValue(), MenuOption::kMusicBackOn);
    EXPECT_EQ(engine::AudioPlayer::shared().backgroundMusicPath(), "sound/Music_01.ogg");
}

TEST_F(MenuOptionTest, AMutePressedDuringADragWinsAndIsStoredAsShown) {
    MenuOption* page = open();
    Slider* slider = page->musicSlider();
    host_->touchDown(onScreen(slider->knob(), {slider->knob()->getContentSize().width / 2, 1}), 0);
    host_->touchMove(travelPoint(slider, 0.9f), 0);
    tapNode(page->musicIcon(), 1);
    host_->touchMove(travelPoint(slider, 0.8f), 0);
    host_->touchUp(travelPoint(slider, 0.8f), 0);
    EXPECT_EQ(slider->getValue(), 0.f);
    EXPECT_EQ(sound_->volumeMusicGet(), 0.f);
    EXPECT_TRUE(page->musicMuteMark()->isVisible());
    close(page);
    EXPECT_EQ(engine::SettingsStore(settingsPath()).getFloat("soundMusicVol", -1.f), 0.f);
}

TEST_F(MenuOptionTest, TextureChoiceWaitsForTheNextStartInTheSavedProgress) {
    MenuOption* page = open();
    EXPECT_EQ(dialogOf(page), nullptr);  // High chosen and running
    EXPECT_EQ(page->checkMark()->getPosition(), fccpx2(179, 320));

    tapNode(page->textureBox(true));
    EXPECT_EQ(g_Data.lowTextures, 1);
    EXPECT_EQ(page->checkMark()->getPosition(), fccpx2(59, 320));
    EXPECT_EQ(g_Data.screenScale, 1.5f);  // the running view keeps its scale
    settle();
    ASSERT_TRUE(host_->saveScreenshot("MenuOption_textureNotice.png"));
    drag(page->musicSlider(), 1.f);  // the notice waits for its answer: the sliders take no touch
    EXPECT_FLOAT_EQ(page->musicSlider()->getValue(), 0.7f);
    answerDialog(page);
    drag(page->musicSlider(), 1.f);
    EXPECT_EQ(page->musicSlider()->getValue(), 1.f);

    tapNode(page->textureBox(false));  // back to what runs: no notice
    EXPECT_EQ(g_Data.lowTextures, 0);
    EXPECT_EQ(dialogOf(page), nullptr);
    tapNode(page->textureBox(true));
    answerDialog(page);
    close(page);
    EXPECT_EQ(g_Data.screenScale, 1.5f);
    ASSERT_TRUE(std::filesystem::exists(dir_ / kProgressFileName));

    // The next start reads the choice and runs at the low scale; the options then give no notice.
    g_Data.lowTextures = 0;
    g_Data.Load();
    EXPECT_EQ(g_Data.lowTextures, 1);
    EXPECT_EQ(g_Data.screenScale, 1.f);
    page = open();
    EXPECT_EQ(dialogOf(page), nullptr);
}

}  // namespace
