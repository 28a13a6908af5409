#pragma once

#include <string>

// The figures of the score panel that follow from the level alone.
namespace hud {

// "STAGE <roman>-<sub-stage>", or "STAGE <roman>" for the single-level hard stages and level 60.
std::string stageTitle(int level);
// How far below the panel's top edge the mana and ice bars sit, in view pixels.
float manaBarDrop(float screenScale);
float iceBarDrop(float screenScale);

}  // namespace hud
