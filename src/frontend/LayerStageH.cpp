/*
 * Creates the Hard map, releasing it and returning null when init fails.
 */
#include "frontend/LayerStageH.h"

LayerStageH* LayerStageH::node() {
    auto* page = new LayerStageH();
    if (!page->init()) {
        page->release();
        return nullptr;
    }
    return page;
}
