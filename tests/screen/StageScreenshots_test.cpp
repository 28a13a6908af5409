// Screenshots of one scripted stage at its telling moments, each checked by pixel rules that fail
// when a layer of the moment is not drawn: the view is drawn with and without the node that makes
// the moment, and the two pictures must differ over a good part of where that node lies. The PNGs
// are written to stage-shots/ in the test's working folder for a person to look at.
#include <SDL.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../support/PuzzleLayerProbe.h"
#include "StageWorld.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/TextLabel.h"
#include "rules/stHintArray.h"
#include "support/TextBoxes.h"

namespace stagetest {
namespace {

using engine::Color4B;
using engine::Node;

constexpr int kTagPanelButton = 1003;  // the result panel's one button
constexpr int kTagPauseMenu = 1101;    // the pause menu, on the in-game bar
constexpr int kTagCompleteText = 200;  // a picture text ("complete.png") on the layer
constexpr int kFirstSnowTag = 601;
constexpr int kLastSnowTag = 605;
constexpr int kLevel = 12;  // enough mana to win that the moments all come before the level ends

class StageScreenshots : public StageTest {
protected:
    using Picture = std::vector<Color4B>;

    // The view as it is now, drawn without advancing time.
    static Picture draw() {
        engine::Renderer& r = host().renderer();
        r.beginFrame({0, 0, 0, 255});
        engine::Director::shared().drawScene(r);
        r.endFrame();
        Picture p;
        p.reserve(static_cast<size_t>(host().viewWidth() * host().viewHeight()));
        for (int y = 0; y < host().viewHeight(); ++y) {
            for (int x = 0; x < host().viewWidth(); ++x) {
                p.push_back(host().pixel(x, y));
            }
        }
        return p;
    }
    static int differing(const Picture& a, const Picture& b) {
        int n = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
            const int d = std::abs(a[i].r - b[i].r) + std::abs(a[i].g - b[i].g) + std::abs(a[i].b - b[i].b);
            n += d > 24 ? 1 : 0;
        }
        return n;
    }
    // How many pixels the nodes change: the view with them, against the view without them.
    static int pixelsShownBy(const std::vector<Node*>& nodes) {
        std::vector<bool> visible;
        for (Node* n : nodes) {
            visible.push_back(n->isVisible());
        }
        const Picture with = draw();
        for (Node* n : nodes) {
            n->setVisible(false);
        }
        const Picture without = draw();
        for (size_t i = 0; i < nodes.size(); ++i) {
            nodes[i]->setVisible(visible[i]);
        }
        return differing(with, without);
    }
    // Writes the moment's picture for review; no two texts under `texts` (the whole view by
    // default; an opaque panel hides what lies under it) may overlap.
    static void keep(const std::string& name, const Node* texts = nullptr) {
        draw();
        std::filesystem::create_directories("stage-shots");
        EXPECT_TRUE(host().saveScreenshot("stage-shots/" + name + ".png")) << name;
        std::vector<testsupport::TextBox> boxes;
        if (texts) {
            testsupport::collectTextBoxes(texts, boxes);
        } else {
            boxes = testsupport::textBoxesOnScreen();
        }
        for (const std::string& pair : testsupport::overlappingTexts(boxes))
            ADD_FAILURE() << name << ": " << pair << " overlap";
    }
    static double brightness(const Picture& p) {
        double sum = 0.0;
        for (const Color4B& c : p) {
            sum += c.r + c.g + c.b;
        }
        return sum / (3.0 * static_cast<double>(p.size()));
    }

    // One hinted move by two taps; false when the board had none or the body refused it. With
    // `spirit` the moving stone first takes a spirit, which its line then gathers.
    static bool hintedMove(bool spirit = false) {
        stHintArray hints;
        if (!pBody->MakeHint(hints) || hints.hintCount <= 0) {
            return false;
        }
        const stHintEntry& hint = hints.entries[0];
        if (spirit) {
            pBody->tutorialMakeSpirit(hint.fromCol, hint.fromRow);
            frames(30);
        }
        const int before = pBody->moves;
        tapCell(hint.fromCol, hint.fromRow);
        frame();
        tapCell(hint.toCol, hint.toRow);
        return runUntil([before] { return pBody->moves > before; }, 2.f);
    }

