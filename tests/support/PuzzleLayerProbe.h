#pragma once

#include "screen/PuzzleLayer.h"

// What the tests set on the game screen that no layer of the game may: an item popup taken as open,
// a launch mode without the run's other choices.
class PuzzleLayerProbe {
public:
    static void setItemPopupOpen(PuzzleLayer& screen, bool open) { screen.itemPanelOpen = open; }
    static void setLaunchMode(PuzzleLayer& screen, LaunchMode mode) { screen.launchMode = mode; }
};
