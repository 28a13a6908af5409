#include "engine/render/Renderer.h"

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

struct Renderer::Impl {
    SDL_Renderer* sdl = nullptr;
    int width = 0;
    int height = 0;
    bool rasterize = true;
    const Texture* texture = nullptr;
    BlendFunc blend;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    int drawCalls = 0;
    int drawCallsLast = 0;
    bool fingerprinting = false;
    uint64_t fingerprint = 0;
    uint64_t fingerprintLast = 0;
    bool showedTarget = false;
    bool showedTargetLast = false;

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

    void select(const Texture* t, BlendFunc b) {
        if (!indices.empty() && (t != texture || !(b == blend))) {
            submit();
        }
        texture = t;
        blend = b;
    }

    void submit() {
        if (indices.empty()) {
            return;
        }
        ++drawCalls;
        if (fingerprinting) {
            mix(reinterpret_cast<uintptr_t>(texture));
            mix(texture ? texture->generation() : 0u);
            mix(static_cast<uint64_t>(sdlBlendMode(blend)));
            mixBytes(vertices.data(), vertices.size() * sizeof(SDL_Vertex));
            mixBytes(indices.data(), indices.size() * sizeof(int));
            showedTarget = showedTarget || (texture && texture->isTarget());
        }
        if (rasterize && sdl) {
            const auto mode = static_cast<SDL_BlendMode>(sdlBlendMode(blend));
            SDL_Texture* tex = texture ? texture->sdl() : nullptr;
            if (tex) {
                SDL_SetTextureBlendMode(tex, mode);
            } else {
                SDL_SetRenderDrawBlendMode(sdl, mode);
            }
            // A texture whose device texture is gone (lost context) draws nothing rather than
            // solid colour.
            if (tex || !texture) {
                SDL_RenderGeometry(sdl, tex, vertices.data(), static_cast<int>(vertices.size()),
                                   indices.data(), static_cast<int>(indices.size()));
            }
        }
        vertices.clear();
        indices.clear();
    }
};

Renderer::Renderer(SDL_Renderer* sdl, int viewWidth, int viewHeight) : impl_(std::make_unique<Impl>()) {
    impl_->sdl = sdl;
    impl_->width = viewWidth;
    impl_->height = viewHeight;
    impl_->vertices.reserve(4096);
    impl_->indices.reserve(6144);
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
    m.select(texture, blend);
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
        const int order[6] = {0, 1, 2, 2, 1, 3};
        for (int i : order) {
            m.indices.push_back(base + i);
        }
        return;
    }
    Vertex centre = quad[0];
    centre.position = (quad[0].position + quad[3].position) * 0.5f;
    centre.u = (quad[0].u + quad[3].u) * 0.5f;
    centre.v = (quad[0].v + quad[3].v) * 0.5f;
    m.append(centre);
    const int order[12] = {0, 1, 4, 1, 3, 4, 3, 2, 4, 2, 0, 4};
    for (int i : order) {
        m.indices.push_back(base + i);
    }
}

void Renderer::drawTriangles(const Texture* texture, BlendFunc blend, const Vertex* vertices, int vertexCount,
                             const int* indices, int indexCount) {
    if (!vertices || !indices || vertexCount <= 0 || indexCount < 3) {
        return;
    }
    Impl& m = *impl_;
    m.select(texture, blend);
    const int base = static_cast<int>(m.vertices.size());
    for (int i = 0; i < vertexCount; ++i) {
        m.append(vertices[i]);
    }
    for (int i = 0; i + 2 < indexCount; i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount) {
            continue;
        }
        m.indices.push_back(base + a);
        m.indices.push_back(base + b);
        m.indices.push_back(base + c);
    }
    if (m.indices.empty()) {
        m.vertices.clear();
    }
}

void Renderer::beginFrame(Color4B clear) {
    Impl& m = *impl_;
    m.vertices.clear();
    m.indices.clear();
    m.texture = nullptr;
    m.drawCalls = 0;
    m.fingerprint = 0;
    m.showedTarget = false;
    if (m.fingerprinting) {
        m.mix((uint64_t{clear.r} << 24) | (uint64_t{clear.g} << 16) | (uint64_t{clear.b} << 8) | clear.a);
    }
    if (m.rasterize && m.sdl) {
        SDL_SetRenderDrawBlendMode(m.sdl, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(m.sdl, clear.r, clear.g, clear.b, clear.a);
        SDL_RenderClear(m.sdl);
    }
}

void Renderer::flush() {
    impl_->submit();
}

void Renderer::endFrame() {
    impl_->submit();
    impl_->drawCallsLast = impl_->drawCalls;
    impl_->fingerprintLast = impl_->fingerprint;
    impl_->showedTargetLast = impl_->showedTarget;
}

void Renderer::setFingerprinting(bool on) {
    impl_->fingerprinting = on;
}
uint64_t Renderer::fingerprintLastFrame() const {
    return impl_->fingerprintLast;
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
