// The select cursor and its wobble, the swaps, the markers of the jump-swap, paint and crash-stone
// items, and the counters that release the body's waits when the last swap, fragment or fall ends.
#include <algorithm>

#include "engine/scene/Actions.h"
#include "engine/scene/Sprite.h"
#include "rules/KPuzzleBody_SinglePlay.h"
#include "rules/KPuzzleCell.h"
#include "screen/BoardView.h"
#include "screen/ReleaseGate.h"
#include "screen/ScreenSound.h"
#include "state/KGlobalData.h"

using namespace engine;

namespace {

// By paint colour: the tint of a path cell's marker and of its stone.
struct Tint {
    Color3B marker;
    Color3B stone;
};
constexpr Tint kPaintTints[kColourCount] = {
    {{255, 255, 0}, {255, 200, 0}}, {{0, 0, 255}, {0, 0, 255}},     {{0, 255, 0}, {0, 255, 0}},
    {{255, 0, 0}, {255, 0, 0}},     {{150, 0, 200}, {170, 0, 200}},
};

// A turning ring on a cell the item has taken, or, smaller and fainter, on one it may take next.
Sprite* makeMarker(Point centre, bool hint) {
    // Returns null when the frame is not found; the callers then leave the cell without a marker.
    Sprite* marker = Sprite::createWithSpriteFrameName("select.png");
    if (!marker) {
        return nullptr;
    }
    marker->setPosition(centre);
    marker->runAction(RepeatForever::create(RotateBy::create(5.f, 360.f)));
    if (hint) {
        marker->setBlendFunc(kBlendAdditive);
        marker->setOpacity(192);
        marker->setScale(0.4f);
    }
    return marker;
}

}  // namespace

// ---- selection and swaps

void BoardView::stopSelectWobble() {
    // Finds the wobbling stone through selectedCol and selectedRow, so it must run before those
    // change. Calling it with no wobble does nothing.
    if (!selectWobble) {
        return;
    }
    if (IsBoardCell(selectedCol, selectedRow)) {
        Sprite* stone = stones[selectedRow][selectedCol];
        stone->stopAction(selectWobble);
        // Stopping the action leaves the stone at whatever angle it had reached, up to 10 degrees
        // either way.
        stone->setRotation(0.f);
    }
    // Gives back the reference taken in selectStone; clearing the pointer keeps a second call from
    // releasing it again.
    selectWobble->release();
    selectWobble = nullptr;
}

void BoardView::selectStone() {
    if (pBody->stateFlags & BODY_SELECTED) {
        // The old stone has to be straightened while selectedCol and selectedRow still point at
        // it.
        stopSelectWobble();
        const int col = pBody->selCol;
        const int row = pBody->selRow;
        cursorSprite->setVisible(true);
        cursorSprite->setPosition(centreOf(col, row));
        selectedCol = col;
        selectedRow = row;
        // A frozen stone gets the cursor but does not wobble.
        if (IsBoardCell(col, row) && !pBody->board.Cell(col, row).Has(CELL_FROZEN)) {
            selectWobble = RepeatForever::create(
                Sequence::create(RotateTo::create(0.5f, 10.f), RotateTo::create(0.5f, -10.f)));
            // The view keeps this pointer to stop the action later, so it holds its own reference
            // until stopSelectWobble.
            selectWobble->retain();
            stones[row][col]->runAction(selectWobble);
        }
    }
    playScreenSound(Sound::RuneSelect);
}

void BoardView::deselect() {
    cursorSprite->setVisible(false);
    stopSelectWobble();
}

void BoardView::dropStaleSelection() {
    if (!(pBody->stateFlags & BODY_SELECTED)) {
        deselect();
    }
}

// Slides the two sprites across each other without exchanging them in stones; finishSwap later
// puts each back at its own cell. With a cell off the board nothing starts and the counter is left
// as it was.
void BoardView::startSwap() {
    const int c1 = pBody->swapFromCol, r1 = pBody->swapFromRow;
    const int c2 = pBody->swapToCol, r2 = pBody->swapToRow;
    if (!IsBoardCell(c1, r1) || !IsBoardCell(c2, r2)) {
        return;
    }
    auto move = [this](Sprite* stone, int col, int row) {
        stone->runAction(Sequence::create(EaseInOut::create(MoveTo::create(0.16f, centreOf(col, row)), 5.f),
                                          CallFunc::create([this] { endChange(); })));
    };
    move(stones[r1][c1], c2, r2);
    move(stones[r2][c2], c1, r1);
    // One for each of the two moves, so the second endChange is the one that releases the swap
    // wait.
    pendingChanges = 2;
}

// Returns both sprites to the cells they belong to in stones and leaves their pictures to
// updateBoard. Without the repositioning they would stay at each other's places.
void BoardView::finishSwap() {
    playScreenSound(Sound::RuneChange);
    const int cells[2][2] = {{pBody->swapFromCol, pBody->swapFromRow}, {pBody->swapToCol, pBody->swapToRow}};
    for (const auto& cell : cells) {
        if (IsBoardCell(cell[0], cell[1])) {
            stones[cell[1]][cell[0]]->setPosition(centreOf(cell[0], cell[1]));
        }
    }
    updateBoard();
}

// ---- item markers

void BoardView::placeMarker(int col, int row, Sprite* marker) {
    screen->addChild(marker);
    // Markers are indexed column first, the reverse of stones. The slot must be empty: overwriting
    // a marker would put it out of reach of removeAllMarkers.
    stoneMarkers[col][row] = marker;
}

