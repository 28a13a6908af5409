// From the launch through the main menu, the mode selection, a stage map and the level preparation
// into a stage, in each difficulty (Normal goes on: pause menu, options, back, out to the main menu,
// score board, back, Continue), with a screenshot of every page and a check of the page each tap leads to.
#include "FrontendFixture.h"
#include "engine/scene/TextLabel.h"
#include "engine/scene/TransitionScene.h"
#include "frontend/LayerMain.h"
#include "frontend/LayerReadyLevel.h"
#include "frontend/LayerSelectMode.h"
#include "frontend/LayerStageMap.h"
#include "frontend/MenuPages.h"
#include "overlays/LayerMenu.h"
#include "overlays/MenuLayerOnGame.h"
#include "overlays/MenuOption.h"
#include "overlays/MenuScore.h"
#include "rules/KPuzzleBody_SinglePlay.h"
#include "screen/GameOverlays.h"
#include "screen/GameScreen.h"

namespace fronttest {
namespace {

struct Walk {
    const char* name;
    int gate;              // 0 Easy, 1 Normal, 2 Hard
    int mapPage;           // the stage map the gate leads to
    int stage;             // the stage tapped on the map
    int level;             // the level that stage starts
    const char* headline;  // the level preparation's first line
    std::function<void(KGlobalData&)> progress;
};

class MenuWalkTest : public FrontendTest, public ::testing::WithParamInterface<int> {};

const Walk& walkOf(int index) {
    static const Walk walks[] = {
        {"normal", 1, kPageStageN, 0, 1, "Stage I: start with 20 spirits.", [](KGlobalData&) {}},
        {"easy", 0, kPageStageEasy, 2, 11, "Stage III: start with 24 spirits.",
         [](KGlobalData& d) {
             d.easyStageOpen[1] = d.easyStageOpen[2] = 1;
             d.easyLevel = 11;
             d.easyNewStageIndex = 2;
         }},
        // Level 50 cleared: every normal stage and the first hard stage are open.
        {"hard", 2, kPageStageH, 0, 51, "Stage XI: start with 30 spirits.",
         [](KGlobalData& d) {
             for (int k = 0; k <= 10; ++k) {
                 d.stageOpen[k] = 1;
             }
             d.level = 51;
             d.newStageIndex = 10;
             d.gold = 5000;
         }},
    };
    return walks[index];
}

TEST_P(MenuWalkTest, TapsFromTheTitleIntoAStage) {
    const Walk& walk = walkOf(GetParam());
    storeProgress(walk.progress);
    launch();
    const std::string prefix = std::string(walk.name) + "_";

    ASSERT_EQ(page(), kPageMain);
    auto* mainMenu = pageAt<LayerMain>(kPageMain);
    EXPECT_FALSE(mainMenu->continueButton()->isVisible());
    screenshot(prefix + "0_main_menu");

    tap(mainMenu->playButton());
    settle();
    ASSERT_EQ(page(), kPageSelectMode);
    auto* modes = pageAt<LayerSelectMode>(kPageSelectMode);
    EXPECT_EQ(modes->lockNote()->isVisible(), walk.gate != 2);
    screenshot(prefix + "1_mode_selection");

    engine::Sprite* gates[] = {modes->easyGate(), modes->normalGate(), modes->hardGate()};
    tap(gates[walk.gate]);
    settle();
    ASSERT_EQ(page(), walk.mapPage);
    auto* map = pageAt<LayerStageMap>(walk.mapPage);
    step(60);  // the flag's elastic drop
    screenshot(prefix + "2_stage_map");

    tap(map->stageButton(walk.stage));
    settle();
    ASSERT_EQ(page(), kPageReadyLevel);
    auto* ready = pageAt<LayerReadyLevel>(kPageReadyLevel);
    EXPECT_EQ(ready->headline()->getString(), walk.headline);
    EXPECT_EQ(walk.gate == 0 ? g_Data.easyLevel : g_Data.level, walk.level);
    screenshot(prefix + "3_level_preparation");

    tap(ready->playButton());
    step(15);
    ASSERT_NE(running(), nullptr);
    EXPECT_TRUE(running()->isTransition()) << "the game comes in through a cross-fade";
    step(60);
    ASSERT_EQ(running(), MainScene::sharedMainScene());
    ASSERT_NE(pBody, nullptr);
    EXPECT_EQ(pBody->level, walk.level);
    EXPECT_EQ(GameScreen::shared()->runMode(), LaunchMode::NewStage);
    step(60);
    screenshot(prefix + "4_stage");
    if (walk.gate != 1) {
        return;
    }

    // On from the stage: the pause menu, its options and back, the way out to the main menu, and
    // the score board from there.
    step(180);
    ASSERT_NE(g_InGameBar, nullptr);
    auto* bar = dynamic_cast<MenuLayerOnGame*>(g_InGameBar);
    ASSERT_NE(bar, nullptr);
    tap(bar->menuButton());
    settle();
    auto* pause = dynamic_cast<LayerMenu*>(bar->getChildByTag(MenuLayerOnGame::kTagPauseMenu));
    ASSERT_NE(pause, nullptr) << "the pause menu opens over the game";
    screenshot(prefix + "5_pause_menu");

    tap(findNode(pause, [](engine::Node* n) { return n->getTag() == LayerMenu::kTagOptions; }));
    settle();
    auto* options = dynamic_cast<MenuOption*>(
        findNode(pause, [](engine::Node* n) { return dynamic_cast<MenuOption*>(n) != nullptr; }));
    ASSERT_NE(options, nullptr);
    screenshot(prefix + "6_options");
    tap(options->backButton());
    settle();
    EXPECT_EQ(findNode(pause, [](engine::Node* n) { return dynamic_cast<MenuOption*>(n) != nullptr; }),
              nullptr);

    tap(buttonWithCaption(pause, KLocalizedString("Main Menu")));
    settle();
    ASSERT_EQ(page(), kPageMain) << "the pause menu's Main Menu leads to the main menu";
    screenshot(prefix + "7_back_in_the_main_menu");

    tap(mainMenu->scoreButton());
    settle();
    EXPECT_FALSE(mainMenu->isVisible());
    auto* board = dynamic_cast<MenuScore*>(
        findNode(menu(), [](engine::Node* n) { return dynamic_cast<MenuScore*>(n) != nullptr; }));
    ASSERT_NE(board, nullptr);
    screenshot(prefix + "8_score_board");
    tap(board->backButton());
    settle();
    EXPECT_TRUE(mainMenu->isVisible());
    EXPECT_EQ(page(), kPageMain);

    // The stage left through the pause menu is kept: Continue takes the player back into it.
    ASSERT_TRUE(mainMenu->continueButton()->isVisible());
    tap(mainMenu->continueButton());
    tap(mainMenu->continueButton());
    step(2);
    EXPECT_TRUE(running()->isTransition());
    step(70);
    ASSERT_EQ(running(), MainScene::sharedMainScene());
    EXPECT_EQ(GameScreen::shared()->runMode(), LaunchMode::SavedGame);
    EXPECT_EQ(pBody->level, walk.level);
    step(60);
    screenshot(prefix + "9_continued");
}

INSTANTIATE_TEST_SUITE_P(Modes, MenuWalkTest, ::testing::Values(0, 1, 2),
                         [](const ::testing::TestParamInfo<int>& info) { return walkOf(info.param).name; });

}  // namespace
}  // namespace fronttest
