#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Renderer;
class Texture;

// An off-screen drawing surface: a render-target Texture that the engine's renderer draws into on
// the device, and that sprites and meshes then draw like any picture, with no copy of its pixels.
// Works on every SDL renderer that has target textures, the software one included.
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
    // True once a drawing has ended in the texture and the texture still holds it (a lost graphics
    // context leaves a new, empty one).
    bool holdsPicture() const;

    // Sends drawing to the target, cleared to `clear`, and returns the renderer to draw with (view
    // pixels of the target, origin bottom left). Null when the target cannot be drawn into. Any
    // batch pending on another renderer of the same device must be flushed first.
    Renderer* begin(Color4B clear);
    // Submits what was drawn into texture() and puts the previous target back.
    void end();

private:
    int width_ = 0;
    int height_ = 0;
    RefPtr<Texture> texture_;
    SDL_Renderer* device_ = nullptr;  // the device renderer_ draws on
    SDL_Texture* previous_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    unsigned drawnGeneration_ = 0;  // the texture's generation at the last end(); 0: never drawn
    bool drawing_ = false;
};

}  // namespace engine
