/*
 * Reads named colours from text and answers lookups by name. load reads a whole file and passes it
 * to parse, which fills the map; operator[] then serves from that map and notes each name it
 * cannot find, so drawing can go on and the gaps can be listed afterwards.
 */
#include "Palette.h"

#include <fstream>
#include <sstream>

namespace assetgen {

Rgba Rgba::mix(const Rgba& other, double t) const {
    return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t, a + (other.a - a) * t};
}

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool parseHex(std::string_view hex, Rgba& out) {
    if (hex.size() != 6 && hex.size() != 8)
        return false;
    // Alpha starts at 1, so six digits give an opaque colour. The pair 80 becomes 128 / 255, about
    // 0.502.
    double parts[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int hi = hexDigit(hex[i]);
        const int lo = hexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        parts[i / 2] = (hi * 16 + lo) / 255.0;
    }
    out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}

}  // namespace

bool Palette::parse(std::string_view text, std::string& error) {
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::istringstream words(line);
        std::string name, hex, extra;
        // Blank and comment lines are skipped after being counted, so an error names the line as
        // an editor shows it.
        if (!(words >> name) || name[0] == '#')
            continue;
        Rgba colour;
        if (!(words >> hex) || (words >> extra) || !parseHex(hex, colour)) {
            error = "palette line " + std::to_string(number) + ": expected \"name rrggbb[aa]\"";
            return false;
        }
        // A repeated name takes its last colour. Entries read before a bad line stay in the map.
        colours_[name] = colour;
    }
    return true;
}

bool Palette::load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string();
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), error);
}

Rgba Palette::operator[](const std::string& name) const {
    const auto it = colours_.find(name);
    if (it != colours_.end())
        return it->second;
    missing_.insert(name);
    return {1, 0, 1, 1};
}

}  // namespace assetgen
