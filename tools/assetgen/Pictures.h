#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "StringTables.h"
#include "Style.h"

namespace assetgen {

// A picture the game loads as a file of its own (not from a sheet), at a fixed pixel size.
struct PictureDef {
    std::string name;
    int width = 0, height = 0;  // pixels
    double w = 0, h = 0;        // the design units the drawing uses across those pixels
    DrawFn draw;
    bool glow = false;
};

// Every separate picture; the logo and the help pages once per distinct file name the string
// tables give for them, lettered in that table's language.
std::vector<PictureDef> allPictures(const std::vector<StringTable>& tables);

bool writePictures(const std::vector<PictureDef>& pictures, const Palette& pal, const Fonts& fonts,
                   const std::filesystem::path& dir, std::string& error);

}  // namespace assetgen
