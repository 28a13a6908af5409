/*
 * Keeps one held amount that clears itself once the game scene is running.
 */
#include "frontend/StagePayment.h"

#include "frontend/MainScene.h"
#include "state/KGlobalData.h"

namespace {
int g_heldPayment = 0;
}

void holdStagePayment(int gold) {
    g_heldPayment = gold;
}

int heldStagePayment() {
    if (g_heldPayment != 0) {
        MainScene* game = MainScene::sharedMainScene();
        if (!game || game->isRunning()) {
            g_heldPayment = 0;
        }
    }
    return g_heldPayment;
}

void saveProgress() {
    const int held = heldStagePayment();
    g_Data.gold += held;
    g_Data.Save();
    // With 500 gold left and 200 held, 700 is stored and memory returns to 500.
    g_Data.gold -= held;
}