void BoardView::removeAllMarkers() {
    for (auto& column : stoneMarkers) {
        for (Sprite*& marker : column) {
            if (marker) {
                marker->removeFromParent();
                marker = nullptr;
            }
        }
    }
}

void BoardView::whitenAllStones() {
    for (auto& row : stones) {
        for (Sprite* stone : row) {
            stone->setColor({255, 255, 255});
        }
    }
}

// Marks the cells within two columns and two rows of the chosen one, clipped at the edges: up to
// 24 hints, and for c = 0 only columns 0 to 2. The old markers go before the selection is checked,
// so a lost selection also clears them.
void BoardView::drawMoveSelect2(int c, int r) {
    removeAllMarkers();
    if (!(pBody->stateFlags & BODY_SELECTED)) {
        return;
    }
    for (int col = std::max(c - 2, 0); col <= std::min(c + 2, kBoardColumns - 1); ++col) {
        for (int row = std::max(r - 2, 0); row <= std::min(r + 2, kBoardRows - 1); ++row) {
            if ((col == c && row == r) || stoneMarkers[col][row]) {
                continue;
            }
            if (Sprite* marker = makeMarker(centreOf(col, row), true)) {
                placeMarker(col, row, marker);
            }
        }
    }
}

// Redraws the whole path from the body's points on each call: full rings on the cells taken, then
// small ones on the free neighbours of the last point.
void BoardView::drawPaintPath() {
    removeAllMarkers();
    whitenAllStones();
    // Limits the loop to the kMaxPoints entries, whatever the body's count says.
    const int count = std::min<int>(pBody->pointCount, kMaxPoints);
    if (count < 1) {
        return;
    }
    const int paint = pBody->paintColour;
    const bool tinted = IsStoneColour(paint);
    for (int i = 0; i < count; ++i) {
        const int col = pBody->points[i].col, row = pBody->points[i].row;
        // A cell that occurs twice in the path gets one marker.
        if (!IsBoardCell(col, row) || stoneMarkers[col][row]) {
            continue;
        }
        Sprite* marker = makeMarker(centreOf(col, row), false);
        if (!marker) {
            continue;
        }
        if (tinted) {
            marker->setColor(kPaintTints[paint].marker);
            stones[row][col]->setColor(kPaintTints[paint].stone);
        }
        placeMarker(col, row, marker);
    }
    // The cells the path may go on to next.
    const int c = pBody->points[count - 1].col, r = pBody->points[count - 1].row;
    // Comes after the path's own markers, whose filled slots keep hints off cells already taken.
    for (int dc = -1; dc <= 1; ++dc) {
        for (int dr = -1; dr <= 1; ++dr) {
            const int col = c + dc, row = r + dr;
            if ((dc == 0 && dr == 0) || !IsBoardCell(col, row) || stoneMarkers[col][row]) {
                continue;
            }
            if (Sprite* marker = makeMarker(centreOf(col, row), true)) {
                placeMarker(col, row, marker);
            }
        }
    }
}

// Shows the picked stones in black, without markers. Whitening all of them first gives a stone no
// longer among the points its normal look back.
void BoardView::drawCrashPoint() {
    whitenAllStones();
    const int count = std::min<int>(pBody->pointCount, kMaxPoints);
    for (int i = 0; i < count; ++i) {
        const int col = pBody->points[i].col, row = pBody->points[i].row;
        if (IsBoardCell(col, row)) {
            stones[row][col]->setColor({0, 0, 0});
        }
    }
}

// Lets an item's turn end through the same counter as a swap: one pending change, whose endChange
// comes after the delay, releases the swap wait and clears the markers and tints.
void BoardView::releaseChangeAfter(float seconds) {
    pendingChanges = 1;
    // On the screen, whose actions stop when a stage is left.
    screen->runAction(
        Sequence::create(DelayTime::create(seconds), CallFunc::create([this] { endChange(); })));
}

// ---- release counters

void BoardView::endFall() {
    if (lastOfBatch(pendingFalls)) {
        pBody->ReleaseFallWait();
    }
}

// The fragment leaves the scene whether or not it is the last. A null node is accepted and still
// counts as one end.
void BoardView::endCrash(Node* fragment) {
    if (fragment) {
        fragment->removeFromParent();
    }
    if (lastOfBatch(pendingCrashes)) {
        pBody->ReleaseCrashWait();
    }
}

// Markers and tints stay until the last pending change ends, so they remain visible during the
// swap or the delay.
void BoardView::endChange() {
    if (lastOfBatch(pendingChanges)) {
        pBody->ReleaseSwapWait();
        removeAllMarkers();
        whitenAllStones();
    }
}

// Releases a wait for which no callback is due, judging only by the counter of the current state.
// It covers a crash that made no fragments, a fall that found no spare sprites, or a swap that
// startSwap turned down; without a release the body would keep waiting.
void BoardView::releaseIdleWaits() {
    switch (pBody->actState) {
        case ActState::Swap:
        // Shares the swap's counter, since releaseChangeAfter also counts in pendingChanges.
        case ActState::ItemTurn:
            if (pendingChanges <= 0) {
                pBody->ReleaseSwapWait();
            }
            break;
        case ActState::Crash:
            if (pendingCrashes <= 0) {
                pBody->ReleaseCrashWait();
            }
            break;
        case ActState::Fall:
            if (pendingFalls <= 0) {
                pBody->ReleaseFallWait();
            }
            break;
        default:
            break;
    }
}
