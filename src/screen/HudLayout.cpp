/*
 * Builds the stage title from the rule tables and picks each bar's offset from two fixed figures.
 */
#include "screen/HudLayout.h"

#include "menukit/LocalizedFormat.h"
#include "rules/LevelBands.h"
#include "rules/RuleTables.h"

namespace hud {

std::string stageTitle(int level) {
    const char* numeral = g_LevelString[StageTableIndex(level)];
    if (StageNameHasSubStage(level)) {
        return formatLocalized("STAGE %s-%d", numeral, SubStageOfLevel(level));
    }
    return formatLocalized("STAGE %s", numeral);
}

float manaBarDrop(float screenScale) {
    // Only a scale of exactly 1 takes the first figure; 0.5 and 2 both take the second.
    return screenScale == 1.f ? 12.5f : 17.25f;
}

float iceBarDrop(float screenScale) {
    return screenScale == 1.f ? 22.f : 31.35f;
}

}  // namespace hud
