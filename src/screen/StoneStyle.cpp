/*
 * Chooses between two sets of stone pictures by the player's high-contrast option, and swaps one
 * set for the other in a node tree that is already on screen.
 */
#include "screen/StoneStyle.h"

#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "state/PlayerOptions.h"

namespace {

constexpr int kColours = 5;
// Both arrays are indexed by colour and must keep the same order, since `restyle` replaces a
// picture by the one at the same index.
constexpr const char* kPainted[kColours] = {"daguz.png", "laguz.png", "eiwaz.png", "kenaz.png", "nautiz.png"};
constexpr const char* kHighContrast[kColours] = {"daguz_hc.png", "laguz_hc.png", "eiwaz_hc.png",
                                                 "kenaz_hc.png", "nautiz_hc.png"};

bool highContrast() {
    return MyData_Option(PlayerOption::HighContrastRunes);
}

void restyle(engine::Node* node, const char* const (&from)[kColours], const char* const (&to)[kColours]) {
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) {
        for (int c = 0; c < kColours; ++c) {
            engine::SpriteFrame* old = engine::SpriteFrameCache::shared().spriteFrameByName(from[c]);
            // Sprites showing anything else match no frame and stay untouched; a frame missing
            // from the cache is skipped.
            if (old && sprite->isFrameDisplayed(old)) {
                sprite->setDisplayFrameName(to[c]);
                break;
            }
        }
    }
    // Children are visited even when the node itself was changed or is no sprite, so stones at any
    // depth are reached.
    for (engine::Node* child : node->getChildren()) {
        restyle(child, from, to);
    }
}

}  // namespace

const char* restingStoneFrame(int colour) {
    if (colour < 0 || colour >= kColours) {
        return nullptr;
    }
    return highContrast() ? kHighContrast[colour] : kPainted[colour];
}

void restyleRestingStones(engine::Node* root) {
    if (!root) {
        return;
    }
    if (highContrast()) {
        restyle(root, kPainted, kHighContrast);
    } else {
        restyle(root, kHighContrast, kPainted);
    }
}
