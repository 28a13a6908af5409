/*
 * Reads a whole picture file into memory, checks it as a PNG and against the caller's pixel limit,
 * and only then lets SDL_image decode it. Each failure is reported with its reason and gives null;
 * on success the caller owns the surface and frees it.
 */
#include "engine/render/PictureFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>

#include "engine/core/AssetReport.h"
#include "engine/core/FileUtils.h"
#include "engine/render/formats/PngCheck.h"

namespace engine {
namespace {

// The largest sheet is a few megabytes; a picture file far larger is not one of ours.
constexpr size_t kMaxPictureBytes = 64u << 20;

}  // namespace

SDL_Surface* loadPicture(const std::string& path, uint64_t maxPixels) {
    std::string bytes;
    if (!FileUtils::shared().readFile(path, bytes, kMaxPictureBytes)) {
        reportUnloadableAsset(path, describeFileError(errno));
        return nullptr;
    }
    uint32_t width = 0, height = 0;
    switch (checkPng(bytes, width, height)) {
        case PngCheck::ok:
            break;
        case PngCheck::notPng:
            reportUnloadableAsset(path, "not a PNG picture");
            return nullptr;
        case PngCheck::tooLarge:
            reportUnloadableAsset(path, "damaged: its header claims " + std::to_string(width) + " x " +
                                            std::to_string(height) + " pixels");
            return nullptr;
        case PngCheck::damaged:
            reportUnloadableAsset(path, "damaged: cut short or changed");
            return nullptr;
    }
    // Widened before multiplying: in 32 bits, 65536 x 65536 would wrap to 0 and pass the limit.
    if (uint64_t{width} * height > maxPixels) {
        reportUnloadableAsset(path, "too large for its use: " + std::to_string(width) + " x " +
                                        std::to_string(height) + " pixels");
        return nullptr;
    }
    // The stream reads straight from `bytes` without a copy, so the string must stay alive and
    // unchanged until decoding ends.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 hands `rw` to SDL_image, which closes it even when decoding fails.
    SDL_Surface* decoded = rw ? IMG_LoadTyped_RW(rw, 1, "PNG") : nullptr;
    if (!decoded) {
        reportUnloadableAsset(path, std::string("damaged: ") + IMG_GetError());
    }
    return decoded;
}

}  // namespace engine
