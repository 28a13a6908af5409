#include "screen/HudLayout.h"

#include "rules/LevelBands.h"

namespace hud {

std::string stageTitle(int level) {
    return "STAGE " + stageName(level, "-");
}

float manaBarDrop(float screenScale) {
    return screenScale == 1.f ? 12.5f : 17.25f;
}

float iceBarDrop(float screenScale) {
    return screenScale == 1.f ? 22.f : 31.35f;
}

}  // namespace hud
