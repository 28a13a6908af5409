/*
 * Turns picture files, surfaces and empty render targets into device textures, and can make them
 * again on another device. The create functions check their input, fill in a new object and pass
 * it to uploaded(), which runs upload() and deletes the object if that fails. upload() sends
 * targets to uploadTarget() and builds the others from a surface, either the kept copy or one
 * decoded from the file. A successful upload enters the object in the cache's living_ set, and the
 * destructor takes it out.
 */
#include "engine/render/Texture.h"

#include <SDL.h>

#include "engine/render/PictureFile.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// One pixel layout for every texture keeps the software renderer on its fast copy paths.
constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;

}  // namespace

Texture* Texture::uploaded(Texture* t, SDL_Renderer* device) {
    // A plain delete works because the object is still floating and nobody else has its pointer.
    // It was not entered in living_ either, and erasing an absent entry does nothing.
    if (t->upload(device)) {
        return t;
    }
    delete t;
    return nullptr;
}

Texture* Texture::createFromFile(const std::string& path, uint64_t maxPixels) {
    SDL_Renderer* device = TextureCache::shared().device();
    if (!device || path.empty()) {
        return nullptr;
    }
    Texture* t = new Texture;
    t->path_ = path;
    t->maxPixels_ = maxPixels;
    return uploaded(t, device);
}

Texture* Texture::createFromSurface(SDL_Surface* surface) {
    SDL_Renderer* device = TextureCache::shared().device();
    if (!device || !surface || surface->w <= 0 || surface->h <= 0) {
        return nullptr;
    }
    // The one layout lets updateRegion count four bytes to a pixel in this copy.
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(surface, kPixelFormat, 0);
    if (!copy) {
        return nullptr;
    }
    Texture* t = new Texture;
    t->source_ = copy;
    return uploaded(t, device);
}

Texture::~Texture() {
    TextureCache::shared().living_.erase(this);
    if (texture_) {
        SDL_DestroyTexture(texture_);
    }
    if (source_) {
        SDL_FreeSurface(source_);
    }
}

bool Texture::uploadTarget(SDL_Renderer* device) {
    // The size must already be set, because a target has no surface to take it from: createTarget
    // fills it in, and a reload finds it still there.
    SDL_Texture* made = SDL_CreateTexture(device, kPixelFormat, SDL_TEXTUREACCESS_TARGET, width_, height_);
    if (!made) {
        return false;
    }
    // A new target holds whatever the device had in that memory: start it transparent.
    SDL_Texture* previous = SDL_GetRenderTarget(device);
    Uint8 r, g, b, a;
    SDL_GetRenderDrawColor(device, &r, &g, &b, &a);
    const bool cleared = SDL_SetRenderTarget(device, made) == 0 &&
                         SDL_SetRenderDrawColor(device, 0, 0, 0, 0) == 0 && SDL_RenderClear(device) == 0;
    // Restored before the result is looked at, so a failed clear also leaves the caller's colour
    // and target as they were.
    SDL_SetRenderDrawColor(device, r, g, b, a);
    SDL_SetRenderTarget(device, previous);
    if (!cleared) {
        SDL_DestroyTexture(made);
        return false;
    }
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    if (texture_) {
        SDL_DestroyTexture(texture_);
    }
    texture_ = made;
    ++generation_;
    TextureCache::shared().living_.insert(this);
    return true;
}

bool Texture::upload(SDL_Renderer* device) {
    if (target_) {
        return uploadTarget(device);
    }
    SDL_Surface* loaded = nullptr;
    // source_ is only borrowed here, while a surface read from the file is owned. loaded stays
    // null in the first case, so the kept copy is not freed below.
    SDL_Surface* pixels = source_;
    if (!pixels) {
        loaded = loadPicture(path_, maxPixels_);
        if (!loaded) {
            return false;
        }
        pixels = SDL_ConvertSurfaceFormat(loaded, kPixelFormat, 0);
        SDL_FreeSurface(loaded);
        if (!pixels) {
            return false;
        }
        loaded = pixels;
    }
    SDL_Texture* made = SDL_CreateTextureFromSurface(device, pixels);
    const int w = pixels->w;
    const int h = pixels->h;
    if (loaded) {
        SDL_FreeSurface(loaded);
    }
    if (!made) {
        return false;
    }
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    if (texture_) {
        SDL_DestroyTexture(texture_);
    }
    texture_ = made;
    ++generation_;
    width_ = w;
    height_ = h;
    TextureCache::shared().living_.insert(this);
    return true;
}

Texture* Texture::createBlank(int width, int height) {
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    SDL_Surface* blank = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kPixelFormat);
    if (!blank) {
        return nullptr;
    }
    SDL_FillRect(blank, nullptr, 0);
    Texture* t = createFromSurface(blank);
    SDL_FreeSurface(blank);
    return t;
}

Texture* Texture::createTarget(int width, int height) {
    SDL_Renderer* device = TextureCache::shared().device();
    if (!device || width <= 0 || height <= 0 || !SDL_RenderTargetSupported(device)) {
        return nullptr;
    }
    Texture* t = new Texture;
    t->target_ = true;
    t->width_ = width;
    t->height_ = height;
    return uploaded(t, device);
}

bool Texture::updateRegion(int x, int y, SDL_Surface* pixels) {
    // Subtracting on the texture's side keeps x plus the width from overflowing. In a texture 1024
    // wide, at x = 1000, a piece of 24 pixels fits and one of 25 does not.
    if (!source_ || !pixels || x < 0 || y < 0 || pixels->w > width_ - x || pixels->h > height_ - y) {
        return false;
    }
    SDL_Rect dst{x, y, pixels->w, pixels->h};
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetSurfaceBlendMode(pixels, &mode);
    SDL_SetSurfaceBlendMode(pixels, SDL_BLENDMODE_NONE);  // copy, do not mix with what is there
    // The kept copy is changed first, so a later reload brings the region back too.
    const int blit = SDL_BlitSurface(pixels, nullptr, source_, &dst);
    SDL_SetSurfaceBlendMode(pixels, mode);
    if (blit != 0) {
        return false;
    }
    // First byte of the region in the kept copy: with a pitch of 4096, x = 10 and y = 2 give 2 *
    // 4096 + 10 * 4 = 8232. The rows are read in place, so the pitch passed on is the whole
    // surface's.
    const auto* row = static_cast<const Uint8*>(source_->pixels) + y * source_->pitch + x * 4;
    return texture_ && SDL_UpdateTexture(texture_, &dst, row, source_->pitch) == 0;
}

void Texture::dropDeviceTexture() {
    if (texture_) {
        SDL_DestroyTexture(texture_);
        texture_ = nullptr;
    }
}

bool Texture::reload(SDL_Renderer* device) {
    if (!device) {
        return false;
    }
    // The old device texture belonged to the old context; it is gone with it.
    texture_ = nullptr;
    return upload(device);
}

}  // namespace engine
