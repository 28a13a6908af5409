#pragma once

#include "engine/core/Geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class BoardView;
class StageHud;
struct tagLogicMsg;

// The effects over the board: spirits arriving on stones and flying to the spirit counter, mana
// numbers with their sparkles, the low-spirit warning, the ice storm's snow and the icons of the items
// in effect. They show the running body and change nothing of it; the one state they keep is the
// gathering's hold of the frame.
class StageEffects {
public:
    // Builds the effect layer and the warning box on `screen`; the spirits come from the stones of
    // `board` and fly to the counter of `hud`.
    void build(engine::Node& screen, StageHud& hud, BoardView& board);
    // The node the effects hang on; the floating words share it.
    engine::Node* layer() const { return effectLayer; }

    // A new stage starts with no gathering holding the frame.
    void reset() { gatherWait = false; }
    // Leaving the screen: the warning stops and every effect still running goes.
    void leave();
    // A gathering holds the frame until its first spirit has hopped.
    bool holdsFrame() const { return gatherWait; }

    // Spirits arrive on the stone of the message's cell.
    void makeSpiritCell(const tagLogicMsg& msg);
    // The `count` spirits of the cell (col, row) fly to the counter; the frame waits for the first.
    void gatherSpirit(int count, int col, int row);
    // The counter pops as when a stage starts.
    void showSpirit();
    // The mana won by a match, over the cell (col, row), with its sparkles in the stones' colour.
    void manaIncome(int amount, int colour, float col, float row);
    // The red beat while a single spirit is left in play; it ends by itself above one.
    void warningSpirit();
    // The beat stops; if it was beating, the game's music comes back.
    void warningSpiritEnd();
    // The drifts of snow while the ice storm lasts; without it the snow goes.
    void updateBoardSnow();
    // The gust that announces the ice storm, and the snow that keeps falling while it lasts.
    void makeSnowParticle();
    void makeSnowParticleRepeatForever();
    // The charges in the in-game bar and the icons of the items in effect on the score panel.
    void updateItemAndEffect();

private:
    friend class PuzzleLayerProbe;  // the tests read the layer, the warning box and the hold

    engine::Node* screen = nullptr;
    StageHud* hud = nullptr;
    BoardView* board = nullptr;
    engine::Node* effectLayer = nullptr;
    engine::Sprite* warningBox = nullptr;
    bool gatherWait = false;

    void PuzzleLoopGo() { gatherWait = false; }
    void makeSpiritAni(engine::Sprite* sprite, engine::Point start, int colour, float delay,
                       float timeOffset);
    void endGatherSpirit(engine::Node* node);
    void spiritGrowAni();
    void spiritGrowAni_Flash();
    void showStarAni(int colour, float fall, float x, float y, float delay);
};
