// The desktop's keys over the whole application: Escape (and the pad's B, which the window host
// turns into the same key) goes back page by page, answers dialogs safely, pauses and resumes a
// stage and asks whether to quit on the main menu; a dialog owns the keys while it is up.
#include "frontend/DesktopKeys.h"

#include "FrontendFixture.h"
#include "engine/scene/MenuFocus.h"
#include "frontend/CKeypadCapture.h"
#include "frontend/LayerMain.h"
#include "frontend/LayerSelectMode.h"
#include "frontend/MenuPages.h"
#include "frontend/SceneSwitch.h"
#include "menukit/LayerMessage.h"
#include "overlays/MenuLayerOnGame.h"
#include "overlays/MenuOption.h"
#include "overlays/MenuScore.h"
#include "overlays/PuzzleLayerInterfaceHelp.h"
#include "screen/GameOverlays.h"

namespace fronttest {
namespace {

using engine::Key;

class DesktopKeysTest : public FrontendTest {
protected:
    void launchWithKeys() {
        launch();
        keys_.install(engine::Director::shared().getKeyDispatcher());
    }
    void press(Key key, int frames = 1) {
        host_->key(key);
        step(frames);
    }
    static LayerMessage* quitQuestion() { return menu()->keypad()->dialog(); }
    static engine::Node* pauseMenu() {
        return g_InGameBar ? g_InGameBar->getChildByTag(MenuLayerOnGame::kTagPauseMenu) : nullptr;
    }
    void intoStage() {
        ASSERT_TRUE(switchToGame(LaunchMode::NewStage, 1));
        step(400);  // the cross-fade and the stage's start
        ASSERT_EQ(running(), MainScene::sharedMainScene());
    }
    DesktopKeys keys_;
};

// Each menu page left by Escape, and where it leads: its back arrow's page.
TEST_F(DesktopKeysTest, EscapePressesThePageBackArrow) {
    struct Case {
        int from;
        int to;
    };
    const Case cases[] = {
        {kPageSelectMode, kPageMain},      {kPageStageN, kPageSelectMode}, {kPageStageH, kPageSelectMode},
        {kPageStageEasy, kPageSelectMode}, {kPageReadyLevel, kPageStageN}, {kPageTutorial, kPageMain},
        {kPageDaily, kPageMain},
    };
    launchWithKeys();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        menu()->goLayer(c.from);
        settle();
        press(Key::Escape);
        settle();
        EXPECT_EQ(page(), c.to);
        EXPECT_EQ(quitQuestion(), nullptr);
    }
}

TEST_F(DesktopKeysTest, OnTheMainMenuEscapeAsksToQuitAndASecondEscapeCloses) {
    launchWithKeys();
    press(Key::Escape);
    LayerMessage* question = quitQuestion();
    ASSERT_NE(question, nullptr);
    press(Key::Escape);  // while it still grows
    settle();
    EXPECT_EQ(quitQuestion(), nullptr);
    EXPECT_FALSE(engine::Director::shared().isEnded());
    EXPECT_EQ(page(), kPageMain);

    // The options and the score board over the main menu close by their back arrows.
    auto* mainMenu = pageAt<LayerMain>(kPageMain);
    tap(mainMenu->optionsButton());
    settle();
    ASSERT_NE(mainMenu->getChildByTag(MenuOption::kTag), nullptr);
    press(Key::Escape);
    settle();
    EXPECT_EQ(mainMenu->getChildByTag(MenuOption::kTag), nullptr);
    EXPECT_EQ(quitQuestion(), nullptr);
    tap(mainMenu->scoreButton());
    settle();
    ASSERT_FALSE(mainMenu->isVisible());
    press(Key::Escape);
    settle();
    EXPECT_TRUE(mainMenu->isVisible());
    EXPECT_EQ(quitQuestion(), nullptr);
}

TEST_F(DesktopKeysTest, ArrowAndEnterOnTheQuitQuestionAnswerCancel) {
    launchWithKeys();
    press(Key::Escape, 20);
    ASSERT_NE(quitQuestion(), nullptr);
    for (Key first : {Key::Down, Key::Left, Key::Select}) {
        SCOPED_TRACE(static_cast<int>(first));
        if (!quitQuestion()) {
            press(Key::Escape, 20);
        }
        press(first);
        engine::MenuItem* focused = keys_.menus().focused();
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->backRole(), engine::MenuItem::BackRole::SafeAnswer);
        EXPECT_EQ(focused->getParent(), quitQuestion()->buttons());
        press(Key::Select);
        settle();
        EXPECT_EQ(quitQuestion(), nullptr);
        EXPECT_FALSE(engine::Director::shared().isEnded());
    }
    // The way to quit by keys is a deliberate step onto OK.
    press(Key::Escape, 20);
    press(Key::Down);
    press(Key::Left);
    press(Key::Select);
    settle();
    EXPECT_TRUE(engine::Director::shared().isEnded());
}

TEST_F(DesktopKeysTest, EscapeAnswersANoticeAsItsOK) {
    launchWithKeys();
    g_Data.savedGameExists = 1;
    menu()->goLayer(kPageSelectMode);
    step(40);
    LayerMessage* notice = LayerMessage::openOn(running());
    ASSERT_NE(notice, nullptr);
    press(Key::Escape);
    settle();
    EXPECT_EQ(LayerMessage::openOn(running()), nullptr);
    EXPECT_EQ(page(), kPageSelectMode) << "the notice took the key, not the page's back arrow";
}

