#pragma once

#include <filesystem>
#include <string>

#include "Fonts.h"
#include "Palette.h"

namespace assetgen {

// The desktop icon: a leather tile with a brass rim holding a cluster of rune stones, `size` pixels
// square, written atomically as a PNG. False with a reason in `error`.
bool writeIcon(const Palette& palette, const Fonts& fonts, int size, const std::filesystem::path& file,
               std::string& error);

}  // namespace assetgen
