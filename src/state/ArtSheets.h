#pragma once

// The pictures that come in two texture qualities: the high-resolution set for a view at scale 1.5,
// the low-resolution one at scale 1.0.
struct ArtSheets {
    const char* stonesPlist;  // the main sprite sheet
    const char* stonesImage;
    const char* wordsPlist;  // titles, badges and banners of the other languages
    const char* pageBack;    // the back of the page the page turn shows
};

constexpr ArtSheets kHighResolutionArt{"imgAll.plist", "imgAll.png", "wordsAll.plist", "ui_page_back.png"};
constexpr ArtSheets kLowResolutionArt{"imgMin.plist", "imgMin.png", "wordsMin.plist", "m_page_back.png"};

constexpr const ArtSheets& artSheets(bool highResolution) {
    return highResolution ? kHighResolutionArt : kLowResolutionArt;
}
