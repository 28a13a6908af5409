#pragma once

#include "engine/scene/Layer.h"

namespace engine {

// A layer that fills its content rectangle with one colour and opacity (its node colour and
// opacity), drawn as one untextured quad with alpha blending.
class LayerColor : public Layer {
public:
    static LayerColor* create(Color4B color);  // as large as the window
    static LayerColor* create(Color4B color, float width, float height);

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    LayerColor(Color4B color, Size size);
};

}  // namespace engine
