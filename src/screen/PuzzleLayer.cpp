// Placeholder bodies until this file is written.
#include "screen/PuzzleLayer.h"

#include "rules/tagLogicMsg.h"

void PuzzleLayer::PuzzleLoop(float) {}
void PuzzleLayer::PuzzleLoopGo(engine::Node*) {}
void PuzzleLayer::endFall(engine::Node*) {}
void PuzzleLayer::endCrash(engine::Node*) {}
void PuzzleLayer::endChange(engine::Node*) {}
void PuzzleLayer::endPrepareForGame(engine::Node*) {}
void PuzzleLayer::endContinueGame(engine::Node*) {}
void PuzzleLayer::actionEnd_RemoveChild(engine::Node*) {}
void PuzzleLayer::setVisible(engine::Node*, bool) {}
void PuzzleLayer::soundActionPlay(engine::Node*, int) {}
void PuzzleLayer::endActionFire(engine::Node*) {}
void PuzzleLayer::removeGlow(engine::Node*) {}
void PuzzleLayer::endShowHint(engine::Node*) {}
void PuzzleLayer::endShowText(engine::Node*) {}
void PuzzleLayer::endStarAni(engine::Node*) {}
void PuzzleLayer::endManaIncome(engine::Node*) {}
void PuzzleLayer::SpiritAniParticleRemove(engine::Node*) {}
void PuzzleLayer::handleMessage(const tagLogicMsg&) {}
engine::Point PuzzleLayer::cellCenter(float, float) { return {}; }
PuzzleLayer* PuzzleLayer::sharedPuzzleLayer() { return nullptr; }
void PuzzleLayer::singleton_finalize() {}
PuzzleLayer::~PuzzleLayer() {}
void PuzzleLayer::onEnter() { Layer::onEnter(); }
void PuzzleLayer::onExit() { Layer::onExit(); }
