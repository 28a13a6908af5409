#pragma once

#include <string>
#include <string_view>

namespace engine {

// The desktop game's fonts from the system, through fontconfig; the Android library goes without.
// An installed game reads the typefaces the distribution ships instead of keeping its own copies:
// the path of the font file called `fileName` among the fonts fontconfig knows, or "" when there is
// none. Only the file's own name is compared, so the face is the very file the asset tree would
// hold and text is drawn the same.
std::string systemFontPath(std::string_view fileName);

// Makes the TrueType fonts look there for a file the assets lack (see TrueTypeFonts::setFontFinder).
void useSystemFonts();

}  // namespace engine
