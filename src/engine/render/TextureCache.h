#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Ref.h"
#include "engine/render/formats/PngCheck.h"

struct SDL_Renderer;

namespace engine {

class Texture;

// Loads each picture file once and keeps it by its resolved path. Also knows the graphics device
// every texture is made on and every texture alive, so that a lost context can be recovered.
class TextureCache {
public:
    static TextureCache& shared();

    // The device new textures are made on. Attaching a different device (a new context after the
    // old one was lost) makes every living texture again on it.
    void attach(SDL_Renderer* device);
    // Forgets the device; the cache's textures are dropped (textures still held elsewhere keep
    // their object but lose their device texture until the next attach).
    void detach();
    SDL_Renderer* device() const { return device_; }

    // The texture of a picture file, loaded on first use. The name is an asset name (resolved
    // through the file utilities) or a path. Null when the file cannot be read, or would decode to
    // more than maxPixels.
    Texture* addImage(const std::string& name, uint64_t maxPixels = kMaxPicturePixels);
    Texture* textureForKey(const std::string& name) const;
    void removeTexture(Texture* texture);
    void removeTextureForKey(const std::string& name);
    // Drops the cached textures nothing else holds.
    void removeUnusedTextures();
    void removeAllTextures();
    // Makes every living texture again on the attached device.
    void reloadAll();
    size_t cachedCount() const { return textures_.size(); }

private:
    friend class Texture;
    TextureCache() = default;
    std::string keyFor(const std::string& name) const;

    SDL_Renderer* device_ = nullptr;
    std::unordered_map<std::string, RefPtr<Texture>> textures_;
    std::unordered_set<Texture*> living_;  // every texture object, cached or not
};

}  // namespace engine
