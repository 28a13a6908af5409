#pragma once

#include <string>

struct SDL_Surface;

namespace engine {

// Decodes a PNG file, after checking that it is one and that its size is sane; null (and one line
// naming the file) otherwise. The caller frees the surface.
SDL_Surface* loadPicture(const std::string& path);

}  // namespace engine
