/*
 * Creates the Easy map, releasing it and returning null when init fails.
 */
#include "frontend/LayerStageEasy.h"

LayerStageEasy* LayerStageEasy::node() {
    auto* page = new LayerStageEasy();
    if (!page->init()) {
        page->release();
        return nullptr;
    }
    return page;
}
