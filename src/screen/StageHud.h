#pragma once

#include "engine/core/Geometry.h"

namespace engine {
class Node;
class Sprite;
class TextLabel;
}  // namespace engine

// The score panel over the board (spirits, score goal, stage name, mode, the mana and ice bars) and
// the chance icons beside it. It shows the running body's figures and changes none of them.
class StageHud {
public:
    // The panel's face; the floating words of scripts beyond Latin share it.
    static constexpr const char* kFont = "Arial Rounded MT Bold";

    // Builds the panel on `screen` and the chance icons in `batch`.
    void build(engine::Node* screen, engine::Node* batch);

    // The body's score, goal, bars, stage name and mode; a lesson keeps only the spirit count.
    void updateNumberData(bool lesson);
    // Hides the stage's name, score goal and mode in a lesson, which plays none of the player's.
    void showStageHeader(bool lesson);
    void showStageName();
    void updateSpirit();
    // One gathered spirit reaches the counter; returns the count shown.
    int countGatheredSpirit();
    // The counter grows back from nothing, as when a stage starts.
    void popSpiritCount();
    void clearSpiritDown();
    void updateLifePoint();
    void lifePointCrash(float delay);

    // Effects and the stage flow hang their pictures on the panel and slide it.
    engine::Sprite* panel() const { return scorePanel; }

private:
    friend class PuzzleLayerProbe;  // the tests read the panel's pieces

    engine::Sprite* scorePanel = nullptr;
    engine::Sprite* manaBar = nullptr;
    engine::Sprite* iceBar = nullptr;
    engine::Sprite* chanceIcons[3] = {};
    engine::Sprite* spiritDownSprite = nullptr;
    engine::TextLabel* spiritLabel = nullptr;
    engine::TextLabel* stageLabel = nullptr;
    engine::Sprite* modeFontSprite = nullptr;
    engine::TextLabel* manaLabel = nullptr;
    engine::Size manaBarSize;
    engine::Size iceBarSize;
    int shownSpirits = 0;
};
