#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/scene/Layer.h"
#include "rules/BoardSize.h"
#include "screen/BoardView.h"
#include "screen/GameScreen.h"
#include "screen/LaunchMode.h"
#include "screen/StageEffects.h"
#include "screen/StageFlow.h"
#include "screen/StageHud.h"
#include "screen/StageTexts.h"
#include "sound/SoundTable.h"

namespace engine {
class Sprite;
class Touch;
}  // namespace engine

class StageFeedback;
class TutorialHooks;
struct tagLogicMsg;

// The game screen: shows the board of one running stage, turns touches into calls on the game body,
// steps the body once per frame and animates every message it posts, releasing the body's waits when
// the animations end. One instance lives for the whole process.
//
// The class is implemented in several files by concern:
//   PuzzleLayer.cpp         building, entering and leaving, the frame, the message table
//   PuzzleLayer_Touch.cpp   touches on the board
// The stones and what is drawn on them are a part of their own (BoardView), and so are the score
// panel and the chance icons (StageHud), the floating words, picture texts and hint arrows
// (StageTexts), the effects over the board (StageEffects) and the stage flow between boards: the
// page, the board appearance, the level ends, the result panel, the page turn and the saved game
// (StageFlow).
class PuzzleLayer : public engine::Layer, public GameScreen {
public:
    // Tags of the layer's children that more than one part of the screen looks up.
    static constexpr int kTagInGameBar = 6;
    static constexpr int kTagBmpText = 200;
    static constexpr int kTagItemPopup = 300;    // the item-use popup
    static constexpr int kTagItemMessage = 301;  // the short message of a refused item
    static constexpr int kTagResultPanel = 500;
    static constexpr int kTagTutorial = 11000;

    static PuzzleLayer* sharedPuzzleLayer();

    void onEnter() override;
    void onExit() override;

    // ---- touches (PuzzleLayer_Touch.cpp)
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    void onTouchesCancelled(const std::vector<engine::Touch*>& touches) override;

    // ---- GameScreen
    engine::Layer* layer() override { return this; }
    void chooseRun(LaunchMode mode, int level) override;
    LaunchMode runMode() const override { return launchMode; }
    int runLevel() const override { return launchStage; }
    int runLesson() const override { return tutorialLesson; }
    void holdFrame(bool held) override { loopWait = held; }
    bool frameHeld() const override { return loopWait; }
    void takeTouches(bool on) override { setTouchEnabled(on); }
    int tryUseItem(int slot) override;
    void doUseItem(int slot) override;
    bool itemPopupOpen() const override { return itemPanelOpen; }
    void closeItemPopup() override { itemPanelOpen = false; }
    void showHint() override { texts.showHint(); }
    void restartGame() override { flow.restartGame(); }
    void levelRetry() override { flow.levelRetry(); }
    void doLevelCompleteBegin() override { flow.doLevelCompleteBegin(); }
    void runPageTurn() override { flow.runPageTurn(); }
    TutorialHooks* lessonHooks() const override { return tutorial; }
    void lessonEnded(TutorialHooks* hooks) override;
    engine::Point stonePosition(int col, int row) const override;
    void updateBoard() override { board.updateBoard(); }

private:
    friend class PuzzleLayerProbe;  // the tests' one way to the screen's state
    bool itemPanelOpen = false;
    bool loopWait = false;  // the pause menu holds the frame
    LaunchMode launchMode = LaunchMode::None;
    int launchStage = 0;
    TutorialHooks* tutorial = nullptr;
    int tutorialLesson = 0;
    BoardView board;
    StageHud hud;
    StageTexts texts;
    StageEffects effects;
    StageFlow flow;
    engine::Sprite* backgroundSprite = nullptr;
    StageFeedback* feedback = nullptr;  // drawn over the board; reads messages, changes nothing
    bool dragSelected = false;          // this drag has chosen its cell; the rest of it waits for the lift

    PuzzleLayer() = default;
    bool init();
    // ---- PuzzleLayer.cpp
    void PuzzleLoop(float dt);
    // Whether PuzzleLoop has nothing to do until input or an animation's end gives it work.
    bool PuzzleLoopIdle() const;
    void handleMessage(const tagLogicMsg& msg);
    void registerAnimations();
    void buildOverlays();  // the score panel and the layers over the board
    void enterNewStage(uint32_t seed);
    void enterSavedGame();
    void enterTutorial(uint32_t seed);
    void clearStageState();
    void startSwap();
    void finishSwap();
    void turnEnd(const tagLogicMsg& msg);
    void effectTurn(const tagLogicMsg& msg);
};
