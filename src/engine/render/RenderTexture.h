#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/scene/GridNode.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Renderer;
class Sprite;
class Texture;

// An off-screen drawing surface: an SDL target texture that the engine's renderer draws into.
// At end() the pixels are copied into an ordinary engine Texture, which sprites and meshes draw
// like any picture. Works on every SDL renderer that has target textures, the software one
// included.
class RenderTarget {
public:
    RenderTarget(int width, int height);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // False when no texture could be made (no device, no memory, a size of 0).
    bool valid() const { return texture_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    Texture* texture() const { return texture_.get(); }

    // Sends drawing to the target, cleared to `clear`, and returns the renderer to draw with (view
    // pixels of the target, origin bottom left). Null when the target cannot be drawn into. Any
    // batch pending on another renderer of the same device must be flushed first.
    Renderer* begin(Color4B clear);
    // Submits what was drawn, copies it into texture() and puts the previous target back.
    void end();

private:
    bool makeDeviceTarget(SDL_Renderer* device);

    int width_ = 0;
    int height_ = 0;
    RefPtr<Texture> texture_;
    SDL_Renderer* device_ = nullptr;
    SDL_Texture* target_ = nullptr;
    SDL_Texture* previous_ = nullptr;
    SDL_Surface* readback_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    bool drawing_ = false;
};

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
