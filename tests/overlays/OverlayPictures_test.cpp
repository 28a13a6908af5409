// The overlays drawn over a running stage: each picture must show the layer it is about (the bar at
// the bottom, the popup's band, the help page, the pause menu's strips and box, each result panel),
// which a missing or misplaced layer would not. With SW_OVERLAY_SHOTS set to a folder the pictures
// are also written there for a person to look at.
#include <algorithm>
#include <cstdlib>

#include "OverlayFixture.h"
#include "engine/scene/Menu.h"
#include "overlays/GameResultLayer.h"
#include "overlays/LayerItemUse.h"
#include "overlays/MenuLayerOnGame.h"

namespace overlaytest {
namespace {

class OverlayPicturesTest : public OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        for (int slot = 0; slot < 4; ++slot) {
            g_Data.slotItem[slot] = static_cast<int16_t>(slot * 2 + 1);
        }
        enterStage(LaunchMode::NewStage, 12);
        advance(4.f);  // the board appears, the bar slides up and the start word has gone
    }
    void TearDown() override {
        for (int16_t& item : g_Data.slotItem) {
            item = -1;
        }
        // The bar lives with the screen: take away what a test opened on it.
        for (engine::Node* child : std::vector<engine::Node*>(bar()->getChildren())) {
            if (child != static_cast<engine::Node*>(bar()->barMenu())) {
                child->removeFromParent();
            }
        }
        enterStage(LaunchMode::None, 0);
        OverlayTest::TearDown();
    }
    static void enterStage(LaunchMode mode, int level) {
        screen()->chooseRun(mode, level);
        engine::RefPtr<PuzzleLayer> keep(screen());
        screen()->removeFromParent();
        OverlayWorld::shared().scene->addChild(screen());
    }
    static MenuLayerOnGame* bar() { return static_cast<MenuLayerOnGame*>(g_InGameBar); }

    void shoot(const std::string& name) {
        host().stepFrame(0.f);
        if (const char* dir = std::getenv("SW_OVERLAY_SHOTS")) {
            EXPECT_TRUE(host().saveScreenshot(std::string(dir) + "/" + name + ".png"));
        }
    }
    static int brightness(engine::Color4B c) { return c.r + c.g + c.b; }
    // The mean brightness of a design-unit rectangle.
    static int meanBrightness(float x0, float y0, float x1, float y1) {
        long sum = 0, n = 0;
        for (float y = y0; y < y1; y += 2) {
            for (float x = x0; x < x1; x += 2) {
                sum += brightness(host().pixel(static_cast<int>(x * 1.5f), static_cast<int>(y * 1.5f)));
                ++n;
            }
        }
        return static_cast<int>(sum / n);
    }
    // The brightest pixel of a design-unit rectangle: white lettering shows there.
    static int maxBrightness(float x0, float y0, float x1, float y1) {
        int best = 0;
        for (float y = y0; y < y1; y += 0.5f) {
            for (float x = x0; x < x1; x += 0.5f) {
                best = std::max(
                    best, brightness(host().pixel(static_cast<int>(x * 1.5f), static_cast<int>(y * 1.5f))));
            }
        }
        return best;
    }
    static constexpr int kWhiteLetters = 700;
};

TEST_F(OverlayPicturesTest, TheBarAndTheItemPopup) {
    ASSERT_NE(bar(), nullptr);
    shoot("bar");
    const int boardBrightness = meanBrightness(60, 200, 260, 240);
    // The HINT and MENU captions stand at the bottom corners once the bar has slid up.
    EXPECT_GT(maxBrightness(30, 15, 70, 30), kWhiteLetters);
    EXPECT_GT(maxBrightness(250, 15, 295, 30), kWhiteLetters);
    EXPECT_TRUE(bar()->itemButton(0)->isVisible());

    screen()->addChild(LayerItemUse::node(0, 1, 0), 0, PuzzleLayer::kTagItemPopup);
    advance(0.3f);
    shoot("item_popup");
    EXPECT_LT(meanBrightness(10, 200, 310, 280), boardBrightness) << "the dark band behind the popup";
    EXPECT_GT(maxBrightness(120, 232, 220, 248), kWhiteLetters) << "the item's name on the band";
}

TEST_F(OverlayPicturesTest, AHelpPage) {
    host().stepFrame(0.f);
    const int scorePanel = meanBrightness(100, 440, 220, 470);
    bar()->helpInterface(1);
    shoot("help_page_1");
    // The page's parchment covers the dark score panel at the top of the stage.
    EXPECT_GT(meanBrightness(100, 440, 220, 470), scorePanel + 150);
}

TEST_F(OverlayPicturesTest, ThePauseMenu) {
    const int before = meanBrightness(0, 150, 320, 300);
    bar()->setTouchEnabled(true);
    bar()->menuOption(bar()->menuButton());
    advance(0.3f);
    shoot("pause_menu");
    EXPECT_NE(meanBrightness(0, 150, 320, 300), before) << "the dimming background and the box";
    EXPECT_GT(maxBrightness(120, 320, 200, 345), kWhiteLetters)
        << "the stage name over the box, not under it";
}

TEST_F(OverlayPicturesTest, EachResultPanel) {
    struct Case {
        int kind;
        int level;
        const char* name;
    };
    g_Data.resultMana = 125;
    g_Data.resultManaScore = 1250;
    g_Data.resultMoves = 14;
    g_Data.resultMoveLimit = 30;
    g_Data.resultMoveBonus = 900;
    g_Data.resultLevelBonus = -1234;
    g_Data.resultGold = 916;
    g_Data.gold = 12500;
    for (const Case c : {Case{0, 12, "result_completed"}, Case{1, 12, "result_failed"},
                         Case{2, 20, "result_stage_cleared"}, Case{3, 12, "result_game_over"}}) {
        setLevel(c.level, false);
        g_Data.stageOpenedFlag = 1;
        screen()->addChild(GameResultLayer::node(c.kind, 2), 11, PuzzleLayer::kTagResultPanel);
        advance(c.kind == 2 ? 2.f : 1.f);
        shoot(c.name);
        // The stage name heads the box and the gold lines stand inside it.
        EXPECT_GT(maxBrightness(120, 395, 200, 410), kWhiteLetters) << c.name;
        EXPECT_GT(maxBrightness(230, 165, 280, 200), 400) << c.name << ": the gold totals";
        screen()->removeChildByTag(PuzzleLayer::kTagResultPanel);
    }
}

}  // namespace
}  // namespace overlaytest
