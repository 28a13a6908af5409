// Placeholder bodies until this file is written.
#include "screen/PuzzleLayer.h"

#include "rules/tagLogicMsg.h"

void PuzzleLayer::buildHud() {}
void PuzzleLayer::updateNumberData() {}
void PuzzleLayer::updateSpirit() {}
void PuzzleLayer::updateLifePoint() {}
void PuzzleLayer::lifePointCrash(float) {}
void PuzzleLayer::showText(const std::string&, int, float, float) {}
void PuzzleLayer::showBmpText(const std::string&, float, float, float, float) {}
void PuzzleLayer::showHint() {}
