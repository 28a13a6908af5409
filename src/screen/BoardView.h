#pragma once

#include <functional>

#include "engine/core/Geometry.h"
#include "rules/BoardSize.h"

namespace engine {
class Action;
class Node;
class Sprite;
class SpriteBatchNode;
class SpriteFrame;
}  // namespace engine

struct tagLogicMsg;

// The stones of the running board and everything drawn on them: their pictures, the spirit and
// poison marks, the select cursor and its wobble, the swaps, the shakes, the crashes with their
// fragments, the falls and the item markers. It counts the swaps, fragments and falls still moving
// and releases the body's wait when the last one ends.
//
// Implemented in two files by concern:
//   BoardView.cpp        building, cell pictures, selection, swaps, item markers, release counters
//   BoardView_Crash.cpp  shakes of the lines shown, crashes with fragments, falls
class BoardView {
public:
    static constexpr int kTagFragment = 900;  // a crash fragment in the batch
    static constexpr int kSpiritFrameCount = 25;

    // What a crash shows besides its stones, called in the order the crash finds them: the mana a
    // colour earned and the words of its tuple and combo, over the cell (col, row).
    struct CrashShows {
        std::function<void(int amount, int colour, float col, float row)> mana;
        std::function<void(const char* word, int colour, float col, float row)> word;
    };

    BoardView() = default;
    BoardView(const BoardView&) = delete;
    BoardView& operator=(const BoardView&) = delete;
    ~BoardView();

    // Takes the spirit frames, builds the stone batch on `screen` (the stones go on the screen when
    // the batch cannot be made), the 35 stones unseen and the select cursor hidden above them.
    void build(engine::Node* screen, CrashShows shows);

    // The sprite of the board cell (col, row).
    engine::Sprite* stone(int col, int row) const { return stones[row][col]; }
    // The stones' parent: the batch, or the screen without one.
    engine::Node* batch() const;
    // The spirit picture of colour * 5 + strength - 1; null when the picture is missing.
    engine::SpriteFrame* spiritFrame(int index) const { return spiritFrames[index]; }

    // ---- cell pictures; colours outside 0-4 leave the sprite as it is
    static void updateCellImageDefault(int colour, engine::Sprite* sprite);
    static void updateCellImageIce(int colour, engine::Sprite* sprite);
    static void updateCellImageGrey(int colour, engine::Sprite* sprite);
    // Every stone visible on its cell with its picture, spirit and poison.
    void updateBoard();
    // The spirit and its glow on the stone of (col, row) as the cell holds them.
    void updateBoard_WithSpirit(int col, int row);

    // ---- selection and swaps
    void selectStone();
    void deselect();
    // The paint, crash-stone and shuffle items drop the body's selection without a deselect
    // message: the cursor and the wobble go with it.
    void dropStaleSelection();
    void startSwap();
    void finishSwap();

    // ---- shakes, crashes, falls (BoardView_Crash.cpp)
    void updateMatchEffect();
    void updateBoard_CrashStart();
    void updateBoard_CrashEnd();
    void updateBoard_DropStart();
    void updateBoard_CellFall(const tagLogicMsg& msg);
    void updateBoard_DropEnd();

    // ---- the markers of the jump-swap, paint and crash-stone items
    void drawMoveSelect2(int col, int row);
    void drawPaintPath();
    void drawCrashPoint();
    // An item's move takes the swap wait until `seconds` from now.
    void releaseChangeAfter(float seconds);

    // A wait that no running animation will end is released at once.
    void releaseIdleWaits();
    // A new stage: nothing selected, moving or marked, every stone upright and white, no spares
    // and no fragments left.
    void clearStage();
    // Leaving the screen: every stone unseen, without its spirit, glow and poison.
    void hideStones();

private:
    friend class PuzzleLayerProbe;  // the tests read the cursor, the counters and the spares

    static engine::Point centreOf(int col, int row);  // of the cell (col, row), in view pixels
    static void updateCellImageCrash(int colour, engine::Sprite* sprite);
    static void updateCellImageGlowBorder(int colour, engine::Sprite* sprite);
    static void updateCellImageQuest(int colour, engine::Sprite* sprite);
    void updateCellImage(int col, int row, engine::Sprite* sprite);  // quest, else ice, else default
    void updateBoard_WithPoison(int col, int row);
    void stopSelectWobble();
    void vibrateRune(engine::Sprite* sprite, int colour, int repeats);
    void crashRune(int colour, int col, int row);
    engine::Sprite* getFreeSprite(int col);
    void placeMarker(int col, int row, engine::Sprite* marker);
    void removeAllMarkers();
    void whitenAllStones();
    void endFall();
    void endCrash(engine::Node* fragment);
    void endChange();

    engine::Node* screen = nullptr;
    CrashShows crashShows;
    engine::SpriteBatchNode* stoneBatch = nullptr;
    engine::Sprite* stones[kBoardRows][kBoardColumns] = {};
    engine::Sprite* spareStones[kBoardColumns][kBoardRows] = {};
    engine::Sprite* stoneMarkers[kBoardColumns][kBoardRows] = {};
    engine::SpriteFrame* spiritFrames[kSpiritFrameCount] = {};  // retained
    engine::Sprite* cursorSprite = nullptr;
    engine::Action* selectWobble = nullptr;  // retained while it runs
    int selectedCol = -1;
    int selectedRow = -1;
    int pendingFalls = 0;
    int pendingChanges = 0;
    int pendingCrashes = 0;
};
