/*
 * Deforms the vertex grid carried by a GridNode over the length of an action. Starting the action
 * picks or makes the grid and shares it with the node; an update then reads rest positions and
 * writes displaced ones back. While no grid is held, reads give a zero vertex and writes are
 * dropped, so update code needs no check of its own.
 */
#include "engine/scene/GridAction.h"

#include <SDL.h>

#include <cmath>
#include <numbers>

#include "engine/render/TextureCache.h"
#include "engine/scene/GridNode.h"

namespace engine {

Size gridViewSize() {
    SDL_Renderer* device = TextureCache::shared().device();
    if (!device) {
        return {};
    }
    int w = 0, h = 0;
    SDL_RenderGetLogicalSize(device, &w, &h);
    // SDL reports 0 by 0 when no logical size has been set; the output size in pixels then stands
    // in.
    if (w <= 0 || h <= 0) {
        SDL_GetRendererOutputSize(device, &w, &h);
    }
    return {static_cast<float>(w), static_cast<float>(h)};
}

Grid3DAction::Grid3DAction(float duration, int columns, int rows)
    : ActionInterval(duration), columns_(columns), rows_(rows) {}

Grid3D* Grid3DAction::createGrid(int columns, int rows, Size viewSize) {
    return Grid3D::create(columns, rows, viewSize);
}

bool Grid3DAction::canReuse(const Grid3D& grid) const {
    return grid.columns() == columns_ && grid.rows() == rows_;
}

void Grid3DAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Dropped before the target is examined, so that a restart on another kind of node does not go
    // on deforming the earlier grid.
    grid_.reset();
    auto* node = dynamic_cast<GridNode*>(target);
    if (!node) {
        return;
    }
    Grid3D* existing = node->getGrid();
    if (existing && canReuse(*existing)) {
        // An inactive grid makes GridNode::visit draw plainly, so one that was switched off must
        // be turned on again.
        existing->setActive(true);
        grid_.reset(existing);
        return;
    }
    grid_.reset(createGrid(columns_, rows_, gridViewSize()));
    node->setGrid(grid_.get());
}

Vertex3 Grid3DAction::vertex(int i, int j) const {
    return grid_ ? grid_->vertex(i, j) : Vertex3{};
}

Vertex3 Grid3DAction::originalVertex(int i, int j) const {
    return grid_ ? grid_->originalVertex(i, j) : Vertex3{};
}

void Grid3DAction::setVertex(int i, int j, Vertex3 v) {
    if (grid_) {
        grid_->setVertex(i, j, v);
    }
}

Waves3D* Waves3D::create(float duration, int columns, int rows, int waves, float amplitude) {
    return new Waves3D(duration, columns, rows, waves, amplitude);
}

Waves3D::Waves3D(float duration, int columns, int rows, int waves, float amplitude)
    : Grid3DAction(duration, columns, rows), waves_(waves), amplitude_(amplitude) {}

void Waves3D::update(float t) {
    const float phase = 2.f * std::numbers::pi_v<float> * static_cast<float>(waves_) * t;
    const float amplitude = amplitude_ * (1.f - t);
    // Both bounds are inclusive because vertices outnumber cells by one: 4 columns have vertices 0
    // to 4.
    for (int i = 0; i <= gridColumns(); ++i) {
        for (int j = 0; j <= gridRows(); ++j) {
            // Starting from rest discards any x or y shift that an earlier action left on a
            // taken-over grid.
            Vertex3 v = originalVertex(i, j);
            v.z = std::sin(phase + (v.x + v.y) * 0.01f) * amplitude;
            setVertex(i, j, v);
        }
    }
}

}  // namespace engine
