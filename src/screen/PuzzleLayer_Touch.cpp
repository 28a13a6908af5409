/*
 * Turns touches on the puzzle screen into calls on the body, pBody. A touch that begins is mapped
 * to a board cell by cellAt, must pass CheckSelectable, and then goes to the item in effect or to
 * plain selection. A touch that moves far enough from the selected stone selects the cell under
 * the finger, once for each drag. That limit is kept in dragSelected, which the end or the
 * cancelling of a touch clears. Where a handler reads its touches, it uses just the first.
 */
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Touch.h"
#include "rules/BoardSize.h"
#include "rules/KPuzzleBody_SinglePlay.h"
#include "screen/PuzzleLayer.h"
#include "screen/ScreenSound.h"
#include "state/KGlobalData.h"

using namespace engine;

namespace {

struct Cell {
    int col = 0;
    int row = 0;
};

// The cell under a point in view pixels (origin top left); false above or left of the board.
// Cells beyond the last column or row come back as they are: the body rejects them.
bool cellAt(Point view, Cell& out, bool checkOutside = true) {
    const float s = g_Data.screenScale;
    const float x = view.x - 45.f * s;
    const float y = view.y - 57.f * s;
    // The casts below cut toward zero, so without this test a point just left of the board would
    // count as column 0. At scale 1, the point (160, 200) gives 115 / 52 and 143 / 53, which is
    // cell (2, 2).
    if (checkOutside && (x < 0.f || y < 0.f)) {
        return false;
    }
    out.col = static_cast<int>(x / (52.f * s));
    out.row = static_cast<int>(y / (53.f * s));
    return true;
}

constexpr float kItemReleaseDelay = 0.5f;

}  // namespace

void PuzzleLayer::onTouchesBegan(const std::vector<Touch*>& touches) {
    if (touches.empty()) {
        return;
    }
    Cell cell;
    if (!cellAt(touches.front()->getLocationInView(), cell)) {
        return;
    }
    const auto col = static_cast<int16_t>(cell.col);
    const auto row = static_cast<int16_t>(cell.row);
    if (!pBody->CheckSelectable(col, row)) {
        return;
    }
    if (pBody->CheckEffect(ITEM_PAINT)) {
        playScreenSound(Sound::RuneSelect);
        // Results up to 2 only redraw the path; a higher one carries out the paint.
        if (pBody->CTRL_PaintPoint(col, row) > 2) {
            pBody->GD__DoPaint();
            board.releaseChangeAfter(kItemReleaseDelay);
        }
        board.drawPaintPath();
    } else if (pBody->CheckEffect(ITEM_CRASH_STONE)) {
        if (pBody->CTRL_CrashPoint(col, row) > 0) {
            pBody->GD__DoCrash();
            board.releaseChangeAfter(kItemReleaseDelay);
            playScreenSound(Sound::Matched);
        }
        board.drawCrashPoint();
    } else if (pBody->CheckEffect(ITEM_JUMP_SWAP)) {
        pBody->CTRL_SelectRune(static_cast<uint16_t>(col), static_cast<uint16_t>(row));
        board.drawMoveSelect2(col, row);
    } else {
        pBody->CTRL_SelectRune(static_cast<uint16_t>(col), static_cast<uint16_t>(row));
    }
}

void PuzzleLayer::onTouchesMoved(const std::vector<Touch*>& touches) {
    if (touches.empty() || dragSelected) {
        return;
    }
    // Paint and crash take their points from onTouchesBegan alone, so a drag must not select a
    // stone.
    if (pBody->CheckEffect(ITEM_PAINT) || pBody->CheckEffect(ITEM_CRASH_STONE)) {
        return;
    }
    const float s = g_Data.screenScale;
    const Touch* touch = touches.front();
    const Point g = Director::shared().convertToGL(touch->getLocationInView());
    if (g.x < 44.f * s || g.x > 305.f * s || !(g.y > 50.f * s) || !(g.y < 424.f * s)) {
        return;
    }
    const int selCol = pBody->selCol, selRow = pBody->selRow;
    // The selection can lie off the board, and board.stone must not be asked for such a cell.
    if (!IsBoardCell(selCol, selRow)) {
        return;
    }
    const Point p = board.stone(selCol, selRow)->getPosition();
    // The finger has to leave a square reaching 47 scaled pixels each way from the stone's
    // position, cut to whole pixels: at scale 1.5, 70.5 becomes 70.
    const auto h = static_cast<float>(static_cast<int>(47.f * s));
    if (g.x > p.x + h || g.x < p.x - h || g.y > p.y + h || g.y < p.y - h) {
        Cell cell;
        cellAt(touch->getLocationInView(), cell, false);
        pBody->CTRL_SelectRune(static_cast<uint16_t>(cell.col), static_cast<uint16_t>(cell.row));
        dragSelected = true;
    }
}

void PuzzleLayer::onTouchesEnded(const std::vector<Touch*>&) {
    dragSelected = false;
}

void PuzzleLayer::onTouchesCancelled(const std::vector<Touch*>&) {
    dragSelected = false;
}
