#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/scene/Layer.h"
#include "rules/BoardSize.h"
#include "screen/GameScreen.h"
#include "screen/LaunchMode.h"
#include "screen/StageEffects.h"
#include "screen/StageFlow.h"
#include "screen/StageHud.h"
#include "screen/StageTexts.h"
#include "sound/SoundTable.h"

namespace engine {
class Action;
class Node;
class Sprite;
class SpriteBatchNode;
class SpriteFrame;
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
//   PuzzleLayer.cpp         building, entering and leaving, the frame, the message table, release gates
//   PuzzleLayer_Touch.cpp   touches on the board and the item markers
//   PuzzleLayer_Board.cpp   stone pictures, shakes, crashes with fragments, falls
// The score panel and the chance icons are a part of their own (StageHud), and so are the floating
// words, picture texts and hint arrows (StageTexts), the effects over the board (StageEffects) and the
// stage flow between boards: the page, the board appearance, the level ends, the result panel, the
// page turn and the saved game (StageFlow).
class PuzzleLayer : public engine::Layer, public GameScreen {
public:
    // Tags of the layer's children that more than one part of the screen looks up.
    static constexpr int kTagInGameBar = 6;
    static constexpr int kTagBmpText = 200;
    static constexpr int kTagItemPopup = 300;    // the item-use popup
    static constexpr int kTagItemMessage = 301;  // the short message of a refused item
    static constexpr int kTagResultPanel = 500;
    static constexpr int kTagTutorial = 11000;
    static constexpr int kTagFragment = 900;  // a crash fragment in stoneBatch

    static PuzzleLayer* sharedPuzzleLayer();
    ~PuzzleLayer() override;

    void onEnter() override;
    void onExit() override;

    // ---- frame and release gates (PuzzleLayer.cpp)
    void endFall(engine::Node* node);
    void endCrash(engine::Node* fragment);
    void endChange(engine::Node* node);

    // ---- touches and markers (PuzzleLayer_Touch.cpp)
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    void onTouchesCancelled(const std::vector<engine::Touch*>& touches) override;
    void drawMoveSelect2(int col, int row);
    void drawPaintPath();
    void drawCrashPoint();
    void removeAllMarkers();
    void whitenAllStones();

    // ---- board drawing (PuzzleLayer_Board.cpp)
    void updateCellImageDefault(int colour, engine::Sprite* sprite);
    void updateCellImageIce(int colour, engine::Sprite* sprite);
    void updateCellImageGrey(int colour, engine::Sprite* sprite);
    void updateCellImageCrash(int colour, engine::Sprite* sprite);
    void updateCellImageGlowBorder(int colour, engine::Sprite* sprite);
    void updateCellImageQuest(int colour, engine::Sprite* sprite);
    void updateCellImage(int col, int row, engine::Sprite* sprite);  // quest, else ice, else default
    void updateBoard_WithSpirit(int col, int row);
    void updateBoard_WithPoison(int col, int row);
    void updateMatchEffect();
    void vibrateRune(engine::Sprite* sprite, int colour, int repeats);
    void updateBoard_CrashStart();
    void crashRune(int colour, int col, int row);
    void updateBoard_CrashEnd();
    void updateBoard_DropStart();
    void updateBoard_DropEnd();
    void updateBoard_CellFall(const tagLogicMsg& msg);
    engine::Sprite* getFreeSprite(int col);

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
    void updateBoard() override;

    // ---- members (zero-filled before init)
    engine::Sprite* spareStones[kBoardColumns][kBoardRows] = {};
    engine::Sprite* stoneMarkers[kBoardColumns][kBoardRows] = {};
    engine::SpriteBatchNode* stoneBatch = nullptr;
    engine::SpriteFrame* spiritFrames[25] = {};  // retained
    engine::Sprite* cursorSprite = nullptr;
    engine::Action* selectWobble = nullptr;
    int selectedCol = -1;
    int selectedRow = -1;
    int pendingFalls = 0;
    int pendingChanges = 0;
    int pendingCrashes = 0;
    engine::Sprite* stoneSprites[kBoardRows][kBoardColumns] = {};

private:
    friend class PuzzleLayerProbe;  // the tests' one way to the screen's state
    bool itemPanelOpen = false;
    bool loopWait = false;  // the pause menu holds the frame
    LaunchMode launchMode = LaunchMode::None;
    int launchStage = 0;
    TutorialHooks* tutorial = nullptr;
    int tutorialLesson = 0;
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
    void buildOverlays();  // the cursor, the score panel and the layers over the board
    void enterNewStage(uint32_t seed);
    void enterSavedGame();
    void enterTutorial(uint32_t seed);
    void clearStageState();
    void selectStone();
    void stopSelectWobble();
    void dropStaleSelection();
    void startSwap(const tagLogicMsg& msg);
    void finishSwap();
    void turnEnd(const tagLogicMsg& msg);
    void effectTurn(const tagLogicMsg& msg);
    void releaseIdleWaits();
};
