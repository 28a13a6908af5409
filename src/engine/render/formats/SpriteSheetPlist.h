#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

// One frame of a sprite sheet, in the sheet picture's pixels (origin top left, y down, as the
// sheet tools write them).
struct SheetFrame {
    std::string name;
    Rect frame;            // the frame's pixels in the picture; w/h are the unrotated trimmed size
    bool rotated = false;  // stored turned 90 degrees clockwise in the picture
    Point offset;          // centre of the trimmed part relative to the centre of the original
    Rect sourceColorRect;  // the trimmed part inside the original picture
    Size sourceSize;       // the untrimmed original size

    // True when the frame's pixels, turned as stored, lie inside a picture of that size.
    bool fitsIn(Size picture) const;
};

struct SpriteSheetData {
    std::vector<SheetFrame> frames;
    std::string textureFileName;  // the picture file, relative to the property list
    Size textureSize;             // 0 × 0 when the list does not say
    int format = 0;
    int skippedFrames = 0;  // frame entries left out because their values were unusable
};

// Reads a sprite-sheet property list (XML plist, frame formats 0 to 3). Returns false, with a short
// reason in `error`, when the bytes are not such a list; single frames with unusable values are
// skipped and counted, the rest of the sheet stays usable.
bool parseSpriteSheetPlist(std::string_view bytes, SpriteSheetData& out, std::string* error = nullptr);

// Parses the property-list geometry strings "{x,y}" and "{{x,y},{w,h}}" (spaces allowed). False on
// anything else, including numbers that are not finite.
bool parsePlistPoint(std::string_view text, Point& out);
bool parsePlistRect(std::string_view text, Rect& out);

}  // namespace engine
