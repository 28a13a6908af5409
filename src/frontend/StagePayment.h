#pragma once

// The gold the level preparation took for a loadout whose stage has not begun yet. Between the
// payment and the game scene's entrance (the next frame) the application may go to the background
// or be quit; what it stores then must not show the gold spent on a stage the player never got.

// Remembers a payment made just now for the stage about to start.
void holdStagePayment(int gold);
// The gold paid for a stage that has not begun, or 0 once the game scene has entered the stage.
int heldStagePayment();
// Stores the progress (KGlobalData::Save) with a held payment given back, so that a process that
// ends before the stage begins leaves the player the gold.
void saveProgress();
