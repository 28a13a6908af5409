// Placeholder bodies until this file is written.
#include "screen/PuzzleLayer.h"

#include "rules/tagLogicMsg.h"

void PuzzleLayer::updateBoard() {}
void PuzzleLayer::updateCellImageDefault(int, engine::Sprite*) {}
void PuzzleLayer::updateCellImageIce(int, engine::Sprite*) {}
void PuzzleLayer::updateCellImageGrey(int, engine::Sprite*) {}
void PuzzleLayer::updateCellImageCrash(int, engine::Sprite*) {}
void PuzzleLayer::updateCellImageGlowBorder(int, engine::Sprite*) {}
void PuzzleLayer::updateCellImageQuest(int, engine::Sprite*) {}
void PuzzleLayer::updateCellImage(int, int, engine::Sprite*) {}
void PuzzleLayer::updateBoard_WithSpirit(int, int) {}
void PuzzleLayer::updateBoard_WithPoison(int, int) {}
void PuzzleLayer::updateMatchEffect() {}
void PuzzleLayer::vibrateRune(engine::Sprite*, int, int) {}
void PuzzleLayer::updateBoard_CrashStart() {}
void PuzzleLayer::crashRune(int, int, int) {}
void PuzzleLayer::updateBoard_CrashEnd() {}
void PuzzleLayer::updateBoard_DropStart() {}
void PuzzleLayer::updateBoard_DropEnd() {}
void PuzzleLayer::updateBoard_CellFall(const tagLogicMsg&) {}
engine::Sprite* PuzzleLayer::getFreeSprite(int) { return {}; }
