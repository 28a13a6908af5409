// Placeholder bodies until this file is written.
#include "screen/PuzzleLayer.h"

#include "rules/tagLogicMsg.h"

void PuzzleLayer::onTouchesBegan(const std::vector<engine::Touch*>&) {}
void PuzzleLayer::onTouchesMoved(const std::vector<engine::Touch*>&) {}
void PuzzleLayer::onTouchesEnded(const std::vector<engine::Touch*>&) {}
void PuzzleLayer::onTouchesCancelled(const std::vector<engine::Touch*>&) {}
void PuzzleLayer::drawMoveSelect2(int, int) {}
void PuzzleLayer::drawPaintPath() {}
void PuzzleLayer::drawCrashPoint() {}
void PuzzleLayer::removeAllMarkers() {}
void PuzzleLayer::whitenAllStones() {}
