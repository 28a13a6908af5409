/*
 * Turns a level number into a stage index, a place inside that stage and the name shown for both.
 */
#include "overlays/StageNaming.h"

#include "state/GameTables.h"
#include "state/KGlobalData.h"

int stageIndexOfLevel(int level) {
    if (level > 59) {
        return 19;
    }
    if (level >= 51) {
        // Level 51 gives 10 and level 59 gives 18.
        return level - 41;
    }
    const int index = (level - 1) / 5;
    return index < 0 ? 0 : index;
}

int subStageOfLevel(int level) {
    // Level 7 gives 6 % 5 + 1 = 2; level 60 gives 0, which keeps the number out of its name.
    return level > 59 ? level - 60 : (level - 1) % 5 + 1;
}

bool stageNameHasSubStage(int level) {
    const int index = stageIndexOfLevel(level);
    return index <= 9 || (index == 19 && subStageOfLevel(level) >= 1);
}

std::string stageNameOfLevel(int level) {
    std::string name = g_LevelString[stageIndexOfLevel(level)];
    if (stageNameHasSubStage(level)) {
        name += " - " + std::to_string(subStageOfLevel(level));
    }
    return name;
}

int currentLevel() {
    return g_Data.IsEasy() ? g_Data.easyLevel : g_Data.level;
}
