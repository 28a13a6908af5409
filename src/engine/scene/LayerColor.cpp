/*
 * Draws a plain rectangle by sending its four transformed corners to the renderer as one quad.
 */
#include "engine/scene/LayerColor.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

LayerColor::LayerColor(Color4B color, Size size) {
    setColor({color.r, color.g, color.b});
    // Alpha becomes the node's opacity, so changing that opacity later fades the fill; an alpha of
    // 128 starts it at 128.
    setOpacity(color.a);
    setBlendFunc(kBlendAlpha);
    setContentSize(size);
}

LayerColor* LayerColor::create(Color4B color) {
    return new LayerColor(color, Director::shared().getWinSize());
}

LayerColor* LayerColor::create(Color4B color, float width, float height) {
    return new LayerColor(color, {width, height});
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Size s = getContentSize();
    const Color4B c = getDisplayColor();
    // The corners go bottom left, bottom right, top left, top right, not round the edge. Texture
    // coordinates stay 0 because no texture is passed.
    const Vertex quad[4] = {{nodeToWorld.apply({0.f, 0.f}), c, 0.f, 0.f},
                            {nodeToWorld.apply({s.width, 0.f}), c, 0.f, 0.f},
                            {nodeToWorld.apply({0.f, s.height}), c, 0.f, 0.f},
                            {nodeToWorld.apply({s.width, s.height}), c, 0.f, 0.f}};
    renderer.drawQuad(nullptr, getBlendFunc(), quad);
}

}  // namespace engine
