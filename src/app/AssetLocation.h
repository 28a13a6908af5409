#pragma once

#include <string>

// Where the game's assets are when no --assets is given: the "assets" folder beside the executable
// (a build folder), else the installed tree share/<name>/assets under the prefix the executable's
// bin folder is in. `besideExecutable` is the first of these; it comes back when neither exists, so
// that the missing folder reported is the one looked for first.
std::string locateAssets(const std::string& besideExecutable, const std::string& name);
