#include "screen/HudLayout.h"

#include <algorithm>

#include "menukit/LocalizedFormat.h"
#include "state/GameTables.h"

namespace hud {

int stageIndex(int level) {
    const int stage = level > 59 ? 19 : level > 50 ? level - 41 : (level - 1) / 5;
    return std::clamp(stage, 0, kStageCount - 1);
}

std::string stageName(int stage, int subStage) {
    stage = std::clamp(stage, 0, kStageCount - 1);
    if (stage <= 9 || (stage == 19 && subStage >= 1)) {
        return formatLocalized("STAGE %s-%d", g_LevelString[stage], subStage);
    }
    return formatLocalized("STAGE %s", g_LevelString[stage]);
}

float manaBarDrop(float screenScale) {
    return screenScale == 1.f ? 12.5f : 17.25f;
}

float iceBarDrop(float screenScale) {
    return screenScale == 1.f ? 22.f : 31.35f;
}

}  // namespace hud
