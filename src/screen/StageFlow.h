#pragma once

#include <functional>

#include "rules/BoardSize.h"

namespace engine {
class Action;
class RenderTexture;
class Sprite;
class TextLabel;
class Texture;
}  // namespace engine

class BoardView;
class PuzzleLayer;
class StageEffects;
class StageHud;
class StageTexts;

// The screens between moves: the page the board lies on, the board appearing at a level start or on
// a resumed game, the dissolve at a level end, the records and the result panel, the retry and the
// restart, the page turn to the next level, and the copy of the running game into the saved-game block.
//
// StageFlow.cpp       the page, the board appearance, the level ends, the result panel, the records
// StageFlow_Turn.cpp  the page turn, the retry and restart, the saved game, leaving
class StageFlow {
public:
    StageFlow() = default;
    StageFlow(const StageFlow&) = delete;
    StageFlow& operator=(const StageFlow&) = delete;
    ~StageFlow();

    // Hangs the page with its stage name and ink marks on `screen`; the flow plays on the screen's
    // board, score panel, texts and effects.
    void build(PuzzleLayer& screen, BoardView& board, StageHud& hud, StageTexts& texts,
               StageEffects& effects);

    // The page as a new board finds it, with the body's stage name.
    void updatePrepareForGame();
    // The board appears: at a level start (play starts when the last stone is in), or on a resumed
    // game (the in-game bar answers when the last stone is in).
    void updatePrepareForGame_effectBegin();
    void updatePrepareForGame_effectContinue();
    // The level ends: cleared, failed with a chance left, or lost for good.
    void updateLevelUp();
    void updateLevelFail();
    void updateGameOver();

    // The result panel's and the pause menu's answers.
    void doLevelCompleteBegin();
    void runPageTurn();
    void levelRetry();
    void restartGame();

    // Copies the body into the saved-game block; false in a lesson, the daily stage or outside stage play.
    bool SaveGame();
    void LoadGame();
    // After LoadGame: the next level, a retry or the saved board, by the saved phase.
    void resumeSavedGame();
    void changeLevelNumString(engine::TextLabel* label);
    // The big stage name on the page; a lesson plays without one.
    void showStageNumber(bool shown);

    // A new stage starts with nothing of the last one's flow running.
    void clear();
    // Leaving: the page shows its level again without ink; the score panel's slide, the stage name's
    // fade and the page turn stop.
    void leave();

private:
    friend class PuzzleLayerProbe;  // the tests read the page, its ink marks and textures, the gate

    static constexpr int kTagStageNumber = 100;  // the big stage name on the page
    static constexpr int kFirstStampTag = 1000;  // result stamps on the page, 1000 .. 1007
    static constexpr int kLastStampTag = 1007;
    static constexpr int kTagPanelMove = 701;  // the score panel's slide, on the panel

    engine::TextLabel* stageNumberText() const;
    void showPageOfLevel();
    void resetPage();
    void removeStamps();
    bool keepsSavedGame() const;
    bool inDaily() const;
    void startBoardAppearance();
    void retitleStageName(engine::Action* fade);
    void hangPanel(float seconds);
    void slidePanelOff();
    void prepareDissolve(int col, int row);
    void dissolveLostBoard(bool gameOver);
    void runStageFlowCall(float delay, std::function<void()> call);
    void endPrepareForGame();
    void endContinueGame();
    void showResult();
    void showResultFail();
    void showResultOver();
    void openResultPanel(int kind);
    // The daily attempt is over: its result is kept and the daily page shows it.
    void finishDaily(bool cleared);
    void saveRecord(int cleared, int finished);
    void endPageTurn();
    void dropPageTurn();

    PuzzleLayer* screen = nullptr;
    BoardView* board = nullptr;
    StageHud* hud = nullptr;
    StageTexts* texts = nullptr;
    StageEffects* effects = nullptr;
    engine::Sprite* pageSprite = nullptr;
    engine::Sprite* pageStones[kBoardRows][kBoardColumns] = {};
    engine::Texture* pageBackTexture = nullptr;        // retained
    engine::RenderTexture* pageTurnTexture = nullptr;  // retained, or null
    int pendingStartAnims = 0;                         // stones still appearing
};
