#pragma once

// The effects and the score panel of the game screen, tested on the shared stage world (one host and
// one game screen per test program): every test starts from a freshly initialised body and an empty
// effect layer.
#include <gtest/gtest.h>

#include <vector>

#include "../support/PuzzleLayerProbe.h"
#include "StageWorld.h"
#include "engine/scene/Sprite.h"
#include "rules/BoardSize.h"
#include "rules/KMsgSystem_Manager.h"
#include "rules/KPuzzleBody_SinglePlay.h"
#include "screen/PuzzleLayer.h"
#include "state/KGlobalData.h"

namespace effectshud {

inline constexpr float kFrame = stagetest::kFrame;

// The pieces of the shared stage world these tests use.
struct ScreenWorld {
    engine::HeadlessHost* host = nullptr;
    engine::Scene* scene = nullptr;
    PuzzleLayer* layer = nullptr;

    static ScreenWorld& shared() {
        static ScreenWorld world{stagetest::StageWorld::shared().host.get(),
                                 stagetest::StageWorld::shared().scene,
                                 stagetest::StageWorld::shared().layer};
        return world;
    }
};

// A body freshly prepared for level 1 in play, held where the test puts it: the frame loop is paused
// (loopWait) so the body is never stepped, while actions and callbacks run as in the game.
class ScreenTest : public stagetest::StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        PuzzleLayer* l = layer();
        l->holdFrame(true);
        effects().reset();
        g_MsgManager.Reset();
        effectLayer()->removeAllChildren();
        for (int row = 0; row < kBoardRows; ++row) {
            for (int col = 0; col < kBoardColumns; ++col) {
                stone(col, row)->stopAllActions();
                stone(col, row)->setScale(1.f);
            }
        }
        pBody->M__Init(kBoardColumns, kBoardRows);
        pBody->playType = 1;
        pBody->level = 1;
        pBody->M__PrepareForGame(1234, 1234);
        pBody->stagePhase = StagePhase::Playing;
    }
    void TearDown() override {
        effects().reset();
        StageTest::TearDown();
    }

    static StageEffects& effects() { return PuzzleLayerProbe::effects(*layer()); }
    static engine::Node* effectLayer() { return PuzzleLayerProbe::effectLayer(*layer()); }
    static engine::Sprite* warningBox() { return PuzzleLayerProbe::warningBox(*layer()); }
    static bool gatherWait() { return PuzzleLayerProbe::gatherWait(*layer()); }

    // Advances the scene by `seconds` in whole frames (no drawing).
    static void advance(float seconds) { frames(static_cast<int>(seconds / kFrame + 0.5f)); }
};

}  // namespace effectshud
