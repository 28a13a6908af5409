#include "state/KDailyStage.h"
#include "state/KGlobalData.h"
#include "state/MyData.h"

void KGlobalData::Save() {
    const KDailyStage::PlayerProgress player;
    const int32_t previous = savedDifficulty;
    savedDifficulty = difficulty;
    if (!MyData_SaveGData()) {
        // Not on disk: memory stays as it was, so nothing claims to be saved that is not.
        savedDifficulty = previous;
    }
}

void KGlobalData::Load() {
    const KDailyStage::PlayerProgress player;
    MyData_LoadGData();
    difficulty = savedDifficulty;
    screenScale = lowTextures ? 1.0f : 1.5f;
}
