/*
 * Gathers the frames of five add functions into one list, and provides the stone colour table and
 * a formatter for frame names.
 */
#include "FrameCatalog.h"

#include <array>
#include <cstdio>

#include "ArtWords.h"

namespace assetgen {

namespace {

constexpr std::array<StoneColour, 5> kColours = {{
    {"daguz", "daguz", "y", "yellow", "ice_05.png"},
    {"laguz", "laguz", "b", "blue", "ice_02.png"},
    {"eiwaz", "eiwaz", "g", "green", "ice_01.png"},
    {"kenaz", "kenaz", "r", "red", "ice_03.png"},
    {"nautiz", "nautiz", "m", "magenta", "ice_04.png"},
}};

}  // namespace

const StoneColour& stoneColour(int index) {
    // at() throws for an index outside 0..4; a negative one becomes a huge size_t and throws too.
    return kColours.at(static_cast<size_t>(index));
}

std::string numbered(const char* pattern, int n) {
    char buf[64];
    // Longer results are cut to 63 characters.
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}

std::vector<FrameDef> allFrames() {
    std::vector<FrameDef> frames;
    addStoneFrames(frames);
    addHudFrames(frames);
    addMenuFrames(frames);
    addItemFrames(frames);
    addWordFrames(frames);
    return frames;
}

}  // namespace assetgen
