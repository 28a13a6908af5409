/*
 * Stores glyph quads in node space and draws them through the renderer. Colour and world position
 * are worked out on every draw, so tinting, fading or moving the node needs no new layout.
 */
#include "engine/scene/GlyphQuads.h"

#include <algorithm>

#include "engine/render/Texture.h"

namespace engine {

Rect GlyphQuads::quadBounds() const {
    if (quads_.empty()) {
        return {};
    }
    // Starts from a real corner, since starting from zero would stretch the box to the origin.
    Point low = quads_.front().corners[0].position, high = low;
    for (const Quad& q : quads_) {
        for (const Vertex& v : q.corners) {
            low = {std::min(low.x, v.position.x), std::min(low.y, v.position.y)};
            high = {std::max(high.x, v.position.x), std::max(high.y, v.position.y)};
        }
    }
    return {low, {high.x - low.x, high.y - low.y}};
}

void GlyphQuads::addQuad(Texture* page, float x0, float y0, float x1, float y1, const Rect& pixels) {
    const float tw = static_cast<float>(page->pixelsWide());
    const float th = static_cast<float>(page->pixelsHigh());
    if (tw <= 0.f || th <= 0.f) {
        return;
    }
    const float u0 = pixels.minX() / tw, u1 = pixels.maxX() / tw;
    const float v0 = pixels.minY() / th, v1 = pixels.maxY() / th;
    Quad q{page, {}};
    // Texture rows count down while y goes up, so the lower corners take v1: rows 32 to 64 of a
    // page 128 high give v0 = 0.25 and v1 = 0.5.
    q.corners[0] = {{x0, y0}, {}, u0, v1};
    q.corners[1] = {{x1, y0}, {}, u1, v1};
    q.corners[2] = {{x0, y1}, {}, u0, v0};
    q.corners[3] = {{x1, y1}, {}, u1, v0};
    quads_.push_back(q);
}

void GlyphQuads::setOutline(Color3B colour, float pixels) {
    outlineColour_ = colour;
    outlinePixels_ = std::max(0.f, pixels);
}

void GlyphQuads::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (getOpacity() == 0) {
        return;
    }
    const BlendFunc blend = getBlendFunc();
    const auto drawAll = [&](Point offset, Color4B color) {
        Vertex world[4];
        for (const Quad& q : quads_) {
            for (int i = 0; i < 4; ++i) {
                world[i] = q.corners[i];
                // The offset is added after the transform, so the rim keeps its width when the
                // node is scaled or turned.
                world[i].position = nodeToWorld.apply(q.corners[i].position) + offset;
                world[i].color = color;
            }
            renderer.drawQuad(q.page, blend, world);
        }
    };
    if (outlinePixels_ > 0.f) {
        // Eight copies around the glyphs, all under the first glyph's face.
        const float w = outlinePixels_, d = outlinePixels_ * 0.7071f;
        // The diagonal copies lie as far out as the straight ones: width 2 gives about 1.41 along
        // each axis.
        const Point around[8] = {{-w, 0}, {w, 0}, {0, -w}, {0, w}, {-d, -d}, {d, -d}, {-d, d}, {d, d}};
        const Color4B rim{outlineColour_.r, outlineColour_.g, outlineColour_.b, getOpacity()};
        for (const Point& offset : around) {
            drawAll(offset, rim);
        }
    }
    drawAll({0.f, 0.f}, getDisplayColor());
}

}  // namespace engine
