/*
 * Turns cell coordinates into points, 52 units per column and 53 per row, rows counting downward
 * from 480.
 */
#include "screen/BoardGeometry.h"

#include "state/Helpers.h"

engine::Point cellCenterInDesignUnits(float col, float row) {
    return {52.f * col + 71.f, 480.f - (53.f * row + 83.5f)};
}

engine::Point cellCenter(float col, float row) {
    const engine::Point design = cellCenterInDesignUnits(col, row);
    return fccpx2(design.x, design.y);
}
