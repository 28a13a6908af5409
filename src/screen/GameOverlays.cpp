/*
 * Holds the single overlay registry, created on first use, and the bar pointer.
 */
#include "screen/GameOverlays.h"

InGameBar* g_InGameBar = nullptr;

GameOverlays& GameOverlays::shared() {
    static GameOverlays overlays;
    return overlays;
}
