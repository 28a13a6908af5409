// The application shell: the launch, the back key's quit question in each scene, saving when the
// application goes to the background, is quit or its window closes, and a new graphics context.
#include <fstream>

#include "FrontendFixture.h"
#include "engine/scene/Menu.h"
#include "engine/scene/TextLabel.h"
#include "frontend/CKeypadCapture.h"
#include "frontend/LayerMain.h"
#include "frontend/LayerSelectMode.h"
#include "frontend/LayerStageMap.h"
#include "frontend/MenuPages.h"
#include "frontend/SceneSwitch.h"
#include "menukit/LayerMessage.h"
#include "overlays/MenuOption.h"
#include "overlays/MenuScore.h"
#include "screen/GameOverlays.h"

namespace fronttest {
namespace {

// Drives the whole application on a headless host and reads the outcome from the scene tree and
// the shared g_Data. A test launches, taps or switches pages, then advances frames with step() or
// settle() before it checks, because scene changes, entrances and dialogs take several frames to
// finish. The menu scene and the game scene have a key capture each, so the back key tests look at
// both. Files that the launch has to read are written beforehand, and saving is proved by loading
// the stored progress back.
class ShellTest : public FrontendTest {
protected:
    // Looks the capture up by its tag in the game scene; it is a different object from
    // menu()->keypad().
    static CKeypadCapture* gameKeypad() {
        return dynamic_cast<CKeypadCapture*>(
            MainScene::sharedMainScene()->getChildByTag(CKeypadCapture::kTag));
    }
    // The gold the stored progress holds.
    static int storedGold() {
        // Loading overwrites g_Data itself, so the running progress is copied first and put back
        // afterwards; without that a check of the stored gold would change the state the test goes
        // on with. A failed load gives -1, which matches none of the expected amounts.
        const stProgressNormal normal = g_Data;
        const int gold = MyData_LoadGData() ? g_Data.gold : -1;
        static_cast<stProgressNormal&>(g_Data) = normal;
        return gold;
    }
    // Taps the dialog's OK (first) or Cancel (second) button and lets it close.
    void answer(LayerMessage* dialog, bool ok) {
        // A failed ASSERT leaves only this helper, not the test that called it, so the caller's
        // later checks still run.
        ASSERT_NE(dialog, nullptr);
        const auto& buttons = dialog->buttons()->getChildren();
        ASSERT_EQ(buttons.size(), 2u);
        tap(buttons[ok ? 0 : 1]);
        settle();
    }
};

// Builds the application and its host by hand instead of calling launch(), so that the frames
// before the main menu can be checked.
TEST_F(ShellTest, LaunchesThroughTheStartUpSceneIntoTheMainMenu) {
    app_ = std::make_unique<GameApplication>();
    host_ = std::make_unique<engine::HeadlessHost>(480, 720, app_.get());
    ASSERT_TRUE(app_->applicationDidFinishLaunching());
    // At 60 frames a second 55 steps are about 0.92 s, just short of the second; the 10 further
    // steps below make 65, just past it.
    step(55);
    EXPECT_NE(running(), nullptr);
    // The cast gives null for any other kind of scene and the same node for a MenuScene, so the
    // two sides differ only while the menu has not taken over.
    EXPECT_NE(dynamic_cast<MenuScene*>(running()), running()) << "the start-up scene stays for a second";
    EXPECT_EQ(g_Data.firstMenuEntry, 1);
    step(10);
    ASSERT_EQ(page(), kPageMain);
    EXPECT_EQ(g_Data.firstMenuEntry, 0) << "the host's loading picture was taken away";
    EXPECT_EQ(menu()->getTag(), MenuScene::kTag);
    EXPECT_EQ(MainScene::sharedMainScene()->getTag(), MainScene::kTag);
    EXPECT_EQ(menu()->pages()->getLayerCount(), kPageCount);

    // Entering the menu scene again empties the slots and keeps one glow pulse.
    g_Data.slotItem[2] = 5;
    // A trip to the game and back makes the menu scene enter a second time; the 90 steps let the
    // cross-fade end first. A pulse started anew without stopping the old one would count as 2
    // running actions.
    switchToGame(LaunchMode::SavedGame, 0);
    step(90);
    switchToMenu(kPageMain);
    step(2);
    EXPECT_EQ(g_Data.slotItem[2], -1);
    EXPECT_EQ(menu()->glow()->getNumberOfRunningActions(), 1);
}

TEST_F(ShellTest, TheGamesExitsReachTheirMenuPages) {
    launch();
    switchToGame(LaunchMode::NewStage, 1);
    step(90);
    ASSERT_EQ(running(), MainScene::sharedMainScene());
    // The result panel's way out: back from the game to the mode selection, which comes down from
    // the top.
    g_Data.menuReturnPage = kReturnFromGame;
    // The page is reached after one step, while the panel is still on its way, so its y is above
    // 0; settle() then brings it to exactly 0. The entrance also uses up the return mark, which is
    // back at kReturnForward.
    GameOverlays::shared().leaveToMenu(kPageSelectMode);
    step(1);
    ASSERT_EQ(page(), kPageSelectMode);
    EXPECT_GT(pageAt<LayerSelectMode>(kPageSelectMode)->centerPanel()->getPositionY(), 0.f);
    EXPECT_EQ(g_Data.menuReturnPage, kReturnForward);
    settle();
    EXPECT_EQ(pageAt<LayerSelectMode>(kPageSelectMode)->centerPanel()->getPositionY(), 0.f);

    // The pause menu's "Main Menu", and a page asked for from inside the menu scene.
    switchToGame(LaunchMode::NewStage, 1);
    step(90);
    GameOverlays::shared().leaveToMenu(kPageMain);
    step(1);
    EXPECT_EQ(page(), kPageMain);
    // The menu scene is already running here, so this call has only a page to change, unlike the
    // one above that leaves the game.
    GameOverlays::shared().leaveToMenu(kPageTutorial);
    step(1);
    EXPECT_EQ(page(), kPageTutorial);
}

TEST_F(ShellTest, TheMainMenuOpensTheOptionsAndTheScoreBoardOverItself) {
    launch();
    auto* mainMenu = pageAt<LayerMain>(kPageMain);
    tap(mainMenu->optionsButton());
    settle();
    // The options are a child of the main menu page itself, while the score board below hangs
    // beside the pages and the main menu is hidden for as long as it is up.
    auto* options = dynamic_cast<MenuOption*>(mainMenu->getChildByTag(MenuOption::kTag));
    ASSERT_NE(options, nullptr);
    screenshot("main_menu_options");
    tap(options->backButton());
    settle();
    EXPECT_EQ(mainMenu->getChildByTag(MenuOption::kTag), nullptr);

    tap(mainMenu->scoreButton());
    settle();
    EXPECT_FALSE(mainMenu->isVisible());
    MenuScore* board = nullptr;
    for (engine::Node* child : menu()->pages()->getChildren()) {
        // Keeps the first score board found; the cast gives null for the other children, the pages
        // among them.
        board = board ? board : dynamic_cast<MenuScore*>(child);
    }
    ASSERT_NE(board, nullptr);
    screenshot("main_menu_score_board");
    tap(board->backButton());
    settle();
    EXPECT_TRUE(mainMenu->isVisible());
    EXPECT_EQ(page(), kPageMain);
}

TEST_F(ShellTest, TheBackKeyAsksOnceOnEveryPageAndCancelLetsItAskAgain) {
    launch();
    for (int number : {kPageMain, kPageSelectMode, kPageStageN, kPageStageH, kPageStageEasy, kPageReadyLevel,
                       kPageTutorial}) {
        SCOPED_TRACE(number);
        menu()->goLayer(number);
        settle();
        backKey();
        LayerMessage* dialog = menu()->keypad()->dialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getParent(), menu()->keypad());
        EXPECT_EQ(dialog->text()->getString(), "Do you really quit ?");
        backKey();
        EXPECT_EQ(menu()->keypad()->dialog(), dialog) << "a second press changes nothing";
        // The dialog is the capture's only child, so a second question stacked on the first would
        // make this 2.
        EXPECT_EQ(menu()->keypad()->getChildrenCount(), 1u);
        // Cancel has to clear the question before the next page's turn, or that page would find
        // the old dialog still up.
        answer(dialog, false);
        EXPECT_EQ(menu()->keypad()->dialog(), nullptr);
        EXPECT_EQ(menu()->keypad()->getChildrenCount(), 0u);
        EXPECT_EQ(page(), number);
    }
    backKey();
    EXPECT_NE(menu()->keypad()->dialog(), nullptr) << "after Cancel the next press asks again";
}

TEST_F(ShellTest, TheGameSceneAsksOverTheGameButNotDuringTheCrossFade) {
    launch();
    // The question is left open on purpose, to see what becomes of it when its scene is switched
    // away.
    backKey();
    ASSERT_NE(menu()->keypad()->dialog(), nullptr);
    switchToGame(LaunchMode::NewStage, 1);
    step(2);
    ASSERT_TRUE(running()->isTransition());
    // Two steps into the cross-fade neither scene is the running one, so this press opens no
    // question in either capture and removes the one left in the menu.
    backKey();
    EXPECT_EQ(gameKeypad()->dialog(), nullptr);
    EXPECT_EQ(menu()->keypad()->dialog(), nullptr) << "the capture of a scene not running drops its question";
    step(70);
    ASSERT_EQ(running(), MainScene::sharedMainScene());
    backKey();
    ASSERT_NE(gameKeypad()->dialog(), nullptr);
    EXPECT_EQ(menu()->keypad()->dialog(), nullptr);
    step(20);
    screenshot("quit_question_over_the_game");
    answer(gameKeypad()->dialog(), false);
    EXPECT_FALSE(engine::Director::shared().isEnded());
}

TEST_F(ShellTest, QuittingSavesAndEndsTheApplication) {
    launch();
    // Changed in memory only; the test never saves, so finding 4321 in the stored progress shows
    // that answering OK did.
    g_Data.gold = 4321;
    backKey();
    step(20);
    screenshot("quit_question_over_the_main_menu");
    answer(menu()->keypad()->dialog(), true);
    EXPECT_TRUE(engine::Director::shared().isEnded());
    EXPECT_EQ(storedGold(), 4321);
}

TEST_F(ShellTest, TheBackgroundAndTheClosingWindowSave) {
    launch();
    tap(pageAt<LayerMain>(kPageMain)->playButton());
    settle();
    g_Data.gold = 1234;
    host_->enterBackground();
    EXPECT_TRUE(engine::Director::shared().isPaused());
    EXPECT_EQ(storedGold(), 1234);
    host_->enterForeground();
    EXPECT_FALSE(engine::Director::shared().isPaused());
    step(2);
    EXPECT_EQ(page(), kPageSelectMode) << "the same page goes on";

    // A new amount, so that the check cannot pass on the 1234 stored when the application went to
    // the background.
    g_Data.gold = 999;
    app_->applicationWillQuit();
    EXPECT_EQ(storedGold(), 999);
}

TEST_F(ShellTest, ANewGraphicsContextKeepsTheRunningScale) {
    launch();
    ASSERT_EQ(g_Data.screenScale, 1.5f);
    // The options chose the low textures since the start: stored, for the next start.
    g_Data.lowTextures = 1;
    g_Data.Save();
    // The new context must not pick up the stored low quality: the scale stays 1.5 while the flag
    // stays 1, and only a restart brings the two together.
    GameApplication::graphicsContextRecreated();
    EXPECT_EQ(g_Data.screenScale, 1.5f);
    EXPECT_EQ(g_Data.lowTextures, 1);
    step(2);
    EXPECT_EQ(page(), kPageMain);

    // The next start takes the new quality.
    restart();
    launch();
    EXPECT_EQ(g_Data.screenScale, 1.f);
    // The view is measured in scaled units: 320 x 480 at scale 1, where scale 1.5 gives 480 x 720.
    EXPECT_EQ(host_->viewWidth(), 320);
    EXPECT_EQ(host_->viewHeight(), 480);
}

TEST_F(ShellTest, ASavedGameThatFailsToLoadShowsNoContinue) {
    {
        // The inner block closes the stream, so the bytes are on disk before the launch reads
        // them.
        std::ofstream broken(dir_ / kGameFileName, std::ios::binary);
        broken << "not a saved game";
    }
    // The settings claim a game in progress, flushed for the launch to read; the claim alone must
    // not bring up Continue when the file does not load.
    engine::SettingsStore::shared().setBool("bPlayingGame", true);
    ASSERT_TRUE(engine::SettingsStore::shared().flush());
    {
        std::ofstream broken(dir_ / kProgressFileName, std::ios::binary);
        broken << "not a progress";
    }
    launch();
    auto* mainMenu = pageAt<LayerMain>(kPageMain);
    EXPECT_EQ(g_Data.savedGameExists, 0);
    EXPECT_FALSE(mainMenu->continueButton()->isVisible());
    // Play, Daily, Score and the tutorial stand where the buttons stand when Continue shows.
    EXPECT_EQ(mainMenu->playButton()->getPosition().y, 288 * 1.5f);
    EXPECT_EQ(mainMenu->dailyButton()->getPosition().y, 230 * 1.5f);
    EXPECT_EQ(mainMenu->tutorialButton()->getPosition().y, 114 * 1.5f);

    menu()->goLayer(kPageStageN);
    settle();
    auto* map = pageAt<LayerStageMap>(kPageStageN);
    // The unreadable progress leaves the defaults, in which only the first stage is open.
    EXPECT_TRUE(map->stageOpen(0));
    for (int k = 1; k < LayerStageMap::kStages; ++k) {
        EXPECT_FALSE(map->stageOpen(k)) << k;
    }

    // With a game that loaded, Continue is on top and the other buttons move down, the five of them
    // 58 apart as the four are.
    g_Data.savedGameExists = 1;
    // The buttons are arranged when the page is entered, so the flag shows only after going to the
    // page again.
    menu()->goLayer(kPageMain);
    step(1);
    EXPECT_TRUE(mainMenu->continueButton()->isVisible());
    EXPECT_EQ(mainMenu->continueButton()->getPosition().y, 300 * 1.5f);
    EXPECT_EQ(mainMenu->playButton()->getPosition().y, 242 * 1.5f);
    EXPECT_EQ(mainMenu->dailyButton()->getPosition().y, 184 * 1.5f);
    EXPECT_EQ(mainMenu->tutorialButton()->getPosition().y, 68 * 1.5f);
}

}  // namespace
}  // namespace fronttest
