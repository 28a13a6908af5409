#pragma once

#include "screen/LaunchMode.h"

// The two ways between the menu scene and the game scene.

// Prepares the game scene for a run (a new stage at `level`, the saved game, or the lesson `level`)
// and cross-fades to it in 1.0 s. False when the game scene cannot be made.
bool switchToGame(LaunchMode mode, int level);

// Shows a menu page: from the game scene the menu scene replaces it without a transition; inside the
// menu scene only the page changes.
void switchToMenu(int page);