TEST_F(DesktopKeysTest, InAStageEscapePausesAndResumes) {
    launchWithKeys();
    intoStage();
    press(Key::Escape, 30);
    ASSERT_NE(pauseMenu(), nullptr);
    screenshot("desktop_keys_pause_menu");
    press(Key::Escape, 30);
    EXPECT_EQ(pauseMenu(), nullptr);
    EXPECT_EQ(running(), MainScene::sharedMainScene());
}

TEST_F(DesktopKeysTest, TheHelpPageOfTheFirstStageKeepsTheKeysFromTheBoardAndEscapeClosesIt) {
    launchWithKeys();
    g_Data.interfaceHelpShown = 0;
    intoStage();
    const auto help = [] {
        return findNode(running(),
                        [](engine::Node* n) { return dynamic_cast<PuzzleLayerInterfaceHelp*>(n); });
    };
    ASSERT_NE(help(), nullptr);
    press(Key::Down);  // the board under the page hears no key
    press(Key::Down);
    EXPECT_EQ(keys_.cursor().row(), 3);
    press(Key::Escape, 10);
    EXPECT_EQ(help(), nullptr);
}

TEST_F(DesktopKeysTest, InALessonEscapeLeavesByItsExit) {
    launchWithKeys();
    ASSERT_TRUE(switchToGame(LaunchMode::Lesson, 0));
    // The lesson's first words, with its Exit, come after the cross-fade and a few seconds.
    for (int second = 0; second < 20 && !engine::MenuFocus::backButton(); ++second) {
        step(60);
    }
    ASSERT_NE(engine::MenuFocus::backButton(), nullptr);
    press(Key::Escape, 120);
    EXPECT_EQ(page(), kPageTutorial);
}

TEST_F(DesktopKeysTest, NoKeyReachesTheBoardUnderTheQuitQuestion) {
    launchWithKeys();
    intoStage();
    press(Key::Down);  // shows the cursor
    const int col = keys_.cursor().col(), row = keys_.cursor().row();
    host_->key(Key::Back);  // the device's back key still asks
    step(20);
    auto* capture =
        dynamic_cast<CKeypadCapture*>(MainScene::sharedMainScene()->getChildByTag(CKeypadCapture::kTag));
    ASSERT_NE(capture, nullptr);
    ASSERT_NE(capture->dialog(), nullptr);
    for (Key key : {Key::Up, Key::Left, Key::Right, Key::Hint, Key::Pause}) {
        press(key);
    }
    EXPECT_EQ(keys_.cursor().col(), col);
    EXPECT_EQ(keys_.cursor().row(), row);
    EXPECT_EQ(pauseMenu(), nullptr);
    ASSERT_NE(keys_.menus().focused(), nullptr);
    EXPECT_EQ(keys_.menus().focused()->getParent(), capture->dialog()->buttons());
    press(Key::Escape);
    settle();
    EXPECT_EQ(capture->dialog(), nullptr);
    EXPECT_FALSE(engine::Director::shared().isEnded());
    press(Key::Up);
    EXPECT_EQ(keys_.cursor().row(), row - 1) << "the board has the keys again";
}

// The mode panels are the page's stops for the keys: the gate pictures over them are no stops of
// their own.
TEST_F(DesktopKeysTest, TheKeysWalkTheModePanelsAndSelectChoosesOne) {
    launchWithKeys();
    menu()->goLayer(kPageSelectMode);
    settle();
    auto* modes = pageAt<LayerSelectMode>(kPageSelectMode);
    const auto focusedCentre = [this] {
        engine::MenuItem* item = keys_.menus().focused();
        const engine::Size size = item ? item->getContentSize() : engine::Size{};
        return item ? item->convertToWorldSpace({size.width / 2, size.height / 2}) : engine::Point{};
    };
    const auto gateCentre = [](const engine::Node* gate) {
        const engine::Size size = gate->getContentSize();
        return gate->convertToWorldSpace({size.width / 2, size.height / 2});
    };
    press(Key::Down);
    ASSERT_NE(keys_.menus().focused(), nullptr);
    EXPECT_FLOAT_EQ(focusedCentre().y, gateCentre(modes->easyGate()).y);
    press(Key::Down);
    EXPECT_FLOAT_EQ(focusedCentre().y, gateCentre(modes->normalGate()).y);
    press(Key::Select);
    settle();
    EXPECT_EQ(page(), kPageStageN);
}

TEST_F(DesktopKeysTest, ALockedChoiceAnswersWithItsLockText) {
    launchWithKeys();
    menu()->goLayer(kPageSelectMode);
    settle();
    auto* modes = pageAt<LayerSelectMode>(kPageSelectMode);
    tap(modes->hardGate());
    step(15);
    EXPECT_EQ(page(), kPageSelectMode);
    engine::Node* notice = findNode(modes, [](engine::Node* n) { return dynamic_cast<LayerMessage*>(n); });
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(static_cast<LayerMessage*>(notice)->text()->getString(), "UnLock: Normal Cleared");
    screenshot("mode_selection_hard_locked_notice");
    step(120);
    // The caption side of the Easy panel is its button as well.
    const engine::Size size = modes->easyGate()->getContentSize();
    const engine::Point gate = modes->easyGate()->convertToWorldSpace({size.width / 2, size.height / 2});
    host_->tap({gate.x - 150.f, gate.y});
    step(1);
    settle();
    EXPECT_EQ(page(), kPageStageEasy);
}

}  // namespace
}  // namespace fronttest
