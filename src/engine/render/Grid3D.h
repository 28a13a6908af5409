#pragma once

#include <memory>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

namespace engine {

class RenderTarget;
class Texture;

// A point of the grid's mesh: view pixels, z towards the viewer.
struct Vertex3 {
    float x = 0.f, y = 0.f, z = 0.f;
    constexpr bool operator==(const Vertex3&) const = default;
};

// A deformable mesh of (columns + 1) x (rows + 1) vertices over the view. Each frame the node that
// carries the grid is drawn into the grid's texture (as wide and high as the smallest powers of
// two that hold the view) and shown through the mesh, whose vertices grid actions move in 3D. The
// mesh is seen through a perspective camera in front of the middle of the view, 60 degrees of
// vertical field, at the distance where z = 0 shows at its own size.
class Grid3D : public Ref {
public:
    // Null when the size is empty or the texture cannot be made.
    static Grid3D* create(int columns, int rows, Size viewSize);
    ~Grid3D() override;

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    Size viewSize() const { return viewSize_; }
    Texture* texture() const;

    // i in 0..columns, j in 0..rows; out-of-range indices read a zero vertex and write nothing.
    Vertex3 vertex(int i, int j) const;
    Vertex3 originalVertex(int i, int j) const;
    void setVertex(int i, int j, Vertex3 v);
    // Puts every vertex back at rest.
    void reset();

    bool isActive() const { return active_; }
    void setActive(bool active) { active_ = active; }

    // Where the camera shows a vertex, in view pixels.
    Point project(Vertex3 v) const;

    // Frame hooks of the node that carries the grid: capture() flushes the frame's pending batch
    // and returns the renderer to draw the node into (null if that cannot be done this frame);
    // present() closes the capture and draws the mesh on the frame's renderer.
    Renderer* capture(Renderer& frame);
    void present(Renderer& frame);

protected:
    // Subclasses are made the same way as create() does: construct, then check valid().
    Grid3D(int columns, int rows, Size viewSize);
    bool valid() const;

    // Draws the mesh with the captured picture on both sides of every triangle.
    virtual void blit(Renderer& renderer);
    // Draws the triangles that face the viewer with the captured picture, then those that face
    // away with `back` (plain opaque white when null), over them.
    void blitTwoSided(Renderer& renderer, const Texture* back);

private:
    int index(int i, int j) const { return j * (columns_ + 1) + i; }
    void projectAll();

    int columns_;
    int rows_;
    Size viewSize_;
    std::unique_ptr<RenderTarget> target_;
    std::vector<Vertex3> original_;
    std::vector<Vertex3> current_;
    // Screen vertices, white; their positions are projected again for each draw.
    std::vector<Vertex> projected_;
    std::vector<Vertex> backSide_;  // the same, with the back picture's coordinates
    std::vector<int> triangles_;    // 6 indices per tile
    std::vector<int> front_;
    std::vector<int> back_;
    bool active_ = true;
    bool capturing_ = false;
};

}  // namespace engine
