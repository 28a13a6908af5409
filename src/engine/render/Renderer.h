#pragma once

#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

struct SDL_Renderer;

namespace engine {

class Texture;

// One vertex of a textured, tinted triangle, in view pixels (origin bottom left, y up).
struct Vertex {
    Point position;
    Color4B color;
    float u = 0.f;
    float v = 0.f;
};

// Collects the frame's triangles into batches of one texture and one blend function and submits
// each batch as one SDL_RenderGeometry call. Nodes add their quads while the scene is visited;
// consecutive quads with the same texture and blend join one batch.
class Renderer {
public:
    explicit Renderer(SDL_Renderer* sdl, int viewWidth, int viewHeight);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // A quad's vertices in the order bottom-left, bottom-right, top-left, top-right. A null texture
    // draws solid colour.
    void drawQuad(const Texture* texture, BlendFunc blend, const Vertex (&quad)[4]);
    void drawTriangles(const Texture* texture, BlendFunc blend, const Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount);

    void beginFrame(Color4B clear);
    void flush();     // submits the pending batch
    void endFrame();  // flushes; the caller presents

    int drawCallsLastFrame() const;
    SDL_Renderer* sdl() const;
    int viewWidth() const;
    int viewHeight() const;

private:
    struct Impl;
    Impl* impl_;
};

}  // namespace engine
