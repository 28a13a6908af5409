#include "screen/ActionEnds.h"

#include "engine/scene/Node.h"

namespace {

// The children a spirit stone carries (the board view adds them).
constexpr int kTagSpiritPicture = 1;
constexpr int kTagSpiritGlow = 2;

}  // namespace

void removeNode(engine::Node* node) {
    if (node) {
        node->removeFromParent();
    }
}

void hideNode(engine::Node* node) {
    if (node) {
        node->setVisible(false);
    }
}

void removeSpiritPictures(engine::Node* stone) {
    if (stone) {
        stone->removeChildByTag(kTagSpiritPicture);
        stone->removeChildByTag(kTagSpiritGlow);
    }
}
