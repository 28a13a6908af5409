#pragma once

#include "frontend/LayerStageMap.h"

// The Hard stage map (page 2): the one-level stages 51 to 59 and the final stage, with their stars.
class LayerStageH : public LayerStageMap {
public:
    static LayerStageH* node();

private:
    LayerStageH() : LayerStageMap(Mode::Hard) {}
};
