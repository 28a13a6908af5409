#pragma once

#include <string>

// The figures of the score panel that follow from the level alone.
namespace hud {

// Stage index of level L, 0..19: the ten normal stages of five levels, the nine hard levels 51..59
// (one stage each) and the final stage for every level from 60 on.
int stageIndex(int level);
// "STAGE <roman>-<sub-stage>", or "STAGE <roman>" for the single-level hard stages and level 60.
std::string stageName(int stage, int subStage);
// How far below the panel's top edge the mana and ice bars sit, in view pixels.
float manaBarDrop(float screenScale);
float iceBarDrop(float screenScale);

}  // namespace hud