    static std::vector<Node*> snow() {
        std::vector<Node*> nodes;
        for (int tag = kFirstSnowTag; tag <= kLastSnowTag; ++tag) {
            if (Node* n = layer()->getChildByTag(tag)) {
                nodes.push_back(n);
            }
        }
        return nodes;
    }
    static std::vector<Node*> fragments() {
        std::vector<Node*> nodes;
        for (Node* child : PuzzleLayerProbe::board(*layer()).batch()->getChildren()) {
            if (child->getTag() == 900 && child->isVisible()) {
                nodes.push_back(child);
            }
        }
        return nodes;
    }
    static std::vector<Node*> frozenStones() {
        std::vector<Node*> nodes;
        for (int r = 0; r < 7; ++r) {
            for (int c = 0; c < 5; ++c) {
                if (pBody->board.Cell(c, r).Has(CELL_FROZEN)) {
                    nodes.push_back(stone(c, r));
                }
            }
        }
        return nodes;
    }
    // The MENU button: the bar's button on the right of the bottom strip.
    static bool menuButton(engine::Point& out) {
        std::vector<Node*> open{g_InGameBar};
        while (!open.empty()) {
            Node* n = open.back();
            open.pop_back();
            if (auto* item = dynamic_cast<engine::MenuItem*>(n); item && item->isVisible()) {
                const engine::Size size = item->getContentSize();
                const engine::Point centre = item->convertToWorldSpace({size.width / 2, size.height / 2});
                if (centre.x > host().viewWidth() * 0.6f && centre.y < host().viewHeight() * 0.2f) {
                    out = centre;
                    return true;
                }
            }
            for (Node* child : n->getChildren()) {
                if (child->isVisible()) {
                    open.push_back(child);
                }
            }
        }
        return false;
    }
};

TEST_F(StageScreenshots, EveryMomentOfAStageIsDrawn) {
    setGameClock(1700001234u);
    g_Data.difficulty = DIFFICULTY_NORMAL;
    g_Data.level = kLevel;
    StageWorld::shared().enter(LaunchMode::NewStage, kLevel);

    // The board appearing: some stones have come, others are still ink or nothing.
    frames(60);
    keep("1-board-appearing");
    int shownStones = 0, comingStones = 0;
    for (int r = 0; r < 7; ++r) {
        for (int c = 0; c < 5; ++c) {
            (stone(c, r)->getOpacity() > 0 ? shownStones : comingStones) += 1;
        }
    }
    EXPECT_GT(shownStones, 0);
    EXPECT_GT(comingStones, 0);
    EXPECT_GT(pixelsShownBy({PuzzleLayerProbe::pageSprite(*layer())}), 100000);
    EXPECT_GT(pixelsShownBy({PuzzleLayerProbe::board(*layer()).batch()}), 2000);
    EXPECT_GT(pixelsShownBy({PuzzleLayerProbe::hudPieces(*layer()).panel}), 5000);
    ASSERT_TRUE(runUntil([] { return waitingForMove(); }, 5.f));

    // Hinted moves until a crash with its fragments, a floating word and a spirit flying to the
    // counter have each been seen.
    bool crash = false, word = false, spirit = false;
    for (int move = 0; move < 60 && !(crash && word && spirit); ++move) {
        pBody->life = 30;  // the play must not end before the moments have come
        ASSERT_TRUE(hintedMove(move >= 3 && !spirit)) << "move " << move;
        for (int f = 0; f < 600 && !waitingForMove(); ++f) {
            if (!crash && !fragments().empty()) {
                frames(4);
                if (const std::vector<Node*> flying = fragments(); !flying.empty()) {
                    crash = true;
                    keep("2-crash-fragments");
                    EXPECT_GT(pixelsShownBy(flying), 300);
                }
            }
            if (!word && PuzzleLayerProbe::textCount(*layer()) > 0) {
                frames(12);
                if (PuzzleLayerProbe::textCount(*layer()) > 0) {
                    word = true;
                    keep("3-word");
                    EXPECT_GT(pixelsShownBy({PuzzleLayerProbe::effectLayer(*layer())}), 300);
                }
            }
            if (!spirit && PuzzleLayerProbe::gatherWait(*layer())) {
                frames(20);
                if (PuzzleLayerProbe::gatherWait(*layer())) {
                    spirit = true;
                    keep("4-spirit-flying");
                    EXPECT_GT(pixelsShownBy({PuzzleLayerProbe::effectLayer(*layer())}), 100);
                }
            }
            frame();
        }
        ASSERT_TRUE(runUntil([] { return waitingForMove(); }, 10.f))
            << "move " << move << ", state " << static_cast<int>(pBody->actState) << ", phase "
            << static_cast<int>(pBody->stagePhase);
    }
    EXPECT_TRUE(crash);
    EXPECT_TRUE(word);
    EXPECT_TRUE(spirit);

    // Snow and ice: the move limit is reached, then passed.
    pBody->moves = pBody->GetMoveNumForIceStorm() - 1;
    for (int move = 0; move < 4 && frozenStones().empty(); ++move) {
        ASSERT_TRUE(hintedMove());
        ASSERT_TRUE(runUntil([] { return waitingForMove(); }, 10.f));
    }
    frames(30);
    keep("5-snow-and-ice");
    ASSERT_FALSE(snow().empty());
    ASSERT_FALSE(frozenStones().empty());
    EXPECT_GT(pixelsShownBy(snow()), 500);
    EXPECT_GT(pixelsShownBy(frozenStones()), 1000);

    // The level completed: the word over the page while the board dissolves into ink.
    pBody->mana = static_cast<float>(KPuzzleBody_SinglePlay::GetNeedManaByLevel(pBody->level));
    pBody->GD__LevelUp();
    frames(162);  // 2.7 s
    keep("6-level-complete");
    Node* complete = layer()->getChildByTag(kTagCompleteText);
    ASSERT_NE(complete, nullptr);
    EXPECT_GT(pixelsShownBy({complete}), 3000);
    const auto marks = PuzzleLayerProbe::pageStones(*layer());
    const std::vector<Node*> ink(marks.begin(), marks.end());
    EXPECT_GT(pixelsShownBy(ink), 1000);

    // The result panel over the dimmed screen.
    frames(114);  // 4.6 s
    Node* panel = layer()->getChildByTag(PuzzleLayer::kTagResultPanel);
    ASSERT_NE(panel, nullptr);
    keep("7-result-panel", panel);
    {
        const Picture with = draw();
        panel->setVisible(false);
        const Picture without = draw();
        panel->setVisible(true);
        EXPECT_GT(differing(with, without), 100000);
        EXPECT_LT(brightness(with), brightness(without));
    }

    // The page turn half-way: the old page curls away over the new one.
    engine::Point button;
    ASSERT_TRUE(centreOfTagged(panel, kTagPanelButton, button));
    host().tap(button);
    ASSERT_TRUE(runUntil(
        [] {
            engine::RenderTexture* turn = PuzzleLayerProbe::pageTurnTexture(*layer());
            return turn && turn->isVisible();
        },
        3.f));
    frames(15);
    keep("8-page-turn");
    EXPECT_GT(pixelsShownBy({PuzzleLayerProbe::pageTurnTexture(*layer())}), 20000);

    // The pause menu in the next level.
    ASSERT_TRUE(runUntil([] { return waitingForMove(); }, 5.f));
    ASSERT_TRUE(menuButton(button));
    host().tap(button);
    frames(30);
    keep("9-pause-menu");
    Node* pause = g_InGameBar->getChildByTag(kTagPauseMenu);
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(layer()->frameHeld());
    EXPECT_GT(pixelsShownBy({pause}), 100000);
    pause->removeFromParent();
    layer()->holdFrame(false);
}

}  // namespace
}  // namespace stagetest
