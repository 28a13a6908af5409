#pragma once

#include <array>

#include "screen/BoardView.h"
#include "screen/PuzzleLayer.h"
#include "screen/StageEffects.h"
#include "screen/StageFlow.h"
#include "screen/StageHud.h"
#include "screen/StageTexts.h"

// What the tests set on the game screen that no layer of the game may: an item popup taken as open,
// a launch mode without the run's other choices, the spirits the score panel last showed, the falls
// still running and the spares of a column; one pass of the frame loop outside the director's frame;
// the score panel's pieces, the count of floating words, the feedback layer, the effect layer, the
// warning box and the gathering's hold of the frame, the select cursor and wobble and the board's
// release counters, the page with its ink marks and textures and the stones still appearing, which
// the tests read; and a gathered spirit landing at once.
class PuzzleLayerProbe {
public:
    struct HudPieces {
        engine::Sprite* panel;
        engine::Sprite* manaBar;
        engine::Sprite* iceBar;
        engine::Size manaBarSize;
        engine::Size iceBarSize;
        engine::TextLabel* spiritLabel;
        engine::TextLabel* stageLabel;
        engine::TextLabel* manaLabel;
        engine::Sprite* modeFontSprite;
        engine::Sprite* spiritDownSprite;
        std::array<engine::Sprite*, 3> chanceIcons;
    };

    // The game screen, made on the first call.
    static PuzzleLayer& screen() { return *PuzzleLayer::sharedPuzzleLayer(); }
    // The body's step and the messages it posts, handled at once, without the animations' time.
    static void runFrameLoop(PuzzleLayer& screen) { screen.PuzzleLoop(0.f); }
    static StageFeedback* feedback(PuzzleLayer& screen) { return screen.feedback; }

    static void setItemPopupOpen(PuzzleLayer& screen, bool open) { screen.itemPanelOpen = open; }
    static void setLaunchMode(PuzzleLayer& screen, LaunchMode mode) { screen.launchMode = mode; }
    static StageHud& hud(PuzzleLayer& screen) { return screen.hud; }
    static HudPieces hudPieces(PuzzleLayer& screen) {
        const StageHud& h = screen.hud;
        return {h.scorePanel,
                h.manaBar,
                h.iceBar,
                h.manaBarSize,
                h.iceBarSize,
                h.spiritLabel,
                h.stageLabel,
                h.manaLabel,
                h.modeFontSprite,
                h.spiritDownSprite,
                {h.chanceIcons[0], h.chanceIcons[1], h.chanceIcons[2]}};
    }
    static int shownSpirits(PuzzleLayer& screen) { return screen.hud.shownSpirits; }
    static void setShownSpirits(PuzzleLayer& screen, int n) { screen.hud.shownSpirits = n; }
    static StageTexts& texts(PuzzleLayer& screen) { return screen.texts; }
    static int textCount(PuzzleLayer& screen) { return screen.texts.textCount; }
    static StageEffects& effects(PuzzleLayer& screen) { return screen.effects; }
    static engine::Node* effectLayer(PuzzleLayer& screen) { return screen.effects.effectLayer; }
    static engine::Sprite* warningBox(PuzzleLayer& screen) { return screen.effects.warningBox; }
    static bool gatherWait(PuzzleLayer& screen) { return screen.effects.gatherWait; }
    static void landSpirit(PuzzleLayer& screen, engine::Node* spirit) {
        screen.effects.endGatherSpirit(spirit);
    }
    static BoardView& board(PuzzleLayer& screen) { return screen.board; }
    static engine::Sprite* cursor(PuzzleLayer& screen) { return screen.board.cursorSprite; }
    static engine::Action* selectWobble(PuzzleLayer& screen) { return screen.board.selectWobble; }
    static int selectedCol(PuzzleLayer& screen) { return screen.board.selectedCol; }
    static int selectedRow(PuzzleLayer& screen) { return screen.board.selectedRow; }
    static int pendingFalls(PuzzleLayer& screen) { return screen.board.pendingFalls; }
    static int pendingCrashes(PuzzleLayer& screen) { return screen.board.pendingCrashes; }
    static int pendingChanges(PuzzleLayer& screen) { return screen.board.pendingChanges; }
    static void setPendingFalls(PuzzleLayer& screen, int n) { screen.board.pendingFalls = n; }
    static engine::Sprite* spareStone(PuzzleLayer& screen, int col, int slot) {
        return screen.board.spareStones[col][slot];
    }
    static void setSpareStone(PuzzleLayer& screen, int col, int slot, engine::Sprite* stone) {
        screen.board.spareStones[col][slot] = stone;
    }
    static StageFlow& flow(PuzzleLayer& screen) { return screen.flow; }
    static engine::Sprite* pageSprite(PuzzleLayer& screen) { return screen.flow.pageSprite; }
    // The ink marks of the page, row by row: the mark of cell (col, row) at col + row * columns.
    static std::array<engine::Sprite*, kBoardCells> pageStones(PuzzleLayer& screen) {
        std::array<engine::Sprite*, kBoardCells> marks{};
        for (int row = 0; row < kBoardRows; ++row) {
            for (int col = 0; col < kBoardColumns; ++col) {
                marks[col + row * kBoardColumns] = screen.flow.pageStones[row][col];
            }
        }
        return marks;
    }
    static engine::Texture* pageBackTexture(PuzzleLayer& screen) { return screen.flow.pageBackTexture; }
    static engine::RenderTexture* pageTurnTexture(PuzzleLayer& screen) { return screen.flow.pageTurnTexture; }
    static int pendingStartAnims(PuzzleLayer& screen) { return screen.flow.pendingStartAnims; }
};
