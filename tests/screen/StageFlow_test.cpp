// A stage from its end to the next start: the dissolves of a cleared, failed and lost level, the
// records, the result panel, the page turn, the retry and restart, and the resumed saved game.
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "../support/PuzzleLayerProbe.h"
#include "StageWorld.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/TextLabel.h"
#include "screen/ActionPageTurn.h"
#include "screen/BackFaceGrid.h"
#include "screen/LevelRecord.h"
#include "screen/StageDelays.h"
#include "state/Helpers.h"
#include "state/MyData.h"
#include "state/SaveCodec.h"

namespace stagetest {
namespace {

using engine::Point;

constexpr int kTagPanelButton = 1003;  // the result panel's one button

class StageFlow : public StageTest {
protected:
    // The body ends the move it waits in with the level's mana reached.
    static void clearLevelNow() {
        pBody->mana = static_cast<float>(KPuzzleBody_SinglePlay::GetNeedManaByLevel(pBody->level));
        pBody->GD__LevelUp();
    }
    // The body ends the move it waits in with no life left.
    static void loseLevelNow() {
        pBody->life = 0;
        pBody->_GameOver();
    }
    static engine::Node* resultPanel() { return layer()->getChildByTag(PuzzleLayer::kTagResultPanel); }
    static void run(float seconds) { frames(static_cast<int>(seconds / kFrame + 0.5f)); }
    static engine::RenderTexture* pageTurn() { return PuzzleLayerProbe::pageTurnTexture(*layer()); }
    static bool near(Point a, Point b) { return std::abs(a.x - b.x) < 0.5f && std::abs(a.y - b.y) < 0.5f; }
    static void pressPanelButton() {
        Point button;
        ASSERT_TRUE(centreOfTagged(resultPanel(), kTagPanelButton, button));
        host().tap(button);
    }
};

TEST_F(StageFlow, ClearedLevelDissolvesOpensThePanelAndTurnsThePageToTheNextLevel) {
    startStage(2, 1700000000u);
    clearLevelNow();
    frame();
    EXPECT_TRUE(played(Sound::LevelClear));
    EXPECT_FALSE(played(Sound::Complete));
    run(1.45f);
    EXPECT_FALSE(played(Sound::Complete));
    run(0.1f);
    EXPECT_TRUE(played(Sound::Complete));  // "complete.ogg" 1.5 s after the clear
    run(2.3f);  // 3.85 s: the board has turned to ink and faded, the panel is up top
    for (int r = 0; r < 7; ++r) {
        for (int c = 0; c < 5; ++c) {
            EXPECT_EQ(stone(c, r)->getOpacity(), 0) << c << ", " << r;
        }
    }
    EXPECT_TRUE(
        near(PuzzleLayerProbe::hudPieces(*layer()).panel->getPosition(), {161.f * 1.5f, 490.f * 1.5f}));
    EXPECT_EQ(resultPanel(), nullptr);
    run(0.2f);
    ASSERT_NE(resultPanel(), nullptr);
    EXPECT_EQ(resultPanel()->getZOrder(), 11);

    pressPanelButton();
    ASSERT_TRUE(runUntil([] { return pageTurn() && pageTurn()->isVisible(); }, 3.f));
    engine::RenderTexture* page = pageTurn();
    EXPECT_EQ(page->getParent(), layer());
    EXPECT_EQ(page->getZOrder(), 1);
    EXPECT_TRUE(played(Sound::PaperUp));
    EXPECT_EQ(pBody->level, 3);
    EXPECT_EQ(g_Data.level, 3);
    // The old board's ink was still fading; the new page starts clean and still.
    for (engine::Sprite* ink : PuzzleLayerProbe::pageStones(*layer())) {
        EXPECT_EQ(ink->getOpacity(), 0);
        EXPECT_EQ(ink->getNumberOfRunningActions(), 0);
    }
    frame();
    auto* grid = dynamic_cast<BackFaceGrid*>(page->getGrid());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->backTexture(), PuzzleLayerProbe::pageBackTexture(*layer()));
    ASSERT_TRUE(runUntil([page] { return !page->isVisible(); }, 0.6f));
    EXPECT_EQ(page->getGrid(), nullptr);
    ASSERT_TRUE(runUntil([] { return waitingForMove(); }, 4.f));
    EXPECT_TRUE(boardAgrees());

