/*
 * Shares one texture per resolved path and rebuilds the living ones when the device changes.
 * textures_ holds counted references to pictures loaded through addImage, while living_ holds
 * plain pointers that Texture itself enters and removes. Names go through keyFor first, so
 * loading, finding and removing agree on the key.
 */
#include "engine/render/TextureCache.h"

#include <SDL.h>

#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/render/Texture.h"

namespace engine {

TextureCache& TextureCache::shared() {
    // Never destroyed: textures held by nodes may outlive every other static at exit.
    static TextureCache* cache = new TextureCache;
    return *cache;
}

void TextureCache::attach(SDL_Renderer* device) {
    if (device == device_) {
        return;
    }
    device_ = device;
    reloadAll();
}

void TextureCache::detach() {
    // Cleared before the walk: dropping a last reference deletes the texture, and its destructor
    // erases from living_, which would spoil the loop.
    textures_.clear();
    for (Texture* t : living_) {
        t->dropDeviceTexture();
    }
    device_ = nullptr;
}

std::string TextureCache::keyFor(const std::string& name) const {
    return FileUtils::shared().fullPathForAsset(name);
}

Texture* TextureCache::addImage(const std::string& name, uint64_t maxPixels) {
    if (name.empty()) {
        return nullptr;
    }
    const std::string key = keyFor(name);
    if (const auto it = textures_.find(key); it != textures_.end()) {
        return it->second.get();
    }
    Texture* t = Texture::createFromFile(key, maxPixels);
    if (!t) {
        return nullptr;
    }
    textures_.emplace(key, t);
    return t;
}

Texture* TextureCache::textureForKey(const std::string& name) const {
    const auto it = textures_.find(keyFor(name));
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTexture(Texture* texture) {
    // The map is keyed by path, so finding a pointer takes a walk. It must end at the erase, which
    // invalidates the iterator.
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second.get() == texture) {
            textures_.erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& name) {
    textures_.erase(keyFor(name));
}

void TextureCache::removeUnusedTextures() {
    // A count of 1 is the map's own reference.
    std::erase_if(textures_, [](const auto& entry) { return entry.second->referenceCount() == 1; });
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

void TextureCache::reloadAll() {
    if (!device_) {
        return;
    }
    // Reloading inserts into living_, so walk a copy.
    const std::vector<Texture*> all(living_.begin(), living_.end());
    // A texture that fails stays in living_ without a device texture, so the next reload tries it
    // again.
    for (Texture* t : all) {
        t->reload(device_);
    }
}

}  // namespace engine
