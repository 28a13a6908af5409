// The further options: each choice is kept in the settings at once and read back by the next
// opening (and the next process), the language cycles through the five choices, the full-screen
// choice appears only where a window can switch, and the credits open over the page and close by
// their back arrow.
#include "MenuPageFixture.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/WindowMode.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextLabel.h"
#include "overlays/MenuCredits.h"
#include "overlays/MenuMoreOptions.h"
#include "overlays/MenuOption.h"
#include "state/PlayerOptions.h"

namespace {

// Reaches the page as a player does, through the options page and its button, so the further
// options are a child of the options page, which is a child of the opener.
class MoreOptionsTest : public pagetest::MenuPageFixture {
protected:
    MenuMoreOptions* open() {
        MenuOption* options = MenuOption::node();
        opener_->addChild(options);
        settle();
        tapNode(options->moreButton());
        settle();
        // The cast gives null when the page did not open. The EXPECT below only records that, so
        // the tests assert on the result before they use it.
        auto* more = dynamic_cast<MenuMoreOptions*>(options->getChildByTag(MenuMoreOptions::kTag));
        EXPECT_NE(more, nullptr);
        return more;
    }
    // Closes from the inside out, because the further page is found through the options page. Both
    // pages must be open and nothing may lie over them; each slide-out ends before the next tap.
    void closeAll() {
        auto* options = static_cast<MenuOption*>(opener_->getChildByTag(MenuOption::kTag));
        auto* more = static_cast<MenuMoreOptions*>(options->getChildByTag(MenuMoreOptions::kTag));
        tapNode(more->backButton());
        settle();
        EXPECT_EQ(options->getChildByTag(MenuMoreOptions::kTag), nullptr);
        tapNode(options->backButton());
        settle();
    }
    // The caption is a label tagged 102 under the button's normal image. A button without one
    // reads as an empty string.
    static std::string caption(const engine::MenuItemSprite* button) {
        auto* text = dynamic_cast<engine::TextLabel*>(button->getNormalImage()->getChildByTag(102));
        return text ? text->getString() : "";
    }
};

TEST_F(MoreOptionsTest, TheAidsAreOffByDefaultAndKeptWhenTurnedOn) {
    // A stone of an open stage under the page takes the new style at once.
    engine::Sprite* stone = engine::Sprite::createWithSpriteFrameName("kenaz.png");
    ASSERT_NE(stone, nullptr);
    scene_->addChild(stone);
    // Looks the frame up by name at each call, so the same check serves before and after the style
    // changes.
    const auto shows = [stone](const char* frame) {
        return stone->isFrameDisplayed(engine::SpriteFrameCache::shared().spriteFrameByName(frame));
    };
    MenuMoreOptions* more = open();
    ASSERT_NE(more, nullptr);
    EXPECT_FALSE(MenuMoreOptions::checked(more->highContrastBox()));
    EXPECT_FALSE(MenuMoreOptions::checked(more->reducedMotionBox()));
    EXPECT_EQ(more->fullScreenBox(), nullptr) << "the headless host has no window to switch";
    tapNode(more->highContrastBox());
    // Three taps go on, off, on: the box must turn both ways and still end checked.
    tapNode(more->reducedMotionBox());
    tapNode(more->reducedMotionBox());
    tapNode(more->reducedMotionBox());
    EXPECT_TRUE(MyData_Option(PlayerOption::HighContrastRunes));
    EXPECT_TRUE(MyData_Option(PlayerOption::ReducedMotion));
    EXPECT_TRUE(shows("kenaz_hc.png"));
    closeAll();

    // Written at once: a new process reads them from the file.
    engine::SettingsStore stored(settingsPath());
    // A separate store opened on the same file sees just what was written to disk, not what the
    // shared store holds in memory.
    EXPECT_TRUE(stored.getBool("highContrastRunes"));
    EXPECT_TRUE(stored.getBool("reducedMotion"));
    more = open();
    EXPECT_TRUE(MenuMoreOptions::checked(more->highContrastBox()));
    EXPECT_TRUE(MenuMoreOptions::checked(more->reducedMotionBox()));
    // One tap on a box that opened checked must turn the aid off and give the stone its plain
    // picture back.
    tapNode(more->highContrastBox());
    EXPECT_FALSE(MyData_Option(PlayerOption::HighContrastRunes));
    EXPECT_TRUE(shows("kenaz.png"));
    closeAll();
    // The stone hangs on the shared scene without the opener's z, so TearDown would not remove it
    // and it would stay for later tests.
    stone->removeFromParent();
}

TEST_F(MoreOptionsTest, TheLanguageCyclesThroughTheFiveChoicesAndDecidesTheTables) {
    MenuMoreOptions* more = open();
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(caption(more->languageButton()), "System language");
    EXPECT_EQ(MyData_GameLanguage(), "en");  // the device's
    const char* const names[] = {"English", "日本語", "한국어", "中文", "System language"};
    const char* const codes[] = {"en", "ja", "ko", "zh", "en"};
    // Five taps pass through all choices: the first leaves the system language for English and the
    // fifth wraps round to it. The last code is "en" again because the fixture sets the device's
    // language to English.
    for (int i = 0; i < 5; ++i) {
        tapNode(more->languageButton());
        EXPECT_EQ(caption(more->languageButton()), names[i]);
        EXPECT_EQ(MyData_GameLanguage(), codes[i]);
    }
    tapNode(more->languageButton());
    tapNode(more->languageButton());  // 日本語 chosen
    // From the system language, choice 0, two taps lead to choice 2, which must already be in the
    // file while the page is still open.
    EXPECT_EQ(engine::SettingsStore(settingsPath()).getInt("language"), 2);
    // The tables are loaded again for the new choice before a text is looked up in them.
    KDataBase::sharedDataBase()->init();
    EXPECT_EQ(std::string(KLocalizedString("option language")), "言語");
    MyData_SetLanguageChoice(7);  // a damaged value reads as the device's language
    EXPECT_EQ(MyData_LanguageChoice(), 0);
    // TearDown does not load the tables again, so the test returns to the device's language and
    // reloads them itself.
    MyData_SetLanguageChoice(0);
    KDataBase::sharedDataBase()->init();
    closeAll();
}

TEST_F(MoreOptionsTest, TheCreditsOpenOverThePageAndCloseByTheirArrow) {
    MenuMoreOptions* more = open();
    ASSERT_NE(more, nullptr);
    tapNode(more->creditsButton());
    settle();
    auto* credits = dynamic_cast<MenuCredits*>(more->getChildByTag(MenuCredits::kTag));
    ASSERT_NE(credits, nullptr);
    // Each name is searched for anywhere in the one long text, so the wording around it may change
    // freely.
    for (const char* name : {"SDL2", "pugixml", "Liberation", "WenQuanYi", "asset generator"}) {
        EXPECT_NE(credits->text()->getString().find(name), std::string::npos) << name;
    }
    EXPECT_GT(credits->text()->lineCount(), 10);
    tapNode(credits->backButton());
    settle();
    // The credits are a child of the further page and must be gone before closeAll() taps that
    // page's own arrow.
    EXPECT_EQ(more->getChildByTag(MenuCredits::kTag), nullptr);
    closeAll();
}

// A window host offers its switch: the choice shows and turns it.
TEST_F(MoreOptionsTest, FullScreenShowsWhereAWindowCanSwitch) {
    // The constructor offers the window, so it must exist before open() builds the page; without
    // one the box is null, as the first test shows. It also outlives closeAll(), since it is
    // destroyed at the end of the test.
    struct FakeWindow : engine::WindowMode {
        FakeWindow() { offer(); }
        bool fullScreen() const override { return full; }
        void setFullScreen(bool f) override { full = f; }
        bool full = false;
    } window;
    MenuMoreOptions* more = open();
    ASSERT_NE(more, nullptr);
    ASSERT_NE(more->fullScreenBox(), nullptr);
    EXPECT_FALSE(MenuMoreOptions::checked(more->fullScreenBox()));
    tapNode(more->fullScreenBox());
    // The flag changes in setFullScreen() alone, so a true value proves that the tap reached the
    // window and did not just tick the box.
    EXPECT_TRUE(window.full);
    EXPECT_TRUE(MenuMoreOptions::checked(more->fullScreenBox()));
    closeAll();
}

}  // namespace
