#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace assetgen {

// A colour with straight (not premultiplied) components in 0..1.
struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;

    Rgba withAlpha(double alpha) const { return {r, g, b, alpha}; }
    // Mixes towards `other` by t (0 keeps this colour, 1 gives `other`).
    Rgba mix(const Rgba& other, double t) const;
    Rgba lighter(double t) const { return mix({1, 1, 1, a}, t); }
    Rgba darker(double t) const { return mix({0, 0, 0, a}, t); }
};

// The named colours of assets/art/palette.txt.
class Palette {
public:
    // Parses "name rrggbb[aa]" lines; '#' starts a comment line. False with a message on a bad line.
    bool parse(std::string_view text, std::string& error);
    bool load(const std::filesystem::path& file, std::string& error);

    // The colour of `name`; an unknown name gives magenta and is remembered in missing().
    Rgba operator[](const std::string& name) const;
    const std::set<std::string>& missing() const { return missing_; }

private:
    std::map<std::string, Rgba, std::less<>> colours_;
    mutable std::set<std::string> missing_;
};

}  // namespace assetgen
