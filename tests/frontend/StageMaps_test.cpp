// The three stage maps drawn from progress fixtures (fresh, in the middle of Normal, every stage
// open, the final stage reached): locks, links, stars and the "new!" mark, with a screenshot of each.
#include <string>
#include <vector>

#include "FrontendFixture.h"
#include "engine/scene/TextLabel.h"
#include "frontend/ButtonFrames.h"
#include "frontend/LayerStageMap.h"
#include "frontend/MenuPages.h"
#include "menukit/LayerMessage.h"

namespace fronttest {
namespace {

// Checks the three stage maps against a table of progress states, each entry pairing a function
// that fills in the progress with the picture expected from it. The test parameter is an index
// into that table. The progress is stored before the launch, so the maps draw what was loaded;
// each map is then shown, compared and captured in turn. Stages open in order, so one count per
// map describes its locks and its links. At the end a locked and an open stage of the Normal map
// are tapped.
struct Fixture {
    const char* name;
    std::function<void(KGlobalData&)> progress;
    int openNormal;  // stages 0 .. openNormal - 1 open in Normal
    int openEasy;
    int openHard;
    std::vector<int> hardStars;       // stars of the hard stages 0..
    int newNormal, newEasy, newHard;  // the marked stage, -1 none
};

// The values follow the order of the struct's fields. With no progress at all the first Normal and
// Easy stages are open and no Hard one is.
const Fixture kFixtures[] = {
    {"fresh", [](KGlobalData&) {}, 1, 1, 0, {}, -1, -1, -1},
    {"mid_game",
     [](KGlobalData& d) {
         for (int k = 0; k < 5; ++k) {
             d.stageOpen[k] = 1;
         }
         d.newStageIndex = 4;
         // Stage 0 is open without being set, so this one entry makes two open Easy stages.
         d.easyStageOpen[1] = 1;
         d.easyNewStageIndex = 1;
     },
     5,
     2,
     0,
     {},
     4,
     1,
     -1},
    {"every_stage_open",
     [](KGlobalData& d) {
         // Normal and Hard share the arrays: 0 to 9 are the Normal stages and 10 to 19 the Hard
         // ones. So stageStars[10] belongs to Hard stage 0, and newStageIndex 19 marks Hard stage
         // 9 and nothing on the Normal map.
         for (int k = 0; k < 20; ++k) {
             d.stageOpen[k] = d.easyStageOpen[k] = 1;
         }
         d.stageStars[10] = 3;
         d.stageStars[11] = 2;
         d.stageStars[12] = 1;
         d.newStageIndex = 19;
         d.easyNewStageIndex = 9;
     },
     10,
     10,
     10,
     {3, 2, 1},
     -1,
     9,
     9},
    {"final_stage_reached",
     [](KGlobalData& d) {
         for (int k = 0; k < 20; ++k) {
             d.stageOpen[k] = 1;
             d.stageStars[k] = 3;
         }
         d.newStageIndex = 19;
         // The index is still 19, as in the entry above, but once the final stage is reached no
         // map shows the mark.
         d.finalStageReached = 1;
     },
     10,
     1,
     10,
     {3, 3, 3, 3, 3, 3, 3, 3, 3, 3},
     -1,
     -1,
     -1},
};

class StageMapsTest : public FrontendTest, public ::testing::WithParamInterface<int> {
protected:
    // The map shown and settled (entrance and flag done).
    LayerStageMap* show(int number) {
        menu()->goLayer(number);
        step(70);
        return pageAt<LayerStageMap>(number);
    }

    // Stage k shows the picture numbered k + iconOffset: with 1 the first stage is stage_1.png,
    // with 11 it is stage_11.png. The pressed picture has an icon of its own and must show the
    // same one, or the button would change its number or lock under the finger.
    static void expectButtons(const LayerStageMap* map, int open, const char* openFrame, int iconOffset) {
        for (int k = 0; k < LayerStageMap::kStages; ++k) {
            SCOPED_TRACE(k);
            engine::Sprite* picture = normalPicture(map->stageButton(k));
            const bool isOpen = k < open;
            EXPECT_EQ(map->stageOpen(k), isOpen);
            EXPECT_TRUE(showsFrame(picture, isOpen ? openFrame : "item_icon_bg.png"));
            const std::string icon =
                isOpen ? "stage_" + std::to_string(k + iconOffset) + ".png" : "stage_lock.png";
            EXPECT_TRUE(showsFrame(picture->getChildByTag(LayerStageMap::kIconTag), icon));
            EXPECT_TRUE(showsFrame(
                pressedPicture(map->stageButton(k))->getChildByTag(LayerStageMap::kIconTag), icon));
        }
    }