    // The next page turn lets go of this one's picture first.
    page->retain();
    layer()->runPageTurn();
    EXPECT_NE(pageTurn(), page);
    EXPECT_EQ(page->getParent(), nullptr);
    EXPECT_EQ(page->referenceCount(), 1);
    page->release();
    run(0.6f);
}

TEST_F(StageFlow, APageTurnThatCannotBeMadeStartsTheNextLevelAtOnce) {
    startStage(2, 1700000100u);
    clearLevelNow();
    ASSERT_TRUE(runUntil([] { return resultPanel() != nullptr; }, 5.f));
    layer()->removeChildByTag(PuzzleLayer::kTagResultPanel);
    layer()->doLevelCompleteBegin();
    frame();
    ASSERT_EQ(pBody->level, 3);
    // Without a graphics device no off-screen picture can be made.
    SDL_Renderer* device = engine::TextureCache::shared().device();
    engine::TextureCache::shared().detach();
    layer()->runPageTurn();
    engine::TextureCache::shared().attach(device);
    EXPECT_EQ(pageTurn(), nullptr);
    EXPECT_TRUE(pBody->stateFlags & BODY_STAGE_GO);
    ASSERT_TRUE(runUntil([] { return waitingForMove(); }, 4.f));
    EXPECT_TRUE(boardAgrees());
}

TEST_F(StageFlow, AClearAboveLevel70ShowsItsNegativeLevelBonusWithTheSign) {
    startStage(75, 1700000150u);
    clearLevelNow();
    ASSERT_TRUE(runUntil([] { return resultPanel() != nullptr; }, 5.f));
    // The gold of a level is capped, so the level bonus takes back what the mana paid over it.
    ASSERT_LT(g_Data.resultLevelBonus, 0);
    const std::string shown = std::string(insertComma3Digit(g_Data.resultLevelBonus)) + " G";
    ASSERT_EQ(shown.front(), '-');
    std::vector<engine::Node*> open{resultPanel()};
    bool found = false;
    while (!open.empty() && !found) {
        engine::Node* n = open.back();
        open.pop_back();
        if (auto* label = dynamic_cast<engine::TextLabel*>(n)) {
            found = label->getString() == shown;
        }
        for (engine::Node* child : n->getChildren()) {
            open.push_back(child);
        }
    }
    EXPECT_TRUE(found) << shown;
    layer()->removeChildByTag(PuzzleLayer::kTagResultPanel);
}

TEST_F(StageFlow, LeavingDuringALevelEndTakesItsDelayedStepsAlong) {
    startStage(2, 1700000170u);
    clearLevelNow();
    run(1.f);
    sounds_.clear();
    startStage(2, 1700000180u);  // leaves and enters again before "complete.ogg" and the panel
    run(5.f);
    EXPECT_FALSE(played(Sound::Complete));
    EXPECT_EQ(resultPanel(), nullptr);
    EXPECT_TRUE(waitingForMove());
    EXPECT_TRUE(boardAgrees());
    // The score panel hangs from the top edge: the level end's slide away did not come back.
    EXPECT_LT(PuzzleLayerProbe::hudPieces(*layer()).panel->getPositionY(), 480.f * 1.5f);
}

TEST_F(StageFlow, FailedLevelBreaksAChanceAndTheRetryPlaysItAgain) {
    startStage(2, 1700000200u);
    ASSERT_EQ(pBody->chances, 3);
    loseLevelNow();
    frame();
    EXPECT_EQ(g_Data.chancesLeft, 2);
    run(3.9f);
    EXPECT_EQ(resultPanel(), nullptr);
    run(0.2f);
    ASSERT_NE(resultPanel(), nullptr);
    EXPECT_FALSE(PuzzleLayerProbe::hudPieces(*layer())
                     .chanceIcons[2]
                     ->isVisible());  // the chance just lost broke at 3 s
    pressPanelButton();
    ASSERT_TRUE(runUntil([] { return waitingForMove(); }, 6.f));
    EXPECT_EQ(pBody->level, 2);
    EXPECT_EQ(pBody->chances, 2);
    EXPECT_EQ(pBody->moves, 0);
    EXPECT_FALSE(layer()->frameHeld());
    EXPECT_TRUE(boardAgrees());
}

TEST_F(StageFlow, GameOverForgetsTheSavedGameAtOnceAndShowsItsPanel) {
    startStage(2, 1700000300u);
    ASSERT_EQ(g_Data.savedGameExists, 1);  // saved when play began
    pBody->chances = 1;
    loseLevelNow();
    frame();
    // A background or quit before the panel must not let Continue bring the lost game back.
    EXPECT_EQ(g_Data.savedGameExists, 0);
    EXPECT_TRUE(played(Sound::LevelFailed));
    run(2.4f);
    EXPECT_EQ(resultPanel(), nullptr);
    run(0.15f);
    EXPECT_NE(resultPanel(), nullptr);
    EXPECT_EQ(g_Data.savedGameExists, 0);
}

// The bytes of a file of the data folder.
std::string readFile(const char* name) {
    std::ifstream in(engine::FileUtils::shared().writablePathFor(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::span<const uint8_t> BytesOf(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

TEST_F(StageFlow, RestartSpendsAChanceButNeverTheLastOne) {
    struct Case {
        int chances;
        bool restarts;
    };
    for (const Case c : {Case{3, true}, Case{2, true}, Case{1, false}, Case{0, false}}) {
        startStage(2, 1700000400u);
        g_Data.progressLoaded = g_Data.gameLoadDone = 1;  // as the start-up leaves them
        pBody->chances = c.chances;
        g_Data.chancesLeft = c.chances;
        tapCell(2, 3);  // a stone selected when the pause menu opened
        frame();
        ASSERT_TRUE(PuzzleLayerProbe::cursor(*layer())->isVisible());
        layer()->restartGame();
        if (!c.restarts) {
            EXPECT_EQ(pBody->chances, c.chances);
            EXPECT_EQ(g_Data.chancesLeft, c.chances);
            EXPECT_EQ(pBody->actState, ActState::Selected);
            EXPECT_FALSE(pBody->stateFlags & BODY_RETRY);
            continue;
        }
        EXPECT_EQ(pBody->chances, c.chances - 1);
        EXPECT_EQ(g_Data.chancesLeft, c.chances - 1);
        EXPECT_TRUE(pBody->stateFlags & BODY_RETRY);
        // Saved at once as a lost level with the chance spent: a crash now cannot give it back.
        stPuzzleBody saved{};
        ASSERT_TRUE(DecodeBody(BytesOf(readFile(kGameFileName)), saved));
        EXPECT_EQ(saved.chances, c.chances - 1);
        EXPECT_EQ(SavedStagePhase(saved), StagePhase::Failed);
        // The new board comes in by its appearance only: no frame shows it whole before that.
        for (int f = 0; f < 3; ++f) {
            frame();
            int opaque = 0;
            for (int r = 0; r < 7; ++r) {
                for (int col = 0; col < 5; ++col) {
                    opaque += stone(col, r)->getOpacity() == 255 ? 1 : 0;
                }
            }
            EXPECT_EQ(opaque, 0) << c.chances << ", frame " << f;
        }
        ASSERT_TRUE(runUntil([] { return waitingForMove(); }, 4.f)) << c.chances;
        EXPECT_FALSE(PuzzleLayerProbe::cursor(*layer())->isVisible());
        EXPECT_EQ(stone(2, 3)->getRotation(), 0.f);
        EXPECT_EQ(pBody->chances, c.chances - 1);
        EXPECT_TRUE(boardAgrees());
    }
}

TEST_F(StageFlow, ResumedGameGoesOnByItsSavedPhaseWithTheChancesOfTheLevelPlayed) {
    struct Case {
        StagePhase phase;
        ActState actState;
        int16_t level;
        int chances;
        int levelPlayed;
        int chancesAfter;
        bool continues;  // the saved board goes on (else a new board is dealt)
    };
    const Case cases[] = {
        // A clear saved before its panel goes on with the next level.
        {StagePhase::Cleared, ActState::LevelCleared, 49, 3, 50, 3, false},
        {StagePhase::Cleared, ActState::LevelCleared, 12, 2, 13, 2, false},
        {StagePhase::Failed, ActState::LevelFailed, 12, 2, 12, 2, false},
        {StagePhase::Playing, ActState::WaitInput, 55, 3, 55, 1, true},
        {StagePhase::Playing, ActState::WaitInput, 7, 2, 7, 2, true},
    };
    for (const Case& c : cases) {
        startStage(c.level, 1700000500u);
        pBody->stagePhase = c.phase;
        pBody->actState = c.actState;
        pBody->chances = c.chances;
        PuzzleLayerProbe::flow(*layer()).SaveGame();
        g_Data.chancesLeft = 3;
        g_Data.level = 1;

        StageWorld::shared().enter(LaunchMode::SavedGame, 0);
        frame();
        EXPECT_EQ(pBody->level, c.levelPlayed) << c.level;
        EXPECT_EQ(g_Data.level, c.levelPlayed) << c.level;
        EXPECT_EQ(pBody->chances, c.chancesAfter) << c.level;
        EXPECT_EQ(g_Data.chancesLeft, c.chancesAfter) << c.level;
        EXPECT_FALSE(pBody->stateFlags & BODY_STAGE_OPENED) << c.level;
        if (c.continues) {
            EXPECT_GT(stone(2, 3)->getScaleX(), 1.f);  // the stones grow in from 1.5
            ASSERT_TRUE(runUntil([] { return PuzzleLayerProbe::pendingStartAnims(*layer()) == 0; }, 4.f))
                << c.level;
            EXPECT_EQ(pBody->moves, 0);
        } else {
            ASSERT_TRUE(runUntil([] { return waitingForMove(); }, 4.f)) << c.level;
        }
        EXPECT_TRUE(boardAgrees()) << c.level;
    }
}

// A stage's last level cleared ends the game with the stage-clear panel (its unlock, its record):
// saved in the seconds before the panel, it is not a game to continue, so no Continue skips the
// panel or plays past the difficulty's last level.
TEST_F(StageFlow, AClearedStageIsNotSavedAsAGameToContinue) {
    for (const int16_t level : {5, 50, 53}) {
        startStage(level, 1700000500u);
        pBody->stagePhase = StagePhase::Cleared;
        pBody->actState = ActState::LevelCleared;
        pBody->stateFlags |= BODY_STAGE_OPENED;
        g_Data.savedGameExists = 1;
        ASSERT_TRUE(PuzzleLayerProbe::flow(*layer()).SaveGame());
        EXPECT_EQ(g_Data.savedGameExists, 0) << level;
    }
}

TEST_F(StageFlow, StageNamesOnThePage) {
    const struct {
        int16_t level;
        const char* name;
    } cases[] = {{1, "I - 1"}, {7, "II - 2"}, {50, "X - 5"},  {51, "XI"},
                 {59, "XIX"},  {60, "XX"},    {61, "XX - 1"}, {75, "XX - 15"}};
    engine::RefPtr<engine::TextLabel> label = engine::TextLabel::create(" ", "TimesNewRomanPS-BoldMT", 64.f);
    const int16_t kept = pBody->level;
    for (const auto& c : cases) {
        pBody->level = c.level;
        PuzzleLayerProbe::flow(*layer()).changeLevelNumString(label.get());
        EXPECT_EQ(label->getString(), c.name) << c.level;
    }
    pBody->level = kept;
}

TEST(LevelRecord, FiguresOfAFinishedLevel) {
    KPuzzleBody_SinglePlay body;
    body.mana = 12.7f;
    body.bestIncome = 3.9f;
    body.longestCombo = 4;
    body.tuplesTotal = 5;
    body.combosTotal = 6;
    body.moves = 17;
    struct Case {
        int16_t level;
        bool easy;
        int cleared, finished;
        int best, easyBest, stagesCleared, rank;
    };
    const Case cases[] = {
        {50, false, 1, 1, 50, 0, 10, 1},  // the last normal level: a rank point
        {50, true, 1, 1, 0, 50, 10, 0},   // the same in easy play: none
        {12, false, 0, 1, 12, 0, 0, 0},   // completed without opening a stage
        {55, false, 1, 1, 55, 0, 15, 0},  // a hard stage counts its number less 40
        {61, false, 1, 1, 61, 0, 20, 0},  // the final stage counts 20
        {12, false, 0, 0, 0, 0, 0, 0},    // a failure
    };
    for (const Case& c : cases) {
        body.level = c.level;
        const stScoreRecord r = makeLevelRecord(body, c.easy, c.cleared, c.finished);
        EXPECT_EQ(r.recBestStage, c.best) << c.level;
        EXPECT_EQ(r.recEasyBestStage, c.easyBest) << c.level;
        EXPECT_EQ(r.recStagesCleared, c.stagesCleared) << c.level;
        EXPECT_EQ(r.recRankPoints, c.rank) << c.level;
        EXPECT_EQ(r.recLongestCombo, 4);
        EXPECT_EQ(r.recBiggestScore, 300);
        EXPECT_EQ(r.recTuplesMade, 5);
        EXPECT_EQ(r.recCombosMade, 6);
        EXPECT_EQ(r.recBestScore, 1200);
        EXPECT_EQ(r.recTotalScore, 12);
        EXPECT_EQ(r.recTotalMove, 17);
        EXPECT_EQ(r.recTempData3, 0);
    }
}

TEST(StageDelays, AShuffleOfTheGrowingListThatTakes34Draws) {
    srand48(4242);
    const StageDelays delays(0.98f);
    const long next = lrand48();
    srand48(4242);
    for (int i = 0; i < 34; ++i) {
        lrand48();
    }
    EXPECT_EQ(next, lrand48());

    std::vector<float> got;
    for (int r = 0; r < 7; ++r) {
        for (int c = 0; c < 5; ++c) {
            got.push_back(delays.at(c, r));
        }
    }
    std::vector<float> list{0.f, 1.f};
    for (int k = 2; k < 35; ++k) {
        list.push_back(list.back() + std::pow(0.98f, static_cast<float>(k - 1)));
    }
    std::vector<float> sorted = got;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, list);
    EXPECT_NE(got, list);
}

TEST_F(StageFlow, EachStoneAppearsAfterItsShuffledDelay) {
    startStage(2, 1700000600u);
    srand48(99);
    const StageDelays delays(0.98f);
    srand48(99);
    PuzzleLayerProbe::flow(*layer()).updatePrepareForGame_effectBegin();
    const auto ink = PuzzleLayerProbe::pageStones(*layer());
    std::vector<float> shown(35, -1.f), inked(35, -1.f);
    for (int f = 1; f <= 150; ++f) {
        frame();
        for (int i = 0; i < 35; ++i) {
            if (shown[i] < 0.f && stone(i % 5, i / 5)->getOpacity() > 0) {
                shown[i] = f * kFrame;
            }
            if (inked[i] < 0.f && ink[i]->getOpacity() > 0) {
                inked[i] = f * kFrame;
            }
        }
    }
    for (int i = 0; i < 35; ++i) {
        const float wait = delays.at(i % 5, i / 5) * 0.05f + 0.5f;
        EXPECT_NEAR(inked[i], wait, 2.5f * kFrame) << i;
        EXPECT_NEAR(shown[i], wait + 0.25f, 2.5f * kFrame) << i;
    }
    ASSERT_TRUE(runUntil([] { return PuzzleLayerProbe::pendingStartAnims(*layer()) == 0; }, 2.f));
}

}  // namespace
}  // namespace stagetest
