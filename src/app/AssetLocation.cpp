/*
 * Probes the disk for the asset folder; a probe that fails counts as no folder instead of
 * throwing.
 */
#include "AssetLocation.h"

#include <filesystem>
#include <system_error>

std::string locateAssets(const std::string& besideExecutable, const std::string& name) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::is_directory(besideExecutable, ec)) {
        return besideExecutable;
    }
    // PREFIX/bin/assets -> PREFIX/share/NAME/assets
    const fs::path prefix = fs::path(besideExecutable).parent_path().parent_path();
    // /usr/bin/assets with the name stonewright gives /usr/share/stonewright/assets.
    const fs::path installed = prefix / "share" / name / "assets";
    if (fs::is_directory(installed, ec)) {
        return installed.string();
    }
    return besideExecutable;
}
