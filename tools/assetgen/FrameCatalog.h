#pragma once

#include <string>
#include <vector>

#include "Style.h"

namespace assetgen {

// One sprite-sheet frame: drawn once per sheet at (size x sheet scale) pixels.
struct FrameDef {
    std::string name;
    double w = 0, h = 0;  // design units
    DrawFn draw;
    bool glow = false;          // drawn additively: stored as colour x alpha (see storeColourTimesAlpha)
    bool designPixels = false;  // the game scales this sprite by the screen scale itself, so both
                                // sheets hold it at its design size in pixels
};

// The colour order of the stones and the names that go with it.
struct StoneColour {
    const char* rune;     // frame name stem: "daguz"
    const char* palette;  // palette entry
    const char* letter;   // fragment and glow border stem: "y"
    const char* word;     // spirit and grey copy stem: "yellow"
    const char* ice;      // its ice picture
};
const StoneColour& stoneColour(int index);  // 0..4

// A frame name from a printf pattern with one number: numbered("hint_point_%02d.png", 3).
std::string numbered(const char* pattern, int n);

// Every frame of both sheets, grouped by where the game uses them.
std::vector<FrameDef> allFrames();

void addStoneFrames(std::vector<FrameDef>& out);
void addHudFrames(std::vector<FrameDef>& out);
void addMenuFrames(std::vector<FrameDef>& out);
void addItemFrames(std::vector<FrameDef>& out);

}  // namespace assetgen
