#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Grid3D;

// A node that can carry a vertex grid. While an active grid is attached, the node and its subtree
// are drawn into the grid's texture each frame and shown through the grid's mesh; without one it
// draws as any node. Grid actions attach their grid to the GridNode they run on.
class GridNode : public Node {
public:
    static GridNode* create();
    ~GridNode() override;

    Grid3D* getGrid() const;
    // Attaches the grid (retained); null detaches it and the node draws plainly again.
    void setGrid(Grid3D* grid);

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

protected:
    GridNode();

private:
    RefPtr<Grid3D> grid_;
};

}  // namespace engine
