#include "state/KDailyStage.h"
#include "state/KGlobalData.h"
#include "state/MyData.h"

void KGlobalData::Save() {
    // The difficulty played is stored with it (and kept in memory only once it is on disk); while the
    // daily stage runs, the player's own progress is what is stored.
    MyData_SaveGData();
}

void KGlobalData::Load() {
    const KDailyStage::PlayerProgress player;
    MyData_LoadGData();
    difficulty = savedDifficulty;
    screenScale = lowTextures ? 1.0f : 1.5f;
}
