/*
 * Opens one font file for each typeface in Face through FreeType, wraps it as a cairo font face
 * and selects it by its enum value when text is drawn. load() has to succeed before use() has a
 * face to select, and the destructor releases both layers. copyShippedFonts() is independent of
 * that: it copies its own list of fonts and their licence files into an output folder.
 */
#include "Fonts.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <system_error>

#include "UnhintedFont.h"

namespace assetgen {

namespace {

// Indexed by the numeric value of Face, so the order here must follow the enum.
constexpr std::array<const char*, static_cast<size_t>(Face::Count)> kFaceFiles = {
    "/usr/share/fonts/opentype/junicode/JunicodeTwoBeta-Bold.otf",
    "/usr/share/fonts/opentype/junicode/JunicodeTwoBeta-Regular.otf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf",
    "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
};

constexpr std::array<ShippedFont, 5> kShipped = {{
    {"/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf", "LiberationSans-Regular.ttf",
     "fonts-liberation2"},
    {"/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf", "LiberationSans-Bold.ttf",
     "fonts-liberation2"},
    {"/usr/share/fonts/truetype/liberation2/LiberationSerif-Bold.ttf", "LiberationSerif-Bold.ttf",
     "fonts-liberation2"},
    {"/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf", "Comfortaa-Bold.ttf", "fonts-comfortaa"},
    {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "wqy-microhei.ttc", "fonts-wqy-microhei"},
}};

}  // namespace

// The cairo faces stand on the FreeType faces, which belong to the library, so release runs from
// the top layer down. Null entries are skipped, which covers a load() that stopped part way.
Fonts::~Fonts() {
    for (cairo_font_face_t* face : faces_) {
        if (face)
            cairo_font_face_destroy(face);
    }
    for (void* face : ftFaces_) {
        if (face)
            FT_Done_Face(static_cast<FT_Face>(face));
    }
    if (library_)
        FT_Done_FreeType(static_cast<FT_Library>(library_));
}

bool Fonts::load(std::string& error) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        error = "FreeType does not start";
        return false;
    }
    // Stored before any face is opened, so that the destructor frees the library even when a later
    // step fails.
    library_ = library;
    for (size_t i = 0; i < kFaceFiles.size(); ++i) {
        FT_Face face = nullptr;
        if (FT_New_Face(library, kFaceFiles[i], 0, &face) != 0) {
            error = std::string("cannot open the font ") + kFaceFiles[i] + " (run scripts/setup.sh)";
            return false;
        }
        ftFaces_[i] = face;
        faces_[i] = cairo_ft_font_face_create_for_ft_face(face, 0);
    }
    return true;
}

void Fonts::use(cairo_t* cr, Face face, double size) const {
    UseUnhintedFont(cr, faces_[static_cast<size_t>(face)], size);
}

bool copyShippedFonts(const std::filesystem::path& dir, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // A failure here is not reported at once; it surfaces in the first copy below, which sets ec
    // anew.
    fs::create_directories(dir, ec);
    for (const ShippedFont& font : kShipped) {
        fs::copy_file(font.source, dir / font.name, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            error = std::string("cannot copy ") + font.source + ": " + ec.message();
            return false;
        }
        const fs::path licence = fs::path("/usr/share/doc") / font.package / "copyright";
        // Three of the fonts share one package, so its licence is written three times under the
        // same name; overwriting lets the repeats succeed.
        fs::copy_file(licence, dir / (std::string(font.package) + ".copyright"),
                      fs::copy_options::overwrite_existing, ec);
        if (ec) {
            error = "cannot copy the licence of " + std::string(font.package) + ": " + ec.message();
            return false;
        }
    }
    return true;
}

}  // namespace assetgen
