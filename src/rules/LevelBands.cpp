/*
 * Builds a stage's display name from its level: 7 gives "II - 2".
 */
#include "rules/LevelBands.h"

#include "rules/RuleTables.h"

std::string stageName(int level) {
    std::string name = g_LevelString[StageTableIndex(level)];
    if (StageNameHasSubStage(level)) {
        name += " - " + std::to_string(SubStageOfLevel(level));
    }
    return name;
}
