#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Grid3D.h"
#include "engine/scene/Action.h"

namespace engine {

class GridNode;

// An interval action that deforms the vertex grid of the GridNode it runs on. On start it attaches
// a grid of its size to the node (or takes over the node's grid when that one has the same size
// and kind); the grid stays attached after the action ends, showing its last shape, until someone
// detaches it with GridNode::setGrid(nullptr). On any other kind of node the action does nothing.
class Grid3DAction : public ActionInterval {
public:
    void startWithTarget(Node* target) override;

    int gridColumns() const { return columns_; }
    int gridRows() const { return rows_; }
    Grid3D* getGrid() const { return grid_.get(); }

    // The grid's vertices (i in 0..columns, j in 0..rows): current, at rest, and written.
    Vertex3 vertex(int i, int j) const;
    Vertex3 originalVertex(int i, int j) const;
    void setVertex(int i, int j, Vertex3 v);

protected:
    Grid3DAction(float duration, int columns, int rows);
    // Makes the grid this action deforms; subclasses that draw differently return their own kind.
    virtual Grid3D* createGrid(int columns, int rows, Size viewSize);
    // Whether an existing grid can be taken over; by default any grid of the right size.
    virtual bool canReuse(const Grid3D& grid) const;

private:
    int columns_;
    int rows_;
    RefPtr<Grid3D> grid_;
};

// Waves that run through the picture towards the viewer: z = sin(2 pi waves t + (x + y) / 100)
// times amplitude, which shrinks to nothing by the end of the action so the picture comes to rest.
class Waves3D : public Grid3DAction {
public:
    static Waves3D* create(float duration, int columns, int rows, int waves, float amplitude);
    void update(float t) override;

private:
    Waves3D(float duration, int columns, int rows, int waves, float amplitude);
    int waves_;
    float amplitude_;
};

// The view size grids cover: the logical size of the graphics device, or its output size.
Size gridViewSize();

}  // namespace engine
