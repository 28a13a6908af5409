#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/render/formats/PngCheck.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// A picture on the graphics device. Pixels keep straight (not premultiplied) alpha, as the PNG
// files hold them; the renderer's blend mapping relies on that (see Renderer.h).
//
// Every texture remembers where its pixels came from (a file, or a surface it keeps a copy of), so
// that after the graphics context was lost `TextureCache::reloadAll` can make it again on the new
// device without any node noticing. A render-target texture is drawn into on the device itself;
// it has no source, so a reload gives back a transparent target that its owner draws again.
class Texture : public Ref {
public:
    // Both return a floating texture (count 0), or null when the picture cannot be read or no device
    // is attached to the texture cache.
    // A file's picture is refused when it would decode to more than maxPixels (PngCheck.h).
    static Texture* createFromFile(const std::string& path, uint64_t maxPixels = kMaxPicturePixels);
    // Copies the surface; the caller keeps its own.
    static Texture* createFromSurface(SDL_Surface* surface);
    ~Texture() override;

    SDL_Texture* sdl() const { return texture_; }
    int pixelsWide() const { return width_; }
    int pixelsHigh() const { return height_; }
    Size contentSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    const std::string& path() const { return path_; }  // empty for textures made from a surface

    // A transparent texture of the given size, for pictures filled in later (the glyph atlas).
    static Texture* createBlank(int width, int height);
    // A transparent texture the device can draw into (SDL_SetRenderTarget on sdl()), shown by
    // sprites and meshes like any other; null when the device has no target textures.
    static Texture* createTarget(int width, int height);
    bool isTarget() const { return target_; }
    // Counts the device textures made for this texture; a target whose count moved on since it was
    // drawn has lost its picture.
    unsigned generation() const { return generation_; }

    // Copies `pixels` into a texture made from a surface, with its top left at (x, y) in the
    // texture (y down); false when it does not fit or the texture has no surface of its own.
    bool updateRegion(int x, int y, SDL_Surface* pixels);

    // Makes the device texture again from the remembered source on the given device.
    bool reload(SDL_Renderer* device);

private:
    friend class TextureCache;
    Texture() = default;
    // A new texture once its pixels are on the device, or nullptr (and the texture gone).
    static Texture* uploaded(Texture* t, SDL_Renderer* device);
    bool upload(SDL_Renderer* device);
    bool uploadTarget(SDL_Renderer* device);
    void dropDeviceTexture();

    SDL_Texture* texture_ = nullptr;
    SDL_Surface* source_ = nullptr;  // our own copy, for textures that have no file
    std::string path_;
    uint64_t maxPixels_ = kMaxPicturePixels;
    bool target_ = false;
    unsigned generation_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
