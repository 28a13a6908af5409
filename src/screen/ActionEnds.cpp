/*
 * Null-tolerant endings for animations, acting on whichever node the finished action passes in;
 * the spirit and glow pictures are found by tag.
 */
#include "screen/ActionEnds.h"

#include "engine/scene/Node.h"
#include "screen/StoneChildTags.h"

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
        stone->removeChildByTag(kTagStoneSpirit);
        stone->removeChildByTag(kTagStoneGlow);
    }
}
