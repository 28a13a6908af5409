#pragma once

#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

class Texture;

// A named picture inside a texture: the rectangle it occupies (texture pixels, origin top left,
// y down; the size is the picture's own, before any turn), whether it is stored turned 90 degrees
// clockwise, and how the trimmed picture sits inside its untrimmed original (offset of the trimmed
// centre from the original's centre, y up).
class SpriteFrame : public Ref {
public:
    // Floating (count 0); null without a texture.
    static SpriteFrame* create(Texture* texture, Rect rect);
    static SpriteFrame* create(Texture* texture, Rect rect, bool rotated, Point offset, Size originalSize);
    ~SpriteFrame() override;

    Texture* getTexture() const { return texture_; }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    Point getOffset() const { return offset_; }
    Size getOriginalSize() const { return originalSize_; }

private:
    SpriteFrame() = default;

    RefPtr<Texture> texture_;
    Rect rect_;
    bool rotated_ = false;
    Point offset_;
    Size originalSize_;
};

}  // namespace engine
