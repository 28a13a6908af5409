#pragma once

namespace engine {
class Scene;
}

// The engine showcase the executable runs until the game's front end exists: sprites of the sprite
// sheet in a batch, TrueType and bitmap-font labels, a menu of sprite buttons and running actions.
// It uses whatever sheet frames and fonts it finds in the assets and draws plain shapes otherwise.
// `scale` is the view's scale (1.5 for the 480 × 720 view, 1.0 for 320 × 480).
engine::Scene* createShowcaseScene(float scale);
