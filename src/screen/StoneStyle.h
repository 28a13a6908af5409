#pragma once

namespace engine {
class Node;
}

// The resting picture of a rune stone of colour 0..4: the painted stone, or with the player's
// high-contrast option the stone of its own brightness and outlined rune.
const char* restingStoneFrame(int colour);

// After the option has changed: every sprite under root that shows a resting stone in the other
// style shows it in the chosen one at once, so an open stage need not wait for its next move.
void restyleRestingStones(engine::Node* root);
