// Placeholder bodies until this file is written.
#include "screen/PuzzleLayer.h"

#include "rules/tagLogicMsg.h"

void PuzzleLayer::makeSpiritCell(const tagLogicMsg&) {}
void PuzzleLayer::gatherSpirit(int, int, int) {}
void PuzzleLayer::makeSpiritAni(engine::Sprite*, engine::Point, int, float, float) {}
void PuzzleLayer::endGatherSpirit(engine::Node*) {}
void PuzzleLayer::showSpirit() {}
void PuzzleLayer::spiritGrowAni(engine::Node*) {}
void PuzzleLayer::spiritGrowAni_Flash(engine::Node*) {}
void PuzzleLayer::manaIncome(int, int, float, float) {}
void PuzzleLayer::showStarAni(int, float, float, float, float) {}
void PuzzleLayer::warningSpirit() {}
void PuzzleLayer::warningSpiritEnd() {}
void PuzzleLayer::updateBoardSnow() {}
void PuzzleLayer::makeSnowParticle() {}
void PuzzleLayer::makeSnowParticleRepeatForever() {}
int PuzzleLayer::tryUseItem(int) { return 0; }
void PuzzleLayer::doUseItem(int) {}
void PuzzleLayer::updateItemAndEffect() {}
