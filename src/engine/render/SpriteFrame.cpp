/*
 * Builds frames that tie a rectangle of a texture to its placement data and hold a reference to
 * that texture.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/render/Texture.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture* texture, Rect rect) {
    // A picture that was neither turned nor trimmed: no offset, and its original size is the
    // rectangle's own.
    return create(texture, rect, false, {}, rect.size);
}

SpriteFrame* SpriteFrame::create(Texture* texture, Rect rect, bool rotated, Point offset, Size originalSize) {
    if (!texture) {
        return nullptr;
    }
    auto* f = new SpriteFrame;
    f->texture_ = texture;
    f->rect_ = rect;
    f->rotated_ = rotated;
    f->offset_ = offset;
    f->originalSize_ = originalSize;
    return f;
}

SpriteFrame::~SpriteFrame() = default;

}  // namespace engine
