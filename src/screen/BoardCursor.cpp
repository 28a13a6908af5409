#include "screen/BoardCursor.h"

#include <algorithm>

#include "engine/scene/Director.h"
#include "engine/scene/MenuFocus.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SyntheticTap.h"
#include "rules/BoardSize.h"
#include "screen/BoardGeometry.h"
#include "screen/PuzzleLayer.h"

using namespace engine;

namespace {

// The game screen when it is on the running scene (looked for there, so that a key on the menus
// never builds it).
PuzzleLayer* screenOnStage(Node* node) {
    if (!node) {
        return nullptr;
    }
    if (auto* layer = dynamic_cast<PuzzleLayer*>(node)) {
        return layer;
    }
    // Depth first: the first game screen found ends the search.
    for (Node* child : node->getChildren()) {
        if (PuzzleLayer* layer = screenOnStage(child)) {
            return layer;
        }
    }
    return nullptr;
}

}  // namespace

bool BoardCursor::boardPlayable(PuzzleLayer& layer) {
    return layer.isRunning() && layer.isVisible() && layer.isTouchEnabled() && !layer.frameHeld() &&
           !layer.itemPopupOpen() && !layer.getChildByTag(PuzzleLayer::kTagResultPanel) &&
           !layer.getChildByTag(PuzzleLayer::kTagItemPopup) &&
           // Nor a dialog or a help page that covers the board: a tap there would not reach it.
           !MenuFocus::buttonAt(cellCenter(2.f, 3.f));
}

void BoardCursor::show(PuzzleLayer& layer) {
    auto* ring = static_cast<Sprite*>(layer.getChildByTag(kTag));
    if (!ring) {
        ring = Sprite::createWithSpriteFrameName("select.png");
        if (!ring) {
            return;
        }
        // The selection ring without its turn, tinted so that it is not taken for a selection.
        ring->setColor({80, 220, 255});
        layer.addChild(ring, kZ, kTag);
    }
    ring->setPosition(cellCenter(static_cast<float>(col_), static_cast<float>(row_)));
    ring->setVisible(true);
    shown_ = true;
}

bool BoardCursor::keyPressed(Key key) {
    PuzzleLayer* layer = screenOnStage(Director::shared().getRunningScene());
    if (!layer || !boardPlayable(*layer)) {
        return false;
    }
    int dx = 0, dy = 0;
    if (keyDirection(key, dx, dy)) {
        // The first key only shows where the cursor is.
        if (shown_ && layer->getChildByTag(kTag) && layer->getChildByTag(kTag)->isVisible()) {
            col_ = std::clamp(col_ + dx, 0, kBoardColumns - 1);
            row_ = std::clamp(row_ + dy, 0, kBoardRows - 1);
        }
        show(*layer);
        return true;
    }
    if (key == Key::Select) {
        show(*layer);
        tapAt(cellCenter(static_cast<float>(col_), static_cast<float>(row_)));
        return true;
    }
    const std::function<MenuItem*()>* button = key == Key::Hint    ? &bar_.hint
                                               : key == Key::Pause ? &bar_.pause
                                                                   : nullptr;
    if (!button) {
        return false;
    }
    if (MenuItem* item = *button ? (*button)() : nullptr) {
        tapAt(centreInWorld(*item));
    }
    return true;
}

// Hides the ring but keeps its cell, so the next direction key brings it back there without moving
// it.
void BoardCursor::pointerUsed() {
    shown_ = false;
    PuzzleLayer* layer = screenOnStage(Director::shared().getRunningScene());
    if (Node* ring = layer ? layer->getChildByTag(kTag) : nullptr) {
        ring->setVisible(false);
    }
}
