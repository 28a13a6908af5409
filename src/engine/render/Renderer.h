#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/render/DrawRecord.h"

struct SDL_Renderer;

namespace engine {

class Texture;

// One vertex of a textured, tinted triangle, in view pixels (origin bottom left, y up). u and v are
// texture coordinates in 0..1 with (0, 0) at the picture's top-left pixel corner.
struct Vertex {
    Point position;
    Color4B color;
    float u = 0.f;
    float v = 0.f;
};

// Collects the frame's triangles into batches of one texture and one SDL blend mode and submits
// each batch as one SDL_RenderGeometry call. Nodes add their quads while the scene is visited; a
// quad joins the latest batch of its texture and mode when nothing drawn after that batch touches
// the quad's area (additive draws may also pass each other, since sums do not depend on their
// order), so the picture is the one the drawing order gives while quads of one texture drawn by
// different nodes still go in one submission. Quads wholly outside the target are dropped.
//
// Blend functions map onto SDL's built-in modes, which every SDL renderer (the software one
// included) supports. Textures hold straight alpha and vertex colours are not premultiplied, so:
//   SrcAlpha / OneMinusSrcAlpha and One / OneMinusSrcAlpha  -> SDL_BLENDMODE_BLEND
//   SrcAlpha / One and One / One                            -> SDL_BLENDMODE_ADD
//   DstColor / Zero and Zero / SrcColor-like modulation     -> SDL_BLENDMODE_MOD
//   DstColor / OneMinusSrcAlpha                             -> SDL_BLENDMODE_MUL
//   One / Zero                                              -> SDL_BLENDMODE_NONE
// "One" as a source factor stands for a premultiplied source, which straight alpha reproduces by
// weighting with the source alpha. Any other pair draws as BLEND.
//
// The vertex and index buffers are kept from frame to frame, so a steady scene allocates nothing.
class Renderer {
public:
    Renderer(SDL_Renderer* sdl, int viewWidth, int viewHeight);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // A quad's vertices in the order bottom-left, bottom-right, top-left, top-right. A null texture
    // draws solid colour.
    void drawQuad(const Texture* texture, BlendFunc blend, const Vertex (&quad)[4]);
    // Indices refer to `vertices`; out-of-range indices and incomplete triangles are dropped.
    void drawTriangles(const Texture* texture, BlendFunc blend, const Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount);

    // Clears the target and starts counting the frame's submissions. With `only`, the frame draws
    // into that part of the target alone (SDL's clip), the rest keeps its pixels.
    void beginFrame(Color4B clear, const PixelRect* only = nullptr);
    void flush();     // submits the pending batches
    void endFrame();  // flushes; the caller presents

    // When off, batches are built and counted but not handed to SDL (measures the engine's own
    // share of a frame).
    void setRasterize(bool on);

    int drawCallsLastFrame() const;
    int drawCallsThisFrame() const;

    // With fingerprinting on, each frame sums up everything it submits (the clear colour, textures,
    // blend functions, vertices and indices) in one number: two frames with the same fingerprint
    // draw the same pixels, unless a texture's own pixels changed in between. Drawing into a render
    // target is such a change the fingerprint cannot see, so a frame that shows one says so.
    void setFingerprinting(bool on);
    uint64_t fingerprintLastFrame() const;
    // With fingerprinting on, the last frame's draws in drawing order (see DrawRecord.h).
    const std::vector<DrawRecord>& drawsLastFrame() const;
    bool showedTargetLastFrame() const;
    SDL_Renderer* sdl() const;
    int viewWidth() const;
    int viewHeight() const;

    static int sdlBlendMode(BlendFunc blend);  // the SDL_BlendMode a blend function draws with

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
