#include <algorithm>

#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Touch.h"
#include "rules/BoardSize.h"
#include "rules/KPuzzleBody_SinglePlay.h"
#include "screen/BoardGeometry.h"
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
    if (checkOutside && (x < 0.f || y < 0.f)) {
        return false;
    }
    out.col = static_cast<int>(x / (52.f * s));
    out.row = static_cast<int>(y / (53.f * s));
    return true;
}

struct Tint {
    Color3B marker;
    Color3B stone;
};
constexpr Tint kPaintTints[kColourCount] = {
    {{255, 255, 0}, {255, 200, 0}}, {{0, 0, 255}, {0, 0, 255}},     {{0, 255, 0}, {0, 255, 0}},
    {{255, 0, 0}, {255, 0, 0}},     {{150, 0, 200}, {170, 0, 200}},
};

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
    auto releaseLater = [this] {
        pendingChanges = 1;
        runAction(Sequence::create(DelayTime::create(kItemReleaseDelay),
                                   CallFuncN::create([this](Node* node) { endChange(node); })));
    };
    if (pBody->CheckEffect(ITEM_PAINT)) {
        playScreenSound(Sound::RuneSelect);
        if (pBody->CTRL_PaintPoint(col, row) > 2) {
            pBody->GD__DoPaint();
            releaseLater();
        }
        drawPaintPath();
    } else if (pBody->CheckEffect(ITEM_CRASH_STONE)) {
        if (pBody->CTRL_CrashPoint(col, row) > 0) {
            pBody->GD__DoCrash();
            releaseLater();
            playScreenSound(Sound::Matched);
        }
        drawCrashPoint();
    } else if (pBody->CheckEffect(ITEM_JUMP_SWAP)) {
        pBody->CTRL_SelectRune(static_cast<uint16_t>(col), static_cast<uint16_t>(row));
        drawMoveSelect2(col, row);
    } else {
        pBody->CTRL_SelectRune(static_cast<uint16_t>(col), static_cast<uint16_t>(row));
    }
}

void PuzzleLayer::onTouchesMoved(const std::vector<Touch*>& touches) {
    if (touches.empty() || dragSelected) {
        return;
    }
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
    if (selCol < 0 || selCol >= kBoardColumns || selRow < 0 || selRow >= kBoardRows) {
        return;
    }
    const Point p = stoneSprites[selRow][selCol]->getPosition();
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

namespace {

Sprite* makeMarker(Point centre, bool hint) {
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

void PuzzleLayer::removeAllMarkers() {
    for (auto& column : stoneMarkers) {
        for (Sprite*& marker : column) {
            if (marker) {
                marker->removeFromParent();
                marker = nullptr;
            }
        }
    }
}

void PuzzleLayer::whitenAllStones() {
    for (auto& row : stoneSprites) {
        for (Sprite* stone : row) {
            stone->setColor({255, 255, 255});
        }
    }
}

void PuzzleLayer::drawMoveSelect2(int c, int r) {
    removeAllMarkers();
    if (!(pBody->stateFlags & BODY_SELECTED)) {
        return;
    }
    for (int col = std::max(c - 2, 0); col <= std::min(c + 2, kBoardColumns - 1); ++col) {
        for (int row = std::max(r - 2, 0); row <= std::min(r + 2, kBoardRows - 1); ++row) {
            if ((col == c && row == r) || stoneMarkers[col][row]) {
                continue;
            }
            if (Sprite* marker =
                    makeMarker(cellCenter(static_cast<float>(col), static_cast<float>(row)), true)) {
                addChild(marker);
                stoneMarkers[col][row] = marker;
            }
        }
    }
}

void PuzzleLayer::drawPaintPath() {
    removeAllMarkers();
    whitenAllStones();
    const int count = std::min<int>(pBody->pointCount, kMaxPoints);
    if (count < 1) {
        return;
    }
    const int paint = pBody->paintColour;
    const bool tinted = paint >= 0 && paint < kColourCount;
    for (int i = 0; i < count; ++i) {
        const int col = pBody->points[i].col, row = pBody->points[i].row;
        if (col < 0 || col >= kBoardColumns || row < 0 || row >= kBoardRows) {
            continue;
        }
        if (stoneMarkers[col][row]) {
            continue;
        }
        Sprite* marker = makeMarker(cellCenter(static_cast<float>(col), static_cast<float>(row)), false);
        if (!marker) {
            continue;
        }
        if (tinted) {
            marker->setColor(kPaintTints[paint].marker);
            stoneSprites[row][col]->setColor(kPaintTints[paint].stone);
        }
        addChild(marker);
        stoneMarkers[col][row] = marker;
    }
    const int c = pBody->points[count - 1].col, r = pBody->points[count - 1].row;
    for (int dc = -1; dc <= 1; ++dc) {
        for (int dr = -1; dr <= 1; ++dr) {
            const int col = c + dc, row = r + dr;
            if ((dc == 0 && dr == 0) || col < 0 || col >= kBoardColumns || row < 0 || row >= kBoardRows ||
                stoneMarkers[col][row]) {
                continue;
            }
            if (Sprite* marker =
                    makeMarker(cellCenter(static_cast<float>(col), static_cast<float>(row)), true)) {
                addChild(marker);
                stoneMarkers[col][row] = marker;
            }
        }
    }
}

void PuzzleLayer::drawCrashPoint() {
    whitenAllStones();
    const int count = std::min<int>(pBody->pointCount, kMaxPoints);
    for (int i = 0; i < count; ++i) {
        const int col = pBody->points[i].col, row = pBody->points[i].row;
        if (col >= 0 && col < kBoardColumns && row >= 0 && row < kBoardRows) {
            stoneSprites[row][col]->setColor({0, 0, 0});
        }
    }
}