    static void expectLinks(const LayerStageMap* map, int open) {
        for (int i = 0; i < LayerStageMap::kLinks; ++i) {
            SCOPED_TRACE(i);
            const std::string shape = i == 2 || i == 5 || i == 8 ? "stage_link_h" : "stage_link_w";
            // A link is plain while stage i is locked, _on1 when stage i + 1 is open too, and _on2
            // when stage i is the last open one. With 5 open, links 0 to 3 are _on1, link 4 is
            // _on2 and the rest are plain.
            const std::string state = i >= open ? "" : i + 1 < open ? "_on1" : "_on2";
            EXPECT_TRUE(showsFrame(map->link(i), shape + state + ".png"));
            // Links 3 and 4 use the same picture mirrored.
            EXPECT_EQ(map->link(i)->getScaleX(), i == 3 || i == 4 ? -1.f : 1.f);
        }
    }

    static void expectNewMark(const LayerStageMap* map, int stage) {
        EXPECT_EQ(map->newMark()->isVisible(), stage >= 0);
        // With -1 there is no button to compare with, so only the hidden mark is checked.
        if (stage >= 0) {
            const engine::Point button = map->stageButton(stage)->getPosition();
            EXPECT_EQ(map->newMark()->getPosition().x, button.x);
            // The mark sits 40 design units above its button, 60 at the scale of 1.5.
            EXPECT_EQ(map->newMark()->getPosition().y, button.y + 40 * 1.5f);
        }
    }
};

TEST_P(StageMapsTest, DrawTheProgress) {
    const Fixture& f = kFixtures[GetParam()];
    storeProgress(f.progress);
    launch();
    const std::string prefix = std::string("map_") + f.name + "_";

    LayerStageMap* normal = show(kPageStageN);
    expectButtons(normal, f.openNormal, "stage_normal.png", 1);
    expectLinks(normal, f.openNormal);
    expectNewMark(normal, f.newNormal);
    screenshot(prefix + "normal");

    LayerStageMap* easy = show(kPageStageEasy);
    expectButtons(easy, f.openEasy, "stage_easy.png", 1);
    expectLinks(easy, f.openEasy);
    expectNewMark(easy, f.newEasy);
    screenshot(prefix + "easy");

    LayerStageMap* hard = show(kPageStageH);
    expectButtons(hard, f.openHard, "stage_hardl.png", 11);
    for (int k = 0; k < LayerStageMap::kStages; ++k) {
        // Stages past the end of the list expect no stars, so {3, 2, 1} also checks that stages 3
        // and up show three dark ones.
        const int stars = k < static_cast<int>(f.hardStars.size()) ? f.hardStars[k] : 0;
        for (int s = 0; s < 3; ++s) {
            EXPECT_TRUE(showsFrame(hard->star(k, s), s < stars ? "star_on.png" : "star_off.png"))
                << "stage " << k << " star " << s;
        }
    }
    expectNewMark(hard, f.newHard);
    screenshot(prefix + "hard");

    // A locked stage answers with its lock text and stays; an open one leads to the level
    // preparation.
    show(kPageStageN);
    // The open count is also the index of the first locked stage; with all 10 open there is none,
    // and the index would lie past the last button.
    if (f.openNormal < LayerStageMap::kStages) {
        tap(normal->stageButton(f.openNormal));
        settle();
        EXPECT_EQ(page(), kPageStageN);
        const auto* notice = dynamic_cast<LayerMessage*>(
            findNode(normal, [](engine::Node* n) { return dynamic_cast<LayerMessage*>(n) != nullptr; }));
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->text()->getString(), KLocalizedString("stage_locked"));
        step(100);  // until the notice has gone
    }
    // Every entry has at least one open Normal stage, so the index is never negative.
    tap(normal->stageButton(f.openNormal - 1));
    settle();
    EXPECT_EQ(page(), kPageReadyLevel);
    // Each stage holds five levels and starts at its first: stage index 0 gives level 1, index 4
    // gives 21 and index 9 gives 46.
    EXPECT_EQ(g_Data.level, 5 * (f.openNormal - 1) + 1);
}

// The numbers are indexes into kFixtures, so an entry added there runs only once its index is
// listed here.
INSTANTIATE_TEST_SUITE_P(Progress, StageMapsTest, ::testing::Values(0, 1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // The name becomes part of the test's name, so it must be unique and
                             // made of letters, digits and underscores.
                             return kFixtures[info.param].name;
                         });

}  // namespace
}  // namespace fronttest
