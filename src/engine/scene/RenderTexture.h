#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/GridNode.h"

namespace engine {

class Renderer;
class Sprite;
class Texture;

// A node that keeps a picture drawn off-screen and shows it through its sprite (a child centred
// on the node's position). begin() clears the picture, visit() draws nodes into it as they would
// appear on the screen, end() makes the result visible. Call these outside the frame's own drawing.
// It is a GridNode, so a grid action (a page turn) can run on the picture directly.
class RenderTexture : public GridNode {
public:
    // Null when the texture cannot be made.
    static RenderTexture* create(int width, int height);
    ~RenderTexture() override;

    void begin(Color4B clear = {0, 0, 0, 0});
    // Draws the node and its subtree at their places in the view.
    void visit(Node* node);
    using GridNode::visit;
    void end();

    Sprite* getSprite() const { return sprite_; }
    Texture* getTexture() const;

private:
    explicit RenderTexture(std::unique_ptr<RenderTarget> target);

    std::unique_ptr<RenderTarget> target_;
    Sprite* sprite_ = nullptr;  // child
    Renderer* drawing_ = nullptr;
};

}  // namespace engine
