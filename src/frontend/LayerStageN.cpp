/*
 * Creates the Normal map, releasing it and returning null when init fails.
 */
#include "frontend/LayerStageN.h"

LayerStageN* LayerStageN::node() {
    auto* page = new LayerStageN();
    if (!page->init()) {
        page->release();
        return nullptr;
    }
    return page;
}
