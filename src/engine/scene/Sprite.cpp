/*
 * Turns a texture rectangle or a sprite-sheet frame into four corners kept in node space. The
 * setters store the rectangle, turn, offset and flips, and updateQuad() derives positions and
 * texture coordinates from them. draw() only moves a copy of those corners into world space and
 * colours it, so a change to any of these inputs has to reach updateQuad() before the next draw.
 */
#include "engine/scene/Sprite.h"

#include <utility>

#include "engine/render/Animation.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

Sprite::~Sprite() = default;

Sprite* Sprite::create() {
    return new Sprite;
}

// A null texture from the cache ends as a null sprite in createWithTexture().
Sprite* Sprite::create(const std::string& pictureFile) {
    return createWithTexture(TextureCache::shared().addImage(pictureFile));
}

Sprite* Sprite::create(const std::string& pictureFile, Rect rect) {
    return createWithTexture(TextureCache::shared().addImage(pictureFile), rect);
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    if (!texture) {
        return nullptr;
    }
    return createWithTexture(texture, Rect({0.f, 0.f}, texture->contentSize()));
}

Sprite* Sprite::createWithTexture(Texture* texture, Rect rect) {
    if (!texture) {
        return nullptr;
    }
    auto* s = new Sprite;
    s->initWithTexture(texture, rect, false, rect.size);
    return s;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        return nullptr;
    }
    auto* s = new Sprite;
    s->setDisplayFrame(frame);
    return s;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return createWithSpriteFrame(SpriteFrameCache::shared().spriteFrameByName(frameName));
}

bool Sprite::initWithTexture(Texture* texture, Rect rect, bool rotated, Size untrimmedSize) {
    texture_ = texture;
    setTextureRect(rect, rotated, untrimmedSize);
    return true;
}

// Forgets the frame, since the picture no longer comes from it, but keeps rectangle, turn and
// offset. The quad is rebuilt because texture coordinates are fractions of the texture's size.
void Sprite::setTexture(Texture* texture) {
    if (texture_.get() == texture) {
        return;
    }
    texture_ = texture;
    frame_ = nullptr;
    updateQuad();
}

void Sprite::setTextureRect(Rect rect) {
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(Rect rect, bool rotated, Size untrimmedSize) {
    rect_ = rect;
    rotated_ = rotated;
    hasRect_ = true;
    frameOffset_ = {};
    // Comes last: it rebuilds the quad through the override below, which reads the fields set
    // above.
    setContentSize(untrimmedSize);
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) {
        return;
    }
    // Takes its own reference before any member changes; the move below hands it to frame_.
    RefPtr<SpriteFrame> keep(frame);
    texture_ = frame->getTexture();
    rect_ = frame->getRect();
    rotated_ = frame->isRotated();
    hasRect_ = true;
    frameOffset_ = frame->getOffset();
    frame_ = std::move(keep);
    setContentSize(frame->getOriginalSize());
}

// A new size does not stretch the picture: updateQuad() keeps the rectangle's size and centres it
// in the new content area.
void Sprite::setContentSize(Size size) {
    Node::setContentSize(size);
    updateQuad();
}

bool Sprite::setDisplayFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::shared().spriteFrameByName(frameName);
    if (!frame) {
        return false;
    }
    setDisplayFrame(frame);
    return true;
}

bool Sprite::setDisplayFrameWithAnimationName(const std::string& animationName, int index) {
    const Animation* animation = AnimationCache::shared().animationByName(animationName);
    if (!animation || index < 0 || static_cast<size_t>(index) >= animation->frameCount()) {
        return false;
    }
    setDisplayFrame(animation->getFrames()[static_cast<size_t>(index)].get());
    return true;
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    if (!frame) {
        return false;
    }
    // Another frame object also counts when it shows the same pixels at the same offset.
    return frame == frame_.get() || (frame->getTexture() == texture_.get() && frame->getRect() == rect_ &&
                                     frame->isRotated() == rotated_ && frame->getOffset() == frameOffset_);
}

