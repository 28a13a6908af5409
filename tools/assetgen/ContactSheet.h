#pragma once

#include <filesystem>
#include <vector>

#include "SpriteSheet.h"

namespace assetgen {

// One PNG that shows every frame on a checkerboard tile with its name under it, for review.
bool writeContactSheet(const std::vector<RenderedFrame>& frames, const Fonts& fonts,
                       const std::filesystem::path& file);

}  // namespace assetgen
