#pragma once

#include <string>

struct SDL_Surface;

namespace engine {

// Encodes the surface as PNG in memory and writes it atomically (readable by everyone), so a torn
// write never leaves half a picture under the real name. False when encoding or writing failed.
bool writePngFile(SDL_Surface* surface, const std::string& path);

}  // namespace engine
