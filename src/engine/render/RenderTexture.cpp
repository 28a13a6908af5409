/*
 * Keeps an off-screen picture and shows it through a child sprite that draws the target's own
 * texture. A drawing runs as begin(), some visit() calls, then end(); the renderer from begin() is
 * held in drawing_ meanwhile. If begin() gets no renderer, visit() and end() do nothing.
 */
#include "engine/render/RenderTexture.h"

#include <SDL.h>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace engine {

RenderTarget::RenderTarget(int width, int height) : width_(width), height_(height) {
    texture_ = Texture::createTarget(width, height);
}

RenderTarget::~RenderTarget() {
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
    // The renderer is bound to one device, so it is kept between drawings and replaced only when
    // the device changes.
    if (device != device_ || !renderer_) {
        renderer_ = std::make_unique<Renderer>(device, width_, height_);
        device_ = device;
    }
    previous_ = SDL_GetRenderTarget(device);
    if (SDL_SetRenderTarget(device, texture_->sdl()) != 0) {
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
    // Flushes while the texture is still the device's target; after the switch the batches would
    // land in the previous one.
    renderer_->endFrame();
    SDL_SetRenderTarget(device_, previous_);
    previous_ = nullptr;
    drawnGeneration_ = texture_->generation();
}

bool RenderTarget::holdsPicture() const {
    return valid() && drawnGeneration_ != 0 && drawnGeneration_ == texture_->generation();
}

RenderTexture* RenderTexture::create(int width, int height) {
    auto target = std::make_unique<RenderTarget>(width, height);
    if (!target->valid()) {
        return nullptr;
    }
    return new RenderTexture(std::move(target));
}

RenderTexture::RenderTexture(std::unique_ptr<RenderTarget> target) : target_(std::move(target)) {
    setContentSize(Size(static_cast<float>(target_->width()), static_cast<float>(target_->height())));
    sprite_ = Sprite::createWithTexture(target_->texture());
    addChild(sprite_);
}

// Destroying target_ also ends a drawing that is still open.
RenderTexture::~RenderTexture() = default;

Texture* RenderTexture::getTexture() const {
    return target_->texture();
}

void RenderTexture::begin(Color4B clear) {
    drawing_ = target_->begin(clear);
}

void RenderTexture::visit(Node* node) {
    if (!drawing_ || !node) {
        return;
    }
    const Node* parent = node->getParent();
    // The node gets its parent's world transform, so it lands where it stands in the scene though
    // its ancestors are not drawn. A node without a parent starts from identity.
    node->visit(*drawing_, parent ? parent->nodeToWorldTransform() : AffineTransform::identity());
}

void RenderTexture::end() {
    if (drawing_) {
        target_->end();
        // The renderer belongs to target_ and is usable only until end(), so the pointer is
        // dropped with it.
        drawing_ = nullptr;
    }
}

}  // namespace engine
