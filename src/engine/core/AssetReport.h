#pragma once

#include <string>
#include <string_view>

namespace engine {

// Says on standard error, once per file, that an asset could not be loaded and why. The game goes
// on without it (a plain square for a picture, no text for a font), so without this line a missing
// or damaged file would only show as a wrong picture.
void reportUnloadableAsset(const std::string& path, std::string_view why);

// Why a read or write of FileUtils failed, in words, from the errno it left.
std::string describeFileError(int error);

}  // namespace engine
