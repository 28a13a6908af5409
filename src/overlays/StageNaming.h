#pragma once

#include <string>

// How the overlays name the stage of a level L: the stage index (0..9 normal stages, 10..18 the
// hard levels 51..59, 19 the final stage from level 60), the level inside the stage and the name.
int stageIndexOfLevel(int level);
int subStageOfLevel(int level);
// "III - 2", or the numeral alone for the hard stages and for the final stage's level 60.
std::string stageNameOfLevel(int level);
// Whether the name carries the level inside the stage.
bool stageNameHasSubStage(int level);
// The level of the current difficulty (the easy level in easy mode).
int currentLevel();