void Sprite::setFlipX(bool flip) {
    if (flip != flipX_) {
        flipX_ = flip;
        updateQuad();
    }
}

void Sprite::setFlipY(bool flip) {
    if (flip != flipY_) {
        flipY_ = flip;
        updateQuad();
    }
}

void Sprite::updateQuad() {
    const Size content = getContentSize();
    const float rw = rect_.size.width;
    const float rh = rect_.size.height;
    const float ox = flipX_ ? -frameOffset_.x : frameOffset_.x;
    const float oy = flipY_ ? -frameOffset_.y : frameOffset_.y;
    // Centres the rectangle in the untrimmed size, then shifts it by the offset. Content width
    // 100, rectangle width 60 and offset 10 give x from 30 to 90; flipped, the offset is -10 and x
    // runs from 10 to 70, so the empty margins swap sides too.
    const float x0 = (content.width - rw) * 0.5f + ox;
    const float y0 = (content.height - rh) * 0.5f + oy;
    // Corner order is bottom left, bottom right, top left, top right; the texture coordinates
    // below follow it.
    quad_[0].position = {x0, y0};
    quad_[1].position = {x0 + rw, y0};
    quad_[2].position = {x0, y0 + rh};
    quad_[3].position = {x0 + rw, y0 + rh};

    // Avoids dividing by a zero size. The positions are already set, which is all an untextured
    // rectangle needs.
    if (!texture_ || texture_->pixelsWide() <= 0 || texture_->pixelsHigh() <= 0) {
        return;
    }
    const float tw = static_cast<float>(texture_->pixelsWide());
    const float th = static_cast<float>(texture_->pixelsHigh());
    const float left = rect_.origin.x / tw;
    const float top = rect_.origin.y / th;
    if (!rotated_) {
        // v grows downwards in the texture while y grows upwards in the node, so the bottom
        // corners take b.
        float l = left, r = (rect_.origin.x + rw) / tw;
        float t = top, b = (rect_.origin.y + rh) / th;
        if (flipX_) {
            std::swap(l, r);
        }
        if (flipY_) {
            std::swap(t, b);
        }
        quad_[0].u = l, quad_[0].v = b;
        quad_[1].u = r, quad_[1].v = b;
        quad_[2].u = l, quad_[2].v = t;
        quad_[3].u = r, quad_[3].v = t;
    } else {
        // Stored turned 90 degrees clockwise: the picture's left edge runs along the top of its
        // place in the texture.
        float l = left, r = (rect_.origin.x + rh) / tw;
        // rect_ holds the size before turning, so width and height trade places: a 60 by 40
        // picture covers 40 across and 60 down in the texture.
        float t = top, b = (rect_.origin.y + rw) / th;
        // The picture's x axis runs down the texture here, so a horizontal flip swaps t and b, and
        // a vertical one l and r.
        if (flipX_) {
            std::swap(t, b);
        }
        if (flipY_) {
            std::swap(l, r);
        }
        quad_[0].u = l, quad_[0].v = t;
        quad_[1].u = l, quad_[1].v = b;
        quad_[2].u = r, quad_[2].v = t;
        quad_[3].u = r, quad_[3].v = b;
    }
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!hasRect_ || rect_.size.width <= 0.f || rect_.size.height <= 0.f || getOpacity() == 0) {
        return;
    }
    const Color4B color = getDisplayColor();
    // A copy, so the node-space quad stays valid for later frames when only the transform or
    // colour changes.
    Vertex world[4];
    for (int i = 0; i < 4; ++i) {
        world[i] = quad_[i];
        world[i].position = nodeToWorld.apply(quad_[i].position);
        world[i].color = color;
    }
    renderer.drawQuad(texture_.get(), getBlendFunc(), world);
}

}  // namespace engine
