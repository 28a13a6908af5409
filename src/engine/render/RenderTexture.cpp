#include "engine/render/RenderTexture.h"

#include <SDL.h>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace engine {

RenderTarget::RenderTarget(int width, int height) : width_(width), height_(height) {
    if (width <= 0 || height <= 0) {
        return;
    }
    readback_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (readback_) {
        texture_ = Texture::createBlank(width, height);
    }
}

RenderTarget::~RenderTarget() {
    if (drawing_) {
        end();
    }
    renderer_.reset();
    // A device that is gone (or was replaced) took its textures with it.
    if (target_ && TextureCache::shared().device() == device_) {
        SDL_DestroyTexture(target_);
    }
    if (readback_) {
        SDL_FreeSurface(readback_);
    }
}

bool RenderTarget::makeDeviceTarget(SDL_Renderer* device) {
    if (device == device_ && target_) {
        return true;
    }
    // A new device (the old context was lost): the old target went with the old device.
    renderer_.reset();
    target_ = SDL_CreateTexture(device, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
    device_ = device;
    if (!target_) {
        return false;
    }
    SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_BLEND);
    renderer_ = std::make_unique<Renderer>(device, width_, height_);
    return true;
}

Renderer* RenderTarget::begin(Color4B clear) {
    SDL_Renderer* device = TextureCache::shared().device();
    if (!valid() || drawing_ || !device || !makeDeviceTarget(device)) {
        return nullptr;
    }
    previous_ = SDL_GetRenderTarget(device);
    if (SDL_SetRenderTarget(device, target_) != 0) {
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
    renderer_->endFrame();
    // Rows come back top first, the way the texture stores them.
    const bool read = SDL_RenderReadPixels(device_, nullptr, SDL_PIXELFORMAT_ARGB8888, readback_->pixels,
                                           readback_->pitch) == 0;
    SDL_SetRenderTarget(device_, previous_);
    previous_ = nullptr;
    if (read) {
        texture_->updateRegion(0, 0, readback_);
    }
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
    node->visit(*drawing_, parent ? parent->nodeToWorldTransform() : AffineTransform::identity());
}

void RenderTexture::end() {
    if (drawing_) {
        target_->end();
        drawing_ = nullptr;
    }
}

}  // namespace engine
