#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

namespace {

// How far back a quad may look for a batch of its kind: enough for a busy game frame, and a
// bound on the work for a scene that alternates states on every quad.
constexpr int kLookBack = 32;

// The area a draw may touch, in SDL pixels, widened by a pixel on every side so that edges
// meeting on a pixel row count as touching.
struct Bounds {
    float minX = 0.f, minY = 0.f, maxX = 0.f, maxY = 0.f;

    void add(const Bounds& o) {
        minX = std::min(minX, o.minX);
        minY = std::min(minY, o.minY);
        maxX = std::max(maxX, o.maxX);
        maxY = std::max(maxY, o.maxY);
    }
    bool overlaps(const Bounds& o) const {
        return minX <= o.maxX && o.minX <= maxX && minY <= o.maxY && o.minY <= maxY;
    }
};

}  // namespace

struct Renderer::Impl {
    // One pending submission: the triangles of one texture and one SDL blend mode, by index into
    // the frame's pending vertices.
    struct Batch {
        const Texture* texture = nullptr;
        int mode = 0;
        std::vector<int> indices;
        std::vector<Bounds> draws;  // the area of each draw in the batch
        Bounds bounds;              // all of them
    };

    SDL_Renderer* sdl = nullptr;
    int width = 0;
    int height = 0;
    bool rasterize = true;
    std::vector<SDL_Vertex> vertices;
    // Batches in drawing order; only the first batchCount are in use, the others keep their
    // storage for later frames.
    std::vector<Batch> batches;
    int batchCount = 0;
    int drawCalls = 0;
    int drawCallsLast = 0;
    bool fingerprinting = false;
    uint64_t fingerprint = 0;
    uint64_t fingerprintLast = 0;
    bool showedTarget = false;
    bool showedTargetLast = false;
    std::vector<DrawRecord> draws;
    std::vector<DrawRecord> drawsLast;
    bool clipped = false;

    // A multiply-and-rotate hash over 8-byte words: fast, and with no two frames that differ
    // plausibly colliding.
    void mix(uint64_t word) {
        fingerprint = (fingerprint ^ word) * 0x9e3779b97f4a7c15ULL;
        fingerprint ^= fingerprint >> 29;
    }
    void mixBytes(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            uint64_t word;
            std::memcpy(&word, bytes + i, 8);
            mix(word);
        }
        uint64_t rest = 0;
        std::memcpy(&rest, bytes + i, size - i);
        mix(rest ^ (static_cast<uint64_t>(size) << 56));
    }

    void append(const Vertex& v) {
        // SDL's y runs down from the top of the target.
        vertices.push_back(SDL_Vertex{{v.position.x, static_cast<float>(height) - v.position.y},
                                      {v.color.r, v.color.g, v.color.b, v.color.a},
                                      {v.u, v.v}});
    }

    Bounds boundsOf(int first, int last) const {
        Bounds b{vertices[first].position.x, vertices[first].position.y, vertices[first].position.x,
                 vertices[first].position.y};
        for (int i = first + 1; i < last; ++i) {
            const SDL_FPoint& p = vertices[i].position;
            b.add(Bounds{p.x, p.y, p.x, p.y});
        }
        b.minX -= 1.f;
        b.minY -= 1.f;
        b.maxX += 1.f;
        b.maxY += 1.f;
        return b;
    }

    // Whether a draw of the given area may be submitted before every batch after `batch`: none of
    // their draws touches it, or both are additive.
    bool passes(int batch, const Bounds& area, bool additive) const {
        for (int i = batch + 1; i < batchCount; ++i) {
            const Batch& b = batches[i];
            if ((additive && b.mode == SDL_BLENDMODE_ADD) || !b.bounds.overlaps(area)) {
                continue;
            }
            for (const Bounds& r : b.draws) {
                if (r.overlaps(area)) {
                    return false;
                }
            }
        }
        return true;
    }

    // The batch that the triangles of vertices [first, end) join. Drawing order decides the
    // picture only where draws overlap, so a draw joins the latest batch of its texture and blend
    // mode when it touches nothing in the batches after that one; additive draws also pass each
    // other, as sums give the same result in any order. Otherwise it opens a new batch.
    // A draw wholly outside the target changes no pixel: its vertices are dropped and it joins
    // no batch (nullptr).
    std::vector<int>* batchFor(const Texture* texture, BlendFunc blend, int first, bool clipExact = true) {
        const int mode = sdlBlendMode(blend);
        const Bounds area = boundsOf(first, static_cast<int>(vertices.size()));
        const Bounds target{0.f, 0.f, static_cast<float>(width), static_cast<float>(height)};
        if (!area.overlaps(target)) {
            vertices.resize(first);
            return nullptr;
        }
        if (fingerprinting) {
            record(texture, mode, first, area, clipExact);
        }
        const int oldest = std::max(0, batchCount - kLookBack);
        for (int i = batchCount - 1; i >= oldest; --i) {
            Batch& b = batches[i];
            if (b.texture == texture && b.mode == mode) {
                if (!passes(i, area, mode == SDL_BLENDMODE_ADD)) {
                    break;
                }
                b.bounds.add(area);
                b.draws.push_back(area);
                return &b.indices;
            }
        }
        if (batchCount == static_cast<int>(batches.size())) {
            batches.emplace_back();
        }
        Batch& b = batches[batchCount++];
        b.texture = texture;
        b.mode = mode;
        b.indices.clear();
        b.draws.clear();
        b.draws.push_back(area);
        b.bounds = area;
        return &b.indices;
    }

    // The draw of vertices [first, end) in the frame's list of draws.
    void record(const Texture* texture, int mode, int first, const Bounds& area, bool clipExact) {
        const uint64_t frame = fingerprint;
        fingerprint = 0;
        mix(reinterpret_cast<uintptr_t>(texture));
        mix(texture ? texture->generation() : 0u);
        mix(static_cast<uint64_t>(mode));
        mixBytes(vertices.data() + first,
                 (vertices.size() - static_cast<size_t>(first)) * sizeof(SDL_Vertex));
        draws.push_back({fingerprint, area.minX, area.minY, area.maxX, area.maxY, clipExact});
        fingerprint = frame;
    }

    void submit(const Batch& b) {
        ++drawCalls;
        if (fingerprinting) {
            mix(reinterpret_cast<uintptr_t>(b.texture));
            mix(b.texture ? b.texture->generation() : 0u);
            mix(static_cast<uint64_t>(b.mode));
            mixBytes(b.indices.data(), b.indices.size() * sizeof(int));
            showedTarget = showedTarget || (b.texture && b.texture->isTarget());
        }
        if (rasterize && sdl) {
            const auto mode = static_cast<SDL_BlendMode>(b.mode);
            SDL_Texture* tex = b.texture ? b.texture->sdl() : nullptr;
            if (tex) {
                SDL_SetTextureBlendMode(tex, mode);
            } else {
                SDL_SetRenderDrawBlendMode(sdl, mode);
            }
            // A texture whose device texture is gone (lost context) draws nothing rather than
            // solid colour.
            if (tex || !b.texture) {
                SDL_RenderGeometry(sdl, tex, vertices.data(), static_cast<int>(vertices.size()),
                                   b.indices.data(), static_cast<int>(b.indices.size()));
            }
        }
    }

    // Submits every pending batch in order.
    void flush() {
        if (batchCount == 0) {
            vertices.clear();
            return;
        }
        if (fingerprinting) {
            mixBytes(vertices.data(), vertices.size() * sizeof(SDL_Vertex));
        }
        for (int i = 0; i < batchCount; ++i) {
            submit(batches[i]);
        }
        batchCount = 0;
        vertices.clear();
    }
};

