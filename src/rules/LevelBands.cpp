#include "rules/LevelBands.h"

#include "rules/RuleTables.h"

std::string stageName(int level, const char* separator) {
    std::string name = g_LevelString[StageTableIndex(level)];
    if (StageNameHasSubStage(level)) {
        name += separator + std::to_string(SubStageOfLevel(level));
    }
    return name;
}
