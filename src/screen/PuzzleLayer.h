#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/scene/Layer.h"
#include "rules/BoardSize.h"
#include "screen/GameScreen.h"
#include "screen/LaunchMode.h"
#include "screen/StageEffects.h"
#include "screen/StageHud.h"
#include "screen/StageTexts.h"
#include "sound/SoundTable.h"

namespace engine {
class Action;
class Node;
class RenderTexture;
class Sprite;
class SpriteBatchNode;
class SpriteFrame;
class TextLabel;
class Texture;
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
//   PuzzleLayer_Stage.cpp   board appearance, level ends, result panel, records, retry, page turn, saving
// The score panel and the chance icons are a part of their own (StageHud), and so are the floating
// words, picture texts and hint arrows (StageTexts) and the effects over the board (StageEffects).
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
    void endPrepareForGame(engine::Node* node);
    void endContinueGame(engine::Node* node);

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
    void restartGame() override;
    void levelRetry() override;
    void doLevelCompleteBegin() override;
    void runPageTurn() override;
    TutorialHooks* lessonHooks() const override { return tutorial; }
    void lessonEnded(TutorialHooks* hooks) override;
    engine::Point stonePosition(int col, int row) const override;
    void updateBoard() override;

    // ---- stage flow, records, page turn, saved game (PuzzleLayer_Stage.cpp)
    void updatePrepareForGame();
    void updatePrepareForGame_effectBegin();
    void updatePrepareForGame_effectContinue();
    void updateLevelUp();
    void updateLevelFail();
    void updateGameOver();
    void showResult(engine::Node* node);
    void showResultFail(engine::Node* node);
    void showResultOver(engine::Node* node);
    void saveRecord(int cleared, int finished);
    void endPageTurn(engine::Node* node);
    // Copies the body into the saved-game block; false in a lesson or outside stage play.
    bool SaveGame();
    void LoadGame();
    void changeLevelNumString(engine::TextLabel* label);
    // Launch mode 3 after LoadGame: the next level, a retry or the saved board, by the saved phase.
    void resumeSavedGame();
    // Leaving: stops the score panel's slide and the stage name's fade, drops the page turn.
    void stopStageFlow();
    void openResultPanel(int kind);
    // The daily attempt is over: its result is kept and the daily page shows it.
    void finishDaily(bool cleared);
    void runStageFlowCall(float delay, std::function<void()> call);
    void slidePanelOff();
    void dissolveLostBoard(bool gameOver);
    void startBoardAppearance();
    void retitleStageName(engine::Action* fade);
    void hangPanel(float seconds);

    // ---- members (zero-filled before init)
    engine::Sprite* spareStones[kBoardColumns][kBoardRows] = {};
    engine::Sprite* stoneMarkers[kBoardColumns][kBoardRows] = {};
    engine::Sprite* pageStones[kBoardRows][kBoardColumns] = {};
    engine::Sprite* pageSprite = nullptr;
    engine::SpriteBatchNode* stoneBatch = nullptr;
    engine::Texture* pageBackTexture = nullptr;        // retained
    engine::RenderTexture* pageTurnTexture = nullptr;  // retained, or null
    engine::SpriteFrame* spiritFrames[25] = {};        // retained
    engine::Sprite* cursorSprite = nullptr;
    engine::Action* selectWobble = nullptr;
    int selectedCol = -1;
    int selectedRow = -1;
    int pendingFalls = 0;
    int pendingChanges = 0;
    int pendingCrashes = 0;
    int pendingStartAnims = 0;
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
    bool inLesson() const { return launchMode == LaunchMode::Lesson; }
    void enterNewStage(uint32_t seed);
    void enterSavedGame();
    void enterTutorial(uint32_t seed);
    void clearStageState();
    // Outside the tutorial and the daily stage, the running game is the one Continue resumes.
    bool keepsSavedGame() const {
        return launchMode != LaunchMode::Lesson && launchMode != LaunchMode::Daily;
    }
    void selectStone();
    void stopSelectWobble();
    void dropStaleSelection();
    void startSwap(const tagLogicMsg& msg);
    void finishSwap();
    void turnEnd(const tagLogicMsg& msg);
    void effectTurn(const tagLogicMsg& msg);
    void releaseIdleWaits();
};
