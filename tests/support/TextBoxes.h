#pragma once

// The texts a player sees on the running scene, each as the view rectangle its glyphs cover, and the
// pairs of them that are drawn over one another.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/BitmapLabel.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextLabel.h"

namespace testsupport {

struct TextBox {
    std::string text;
    engine::Rect box;  // view pixels
};

inline std::string labelText(const engine::Node* node) {
    if (const auto* t = dynamic_cast<const engine::TextLabel*>(node)) {
        return t->getString();
    }
    if (const auto* b = dynamic_cast<const engine::BitmapLabel*>(node)) {
        return b->getString();
    }
    return {};
}

// Every label under node that is drawn: visible with all its parents, not (almost) faded out, with
// glyphs.
inline void collectTextBoxes(const engine::Node* node, std::vector<TextBox>& out) {
    constexpr uint8_t kFaint = 40;
    if (!node->isVisible() || node->getOpacity() == 0) {
        return;
    }
    if (dynamic_cast<const engine::GlyphQuads*>(node) && node->getOpacity() < kFaint) {
        return;
    }
    if (const auto* glyphs = dynamic_cast<const engine::GlyphQuads*>(node); glyphs && glyphs->quadCount()) {
        const engine::Rect local = glyphs->quadBounds();
        const engine::Point corners[4] = {node->convertToWorldSpace({local.minX(), local.minY()}),
                                          node->convertToWorldSpace({local.maxX(), local.minY()}),
                                          node->convertToWorldSpace({local.minX(), local.maxY()}),
                                          node->convertToWorldSpace({local.maxX(), local.maxY()})};
        engine::Point low = corners[0], high = corners[0];
        for (const engine::Point& p : corners) {
            low = {std::min(low.x, p.x), std::min(low.y, p.y)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y)};
        }
        out.push_back({labelText(node), {low, {high.x - low.x, high.y - low.y}}});
    }
    for (const engine::Node* child : node->getChildren()) {
        collectTextBoxes(child, out);
    }
}

inline std::vector<TextBox> textBoxesOnScreen() {
    std::vector<TextBox> boxes;
    if (const engine::Scene* scene = engine::Director::shared().getRunningScene()) {
        collectTextBoxes(scene, boxes);
    }
    return boxes;
}

// The pairs of texts whose rectangles overlap by more than `slack` pixels both ways (glyph cells
// carry a little empty room around the letters, so boxes that only touch are not an overlap).
inline std::vector<std::string> overlappingTexts(const std::vector<TextBox>& boxes, float slack = 1.f) {
    std::vector<std::string> found;
    for (size_t i = 0; i < boxes.size(); ++i) {
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const engine::Rect& a = boxes[i].box;
            const engine::Rect& b = boxes[j].box;
            const float across = std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX());
            const float up = std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY());
            if (across > slack && up > slack) {
                found.push_back("\"" + boxes[i].text + "\" and \"" + boxes[j].text + "\"");
            }
        }
    }
    return found;
}

}  // namespace testsupport