Renderer::Renderer(SDL_Renderer* sdl, int viewWidth, int viewHeight) : impl_(std::make_unique<Impl>()) {
    impl_->sdl = sdl;
    impl_->width = viewWidth;
    impl_->height = viewHeight;
    impl_->vertices.reserve(4096);
}

Renderer::~Renderer() = default;

int Renderer::sdlBlendMode(BlendFunc blend) {
    using F = BlendFactor;
    const F s = blend.source;
    const F d = blend.destination;
    if (d == F::OneMinusSrcAlpha && (s == F::SrcAlpha || s == F::One)) {
        return SDL_BLENDMODE_BLEND;
    }
    if (d == F::One && (s == F::SrcAlpha || s == F::One)) {
        return SDL_BLENDMODE_ADD;
    }
    if (s == F::DstColor && d == F::Zero) {
        return SDL_BLENDMODE_MOD;
    }
    if (s == F::DstColor && d == F::OneMinusSrcAlpha) {
        return SDL_BLENDMODE_MUL;
    }
    if (s == F::One && d == F::Zero) {
        return SDL_BLENDMODE_NONE;
    }
    return SDL_BLENDMODE_BLEND;
}

void Renderer::drawQuad(const Texture* texture, BlendFunc blend, const Vertex (&quad)[4]) {
    Impl& m = *impl_;
    const int base = static_cast<int>(m.vertices.size());
    for (const Vertex& v : quad) {
        m.append(v);
    }
    // A picture stored turned in its sheet maps the quad's horizontal edge onto a vertical run of
    // the texture. SDL's software renderer copies two-triangle rectangles through a blit that turns
    // such pictures the wrong way, so these quads go as four triangles around their centre, which
    // it rasterises as given.
    const bool turned = std::fabs(quad[1].v - quad[0].v) > std::fabs(quad[1].u - quad[0].u);
    if (!turned) {
        // An upright picture drawn at another size than its texels is stretched by a blit.
        const bool upright =
            quad[0].position.y == quad[1].position.y && quad[0].position.x == quad[2].position.x;
        const bool stretched =
            texture && upright &&
            (std::fabs(std::fabs(quad[1].position.x - quad[0].position.x) -
                       std::fabs(quad[1].u - quad[0].u) * static_cast<float>(texture->pixelsWide())) >
                 0.01f ||
             std::fabs(std::fabs(quad[2].position.y - quad[0].position.y) -
                       std::fabs(quad[2].v - quad[0].v) * static_cast<float>(texture->pixelsHigh())) > 0.01f);
        if (std::vector<int>* indices = m.batchFor(texture, blend, base, !stretched)) {
            const int order[6] = {0, 1, 2, 2, 1, 3};
            for (int i : order) {
                indices->push_back(base + i);
            }
        }
        return;
    }
    Vertex centre = quad[0];
    centre.position = (quad[0].position + quad[3].position) * 0.5f;
    centre.u = (quad[0].u + quad[3].u) * 0.5f;
    centre.v = (quad[0].v + quad[3].v) * 0.5f;
    m.append(centre);
    if (std::vector<int>* indices = m.batchFor(texture, blend, base)) {
        const int order[12] = {0, 1, 4, 1, 3, 4, 3, 2, 4, 2, 0, 4};
        for (int i : order) {
            indices->push_back(base + i);
        }
    }
}

