// Placeholder bodies until this file is written.
#include "screen/PuzzleLayer.h"

#include "rules/tagLogicMsg.h"

void PuzzleLayer::updatePrepareForGame() {}
void PuzzleLayer::updatePrepareForGame_effectBegin() {}
void PuzzleLayer::updatePrepareForGame_effectContinue() {}
void PuzzleLayer::updateLevelUp() {}
void PuzzleLayer::updateLevelFail() {}
void PuzzleLayer::updateGameOver() {}
void PuzzleLayer::showResult(engine::Node*) {}
void PuzzleLayer::showResultFail(engine::Node*) {}
void PuzzleLayer::showResultOver(engine::Node*) {}
void PuzzleLayer::saveRecord(int, int) {}
void PuzzleLayer::doLevelCompleteBegin() {}
void PuzzleLayer::runPageTurn() {}
void PuzzleLayer::endPageTurn(engine::Node*) {}
void PuzzleLayer::levelRetry() {}
void PuzzleLayer::restartGame() {}
void PuzzleLayer::SaveGame() {}
void PuzzleLayer::LoadGame() {}
void PuzzleLayer::changeLevelNumString(engine::TextLabel*) {}
