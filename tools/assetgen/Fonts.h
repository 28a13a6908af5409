#pragma once

#include <cairo.h>

#include <array>
#include <filesystem>
#include <string>

namespace assetgen {

// Typefaces the generator letters its pictures with.
enum class Face {
    Title,    // decorative bold serif of the title pictures and bitmap words
    Book,     // regular serif of the rule pages
    Sans,     // bold sans for small labels
    Rounded,  // rounded bold for numbers on icons
    Cjk,      // Korean, Japanese and Chinese text
    Count
};

// The typeface files, opened through FreeType once for the whole run.
class Fonts {
public:
    Fonts() = default;
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    bool load(std::string& error);

    // Selects the face at `size` user units with options that do not depend on the machine (no
    // hinting, grey antialiasing), so the same text gives the same pixels everywhere.
    void use(cairo_t* cr, Face face, double size) const;

private:
    void* library_ = nullptr;  // FT_Library
    std::array<void*, static_cast<size_t>(Face::Count)> ftFaces_{};
    std::array<cairo_font_face_t*, static_cast<size_t>(Face::Count)> faces_{};
};

// A TrueType file the game ships, copied from a Debian font package.
struct ShippedFont {
    const char* source;   // path on the build machine
    const char* name;     // file name under fonts/
    const char* package;  // Debian package whose copyright file goes beside it
};

// Copies the shipped fonts and their licence texts into `dir` (the fonts/ folder of the output).
bool copyShippedFonts(const std::filesystem::path& dir, std::string& error);

}  // namespace assetgen
