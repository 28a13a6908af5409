#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {

class Texture;

// A node for many sprites of one texture (usually a sprite sheet). The renderer joins consecutive
// quads of the same texture and blend into one submission, so the sprites under a batch node draw
// with one call however many there are; a child with another texture or blend simply starts a new
// submission, it is neither refused nor drawn out of order.
class SpriteBatchNode : public Node {
public:
    // Floating; null when the picture cannot be loaded.
    static SpriteBatchNode* create(const std::string& pictureFile);
    static SpriteBatchNode* createWithTexture(Texture* texture);
    ~SpriteBatchNode() override;

    Texture* getTexture() const { return texture_; }

private:
    SpriteBatchNode() = default;
    RefPtr<Texture> texture_;
};

}  // namespace engine
