#pragma once

// Fills the game screen's overlay makers (GameOverlays::shared()) with the in-game bar, the item
// popup and the result panel. Called once at start-up, before the game screen is first made; the
// exit to a menu page is the application's to set.
void registerGameOverlays();
