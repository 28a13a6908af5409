#include "engine/scene/GridNode.h"

#include "engine/render/Grid3D.h"

namespace engine {

GridNode* GridNode::create() {
    return new GridNode;
}

GridNode::GridNode() = default;
GridNode::~GridNode() = default;

Grid3D* GridNode::getGrid() const {
    return grid_.get();
}

void GridNode::setGrid(Grid3D* grid) {
    grid_.reset(grid);
}

void GridNode::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible() || !grid_ || !grid_->isActive()) {
        Node::visit(renderer, parentToWorld);
        return;
    }
    // Keep the grid alive through the draw even if a node below detaches it.
    RefPtr<Grid3D> grid = grid_;
    if (Renderer* picture = grid->capture(renderer)) {
        Node::visit(*picture, parentToWorld);
        grid->present(renderer);
    } else {
        Node::visit(renderer, parentToWorld);
    }
}

}  // namespace engine
