#pragma once

// The gold the level preparation took for a loadout whose stage has not begun yet. Until the stage's
// start is saved (the items with the game, the payment with the progress, as one commit), every
// saved progress gives it back: a process that ends before then leaves the player the gold and no
// items, not the one without the other.

// Remembers a payment made just now for the stage about to start (0: none).
void holdStagePayment(int gold);
// The gold paid for a stage whose start is not saved yet.
int heldStagePayment();
