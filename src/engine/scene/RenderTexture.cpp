/*
 * Draws nodes into an owned off-screen target and shows its texture through a child sprite.
 * begin() stores the renderer the target hands out, and end() clears it; without one, visit() and
 * end() do nothing.
 */
#include "engine/scene/RenderTexture.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"

namespace engine {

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
    // The parent's world transform is the starting point, so the node lands where its ancestors
    // place it; a node without a parent starts from identity.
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
