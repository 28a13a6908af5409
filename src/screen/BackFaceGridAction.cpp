/*
 * Supplies BackFaceGrid objects to the grid action and turns down other kinds for reuse, which is
 * what lets backFaceGrid() cast without a check.
 */
#include "screen/BackFaceGridAction.h"

#include "screen/BackFaceGrid.h"

BackFaceGridAction::BackFaceGridAction(float duration, int columns, int rows)
    : engine::Grid3DAction(duration, columns, rows) {}

BackFaceGrid* BackFaceGridAction::backFaceGrid() const {
    return static_cast<BackFaceGrid*>(getGrid());  // every grid this action holds is one
}

engine::Grid3D* BackFaceGridAction::createGrid(int columns, int rows, engine::Size viewSize) {
    return BackFaceGrid::create(columns, rows, viewSize);
}

// The type is tested first; the base class then applies its own conditions.
bool BackFaceGridAction::canReuse(const engine::Grid3D& grid) const {
    return dynamic_cast<const BackFaceGrid*>(&grid) != nullptr && engine::Grid3DAction::canReuse(grid);
}