void Renderer::drawTriangles(const Texture* texture, BlendFunc blend, const Vertex* vertices, int vertexCount,
                             const int* indices, int indexCount) {
    if (!vertices || !indices || vertexCount <= 0 || indexCount < 3) {
        return;
    }
    const auto valid = [vertexCount](int i) { return i >= 0 && i < vertexCount; };
    bool any = false;
    for (int i = 0; i + 2 < indexCount && !any; i += 3) {
        any = valid(indices[i]) && valid(indices[i + 1]) && valid(indices[i + 2]);
    }
    if (!any) {
        return;
    }
    Impl& m = *impl_;
    const int base = static_cast<int>(m.vertices.size());
    for (int i = 0; i < vertexCount; ++i) {
        m.append(vertices[i]);
    }
    std::vector<int>* out = m.batchFor(texture, blend, base);
    if (!out) {
        return;
    }
    if (m.fingerprinting) {
        // The same vertices joined up otherwise draw another picture.
        const uint64_t frame = m.fingerprint;
        m.fingerprint = m.draws.back().hash;
        m.mixBytes(indices, static_cast<size_t>(indexCount) * sizeof(int));
        m.draws.back().hash = m.fingerprint;
        m.fingerprint = frame;
    }
    for (int i = 0; i + 2 < indexCount; i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (valid(a) && valid(b) && valid(c)) {
            out->push_back(base + a);
            out->push_back(base + b);
            out->push_back(base + c);
        }
    }
}

void Renderer::beginFrame(Color4B clear, const PixelRect* only) {
    Impl& m = *impl_;
    m.vertices.clear();
    m.batchCount = 0;
    m.drawCalls = 0;
    m.fingerprint = 0;
    m.showedTarget = false;
    m.draws.clear();
    if (m.fingerprinting) {
        m.mix((uint64_t{clear.r} << 24) | (uint64_t{clear.g} << 16) | (uint64_t{clear.b} << 8) | clear.a);
    }
    if (m.rasterize && m.sdl) {
        SDL_SetRenderDrawBlendMode(m.sdl, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(m.sdl, clear.r, clear.g, clear.b, clear.a);
        if (only) {
            // A clear takes no notice of the clip; filling the clipped part clears it alone.
            const SDL_Rect part{only->x, only->y, only->w, only->h};
            SDL_RenderSetClipRect(m.sdl, &part);
            SDL_RenderFillRect(m.sdl, &part);
            m.clipped = true;
        } else {
            SDL_RenderClear(m.sdl);
        }
    }
}

void Renderer::flush() {
    impl_->flush();
}

void Renderer::endFrame() {
    impl_->flush();
    if (impl_->clipped) {
        SDL_RenderSetClipRect(impl_->sdl, nullptr);
        impl_->clipped = false;
    }
    impl_->drawCallsLast = impl_->drawCalls;
    impl_->fingerprintLast = impl_->fingerprint;
    impl_->showedTargetLast = impl_->showedTarget;
    impl_->drawsLast.swap(impl_->draws);
}

void Renderer::setFingerprinting(bool on) {
    impl_->fingerprinting = on;
}
uint64_t Renderer::fingerprintLastFrame() const {
    return impl_->fingerprintLast;
}
const std::vector<DrawRecord>& Renderer::drawsLastFrame() const {
    return impl_->drawsLast;
}
bool Renderer::showedTargetLastFrame() const {
    return impl_->showedTargetLast;
}

void Renderer::setRasterize(bool on) {
    impl_->rasterize = on;
}
int Renderer::drawCallsLastFrame() const {
    return impl_->drawCallsLast;
}
int Renderer::drawCallsThisFrame() const {
    return impl_->drawCalls;
}
SDL_Renderer* Renderer::sdl() const {
    return impl_->sdl;
}
int Renderer::viewWidth() const {
    return impl_->width;
}
int Renderer::viewHeight() const {
    return impl_->height;
}

}  // namespace engine
