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

// The game's window sets its own icon from the asset tree's icon.png, at this size.
constexpr int kWindowIconSize = 64;

// The sizes a desktop looks for in the hicolor icon theme.
constexpr int kIconThemeSizes[] = {16, 32, 48, 64, 128, 256, 512};

// The icon at every size of kIconThemeSizes, as dir/NxN/apps/stonewright.png.
bool writeIconTheme(const Palette& palette, const Fonts& fonts, const std::filesystem::path& dir,
                    std::string& error);

}  // namespace assetgen
