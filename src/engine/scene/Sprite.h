#pragma once

#include <string>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteFrame;
class Texture;

// A textured quad: a picture file, a sprite-sheet frame, or a rectangle of a texture. Its content
// size is the untrimmed size of the picture; a trimmed frame's pixels sit inside it at the frame's
// offset. Tinted by the node's colour and opacity. Without a texture, a sprite with a rectangle
// draws that rectangle in its colour (and an empty sprite draws nothing).
class Sprite : public Node {
public:
    // All return floating sprites, or null when the picture, texture or frame is missing.
    static Sprite* create();  // empty: no texture, size 0 × 0
    static Sprite* create(const std::string& pictureFile);
    static Sprite* create(const std::string& pictureFile, Rect rect);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, Rect rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    ~Sprite() override;

    Texture* getTexture() const { return texture_; }
    // Changes the texture and keeps the rectangle.
    void setTexture(Texture* texture);

    // The part of the texture shown (texture pixels, origin top left); the content size follows
    // the rectangle. The long form describes a trimmed or turned frame.
    void setTextureRect(Rect rect);
    void setTextureRect(Rect rect, bool rotated, Size untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rotated_; }

    // Shows a sprite-sheet frame (texture, rectangle, offset and size). A null frame is ignored.
    void setDisplayFrame(SpriteFrame* frame);
    // Shows the frame of that name from the sprite-frame cache; false (nothing changes) if unknown.
    bool setDisplayFrameName(const std::string& frameName);
    // Shows frame `index` of a frame animation registered in the animation cache; false (nothing
    // changes) when the animation or the index does not exist.
    bool setDisplayFrameWithAnimationName(const std::string& animationName, int index);
    bool isFrameDisplayed(const SpriteFrame* frame) const;
    SpriteFrame* displayFrame() const { return frame_; }  // the frame last shown, or null

    void setFlipX(bool flip);
    void setFlipY(bool flip);
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }

    void setContentSize(Size size) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    Sprite();
    bool initWithTexture(Texture* texture, Rect rect, bool rotated, Size untrimmedSize);

private:
    void updateQuad();

    RefPtr<Texture> texture_;
    RefPtr<SpriteFrame> frame_;
    Rect rect_;
    bool rotated_ = false;
    Point frameOffset_;  // the trimmed frame's offset, y up
    bool flipX_ = false;
    bool flipY_ = false;
    bool hasRect_ = false;
    Vertex quad_[4];  // node space, colour filled in at draw time
};

}  // namespace engine
