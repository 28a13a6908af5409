#pragma once

#include <filesystem>
#include <string>

namespace assetgen {

struct Options {
    std::filesystem::path out;           // where the asset tree goes (empty: none)
    std::filesystem::path source;        // hand-written sources (assets/ of the repository)
    std::filesystem::path contactSheet;  // review picture of a sheet's frames (empty: none)
    std::string contactStem = "imgAll";  // which sheet the review picture shows
    std::filesystem::path icons;         // the icon theme folder of the desktop icon (empty: none)
    bool quiet = false;
};

// Reads the command line; false with a message (or the usage text) when it is not understood.
bool parseArgs(int argc, char** argv, Options& options, std::string& message);

}  // namespace assetgen
