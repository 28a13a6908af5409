#pragma once

#include "engine/core/Geometry.h"

// The centre of board cell (col, row) in view pixels (design units times the screen scale). Fractional
// and out-of-board cells are allowed: a stone on its way, a falling stone above the top row.
engine::Point cellCenter(float col, float row);
