#pragma once

#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture;

// The drawing half shared by the labels: a list of textured quads in node space, laid out when the
// text changes and drawn every frame tinted by the node's colour and opacity.
class GlyphQuads : public Node {
public:
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    size_t quadCount() const { return quads_.size(); }
    // The rectangle the glyphs cover in node space; empty without glyphs. Layout checks compare
    // these to find texts drawn over one another.
    Rect quadBounds() const;
    // A dark rim of `pixels` view pixels drawn under every glyph, so that the text reads over any
    // picture; 0 (the default) draws none. The rim takes the node's opacity.
    void setOutline(Color3B colour, float pixels);

protected:
    GlyphQuads() { setAnchorPoint({0.5f, 0.5f}); }
    void clearQuads() { quads_.clear(); }
    // A quad from (x0, y0) to (x1, y1) in node space (y up) showing the texture's pixel rectangle
    // (origin top left).
    void addQuad(Texture* page, float x0, float y0, float x1, float y1, const Rect& pixels);

private:
    struct Quad {
        Texture* page;  // kept alive by the font or atlas that owns it
        Vertex corners[4];
    };
    std::vector<Quad> quads_;
    Color3B outlineColour_{};
    float outlinePixels_ = 0.f;
};

}  // namespace engine
