#pragma once

#include "frontend/LayerStageMap.h"

// The Easy stage map (page 5): Easy's own ten stages.
class LayerStageEasy : public LayerStageMap {
public:
    static LayerStageEasy* node();

private:
    LayerStageEasy() : LayerStageMap(Mode::Easy) {}
};
