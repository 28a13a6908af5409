/*
 * Redirects an SDL device into a texture between begin() and end(), then restores the target that
 * was set before. The generation noted at end() lets holdsPicture() tell whether the texture was
 * made again since.
 */
#include "engine/render/RenderTarget.h"

#include <SDL.h>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {

RenderTarget::RenderTarget(int width, int height) : width_(width), height_(height) {
    texture_ = Texture::createTarget(width, height);
}

RenderTarget::~RenderTarget() {
    // Closes an open drawing so that the device gets its previous target back before the texture
    // reference goes.
    if (drawing_) {
        end();
    }
}

Renderer* RenderTarget::begin(Color4B clear) {
    SDL_Renderer* device = TextureCache::shared().device();
    // After a lost context the cache has made the texture again on the new device; the renderer
    // follows it there.
    if (!valid() || drawing_ || !device || !texture_->sdl()) {
        return nullptr;
    }
    if (device != device_ || !renderer_) {
        renderer_ = std::make_unique<Renderer>(device, width_, height_);
        device_ = device;
    }
    previous_ = SDL_GetRenderTarget(device);
    if (SDL_SetRenderTarget(device, texture_->sdl()) != 0) {
        // drawing_ is still false here, so a following end() does nothing.
        return nullptr;
    }
    drawing_ = true;
    renderer_->beginFrame(clear);
    return renderer_.get();
}

void RenderTarget::end() {
    if (!drawing_) {
        return;
    }
    drawing_ = false;
    // Pending batches reach SDL only here, so this must precede the target switch.
    renderer_->endFrame();
    SDL_SetRenderTarget(device_, previous_);
    previous_ = nullptr;
    drawnGeneration_ = texture_->generation();
}

bool RenderTarget::holdsPicture() const {
    return valid() && drawnGeneration_ != 0 && drawnGeneration_ == texture_->generation();
}

}  // namespace engine
