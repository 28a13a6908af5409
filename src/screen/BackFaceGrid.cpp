/*
 * Creates the two-faced grid, deleting one that turns out invalid, and draws it with its back
 * picture.
 */
#include "screen/BackFaceGrid.h"

BackFaceGrid* BackFaceGrid::create(int columns, int rows, engine::Size viewSize) {
    auto* grid = new BackFaceGrid(columns, rows, viewSize);
    if (!grid->valid()) {
        delete grid;
        return nullptr;
    }
    return grid;
}

void BackFaceGrid::blit(engine::Renderer& renderer) {
    blitTwoSided(renderer, back_.get());
}
