#pragma once

#include <vector>

#include "FrameCatalog.h"
#include "StringTables.h"

namespace assetgen {

// The frames that are words: the page titles, the HUD's difficulty badges and the stage banners.

// The English ones, which the main sheets hold.
void addWordFrames(std::vector<FrameDef>& out);

// The frames of the word sheets, which the game loads beside the main ones: the main menu's title,
// and a copy of each word frame for every table that names its own frame under the English frame's
// name (for example "stage_txt.png||stage_txt_ja.png"), lettered with the table's word for it.
std::vector<FrameDef> wordSheetFrames(const std::vector<StringTable>& tables);

}  // namespace assetgen
