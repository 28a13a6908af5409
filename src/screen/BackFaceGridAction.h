#pragma once

#include "engine/scene/GridAction.h"

class BackFaceGrid;

// A grid action whose grid draws the back of every triangle with a picture of its own
// (a BackFaceGrid). It reads and writes the grid's vertices like any grid action.
class BackFaceGridAction : public engine::Grid3DAction {
public:
    // The grid this action deforms, once it has started on a node that can carry one.
    BackFaceGrid* backFaceGrid() const;

protected:
    BackFaceGridAction(float duration, int columns, int rows);
    engine::Grid3D* createGrid(int columns, int rows, engine::Size viewSize) override;
    bool canReuse(const engine::Grid3D& grid) const override;
};
