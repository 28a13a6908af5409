#pragma once

// The two ways between the menu scene and the game scene.

// Prepares the game scene for a run (mode 1 a new stage at `level`, 3 the saved game, 4 the lesson
// `level`) and cross-fades to it in 1.0 s. False when the game scene cannot be made.
bool switchToGame(int mode, int level);

// Shows a menu page: from the game scene the menu scene replaces it without a transition; inside the
// menu scene only the page changes.
void switchToMenu(int page);
