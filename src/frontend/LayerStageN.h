#pragma once

#include "frontend/LayerStageMap.h"

// The Normal stage map (page 1): the ten stages of levels 1 to 50.
class LayerStageN : public LayerStageMap {
public:
    static LayerStageN* node();

private:
    LayerStageN() : LayerStageMap(Mode::Normal) {}
};
