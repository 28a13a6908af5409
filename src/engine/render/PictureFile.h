#pragma once

#include <cstdint>
#include <string>

#include "engine/render/formats/PngCheck.h"

struct SDL_Surface;

namespace engine {

// Decodes a PNG file, after checking that it is one and that its size is sane and within maxPixels;
// null (and one line naming the file) otherwise. The caller frees the surface.
SDL_Surface* loadPicture(const std::string& path, uint64_t maxPixels = kMaxPicturePixels);

}  // namespace engine
