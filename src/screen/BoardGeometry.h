#pragma once

#include "engine/core/Geometry.h"

// The centre of board cell (col, row) in design units, as the page (drawn at the screen scale) places
// its ink marks. Fractional and out-of-board cells are allowed: a stone on its way, a falling stone
// above the top row.
engine::Point cellCenterInDesignUnits(float col, float row);
// The same centre in view pixels (design units times the screen scale), where the stones stand.
engine::Point cellCenter(float col, float row);
