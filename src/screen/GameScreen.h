#pragma once

#include "engine/core/Geometry.h"
#include "screen/LaunchMode.h"

namespace engine {
class Layer;
}

class TutorialHooks;

// What the layers above the game screen (the in-game bar, the pause menu, the result panel, the item
// popup, the lesson controller) and the game scene ask of it. The game screen (PuzzleLayer) is the
// one implementation; nothing outside screen/ reaches its fields.
class GameScreen {
public:
    // The game screen, made on the first call.
    static GameScreen* shared();
    // At the end of the process: the screen leaves its scene and is freed.
    static void singleton_finalize();
    // The layer the screen draws on, which the game scene holds and enters again for each run.
    virtual engine::Layer* layer() = 0;

    // The run the next entry starts: a new stage of `level`, the saved game, or lesson `level`.
    virtual void chooseRun(LaunchMode mode, int level) = 0;
    virtual LaunchMode runMode() const = 0;
    virtual int runLevel() const = 0;
    virtual int runLesson() const = 0;
    bool inLesson() const { return runMode() == LaunchMode::Lesson; }

    // The pause menu holds the frame loop (animations go on) until it closes.
    virtual void holdFrame(bool held) = 0;
    virtual bool frameHeld() const = 0;
    // Touches on the board.
    virtual void takeTouches(bool on) = 0;

    // Items: an accepted use opens the item popup, whose end carries the use out and closes it.
    virtual int tryUseItem(int slot) = 0;
    virtual void doUseItem(int slot) = 0;
    virtual bool itemPopupOpen() const = 0;
    virtual void closeItemPopup() = 0;
    virtual void showHint() = 0;

    // The stage flow's answers to the pause menu and the result panel.
    virtual void restartGame() = 0;
    virtual void levelRetry() = 0;
    virtual void doLevelCompleteBegin() = 0;
    virtual void runPageTurn() = 0;

    // The lesson on the screen: its controller (null outside a lesson), which leaves it when it ends.
    virtual TutorialHooks* lessonHooks() const = 0;
    virtual void lessonEnded(TutorialHooks* hooks) = 0;
    // Where the stone of a board cell is drawn now (it may be on its way between cells).
    virtual engine::Point stonePosition(int col, int row) const = 0;
    virtual void updateBoard() = 0;

protected:
    ~GameScreen() = default;
};
