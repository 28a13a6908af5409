/*
 * Plugs three maker lambdas into the shared GameOverlays table, so that code holding the table can
 * create the overlays without naming their classes.
 */
#include "overlays/GameOverlaysRegistration.h"

#include "overlays/GameResultLayer.h"
#include "overlays/LayerItemUse.h"
#include "overlays/MenuLayerOnGame.h"
#include "screen/GameOverlays.h"

void registerGameOverlays() {
    GameOverlays& overlays = GameOverlays::shared();
    overlays.makeInGameBar = []() -> InGameBar* { return MenuLayerOnGame::node(); };
    // The third number arrives as effectCount and becomes the popup's place, which decides where
    // its icon flies.
    overlays.makeItemUse = [](int slot, int itemId, int effectCount) -> engine::Node* {
        return LayerItemUse::node(slot, itemId, effectCount);
    };
    overlays.makeResultPanel = [](int kind, int chances) -> engine::Node* {
        return GameResultLayer::node(kind, chances);
    };
}
