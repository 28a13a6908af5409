/*
 * Shows a picture of the view through a bendable mesh of tiles. The constructor lays out resting
 * vertices, texture coordinates and triangle indices once; afterwards only vertex positions
 * change. In a frame, capture() redirects drawing into the grid's texture, then present() closes
 * it, projects the moved vertices to view pixels and blits the mesh. present() does nothing unless
 * the capture() before it succeeded.
 */
#include "engine/render/Grid3D.h"

#include <bit>
#include <cmath>

#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Rounds up to a whole number first, so 480.5 becomes 481 and then 512, while 512 stays 512. fmax
// turns NaN into 1.
int powerOfTwoAtLeast(float v) {
    return static_cast<int>(std::bit_ceil(static_cast<unsigned>(std::ceil(std::fmax(v, 1.f)))));
}

// Distance of the eye from the view for a 60 degree vertical field: z = 0 shows at its own size.
float eyeDistance(Size view) {
    // Half the height over tan(30 degrees): a view 320 high puts the eye about 277 pixels away.
    return view.height / (2.f * std::tan(30.f * 3.14159265f / 180.f));
}

}  // namespace

Grid3D* Grid3D::create(int columns, int rows, Size viewSize) {
    auto* grid = new Grid3D(columns, rows, viewSize);
    if (!grid->valid()) {
        delete grid;
        return nullptr;
    }
    return grid;
}

bool Grid3D::valid() const {
    return target_ && target_->valid();
}

Grid3D::Grid3D(int columns, int rows, Size viewSize) : columns_(columns), rows_(rows), viewSize_(viewSize) {
    // The negated comparisons refuse a NaN size too.
    if (columns <= 0 || rows <= 0 || !(viewSize.width >= 1.f) || !(viewSize.height >= 1.f)) {
        columns_ = rows_ = 0;
        return;
    }
    target_ =
        std::make_unique<RenderTarget>(powerOfTwoAtLeast(viewSize.width), powerOfTwoAtLeast(viewSize.height));
    if (!target_->valid()) {
        return;
    }
    const auto count = static_cast<size_t>((columns + 1) * (rows + 1));
    original_.resize(count);
    projected_.resize(count);
    backSide_.resize(count);
    const float texW = static_cast<float>(target_->width());
    const float texH = static_cast<float>(target_->height());
    for (int j = 0; j <= rows; ++j) {
        for (int i = 0; i <= columns; ++i) {
            const float x = viewSize.width * static_cast<float>(i) / static_cast<float>(columns);
            const float y = viewSize.height * static_cast<float>(j) / static_cast<float>(rows);
            const auto n = static_cast<size_t>(index(i, j));
            original_[n] = {x, y, 0.f};
            // With a 480 x 320 view in a 512 x 512 texture, u ends at 480 / 512 = 0.9375 and v
            // falls from 1 at the bottom to 192 / 512 = 0.375 at the top, which leaves out the
            // unused margin.
            projected_[n].u = x / texW;
            projected_[n].v = (texH - y) / texH;  // the capture puts view y = 0 on the texture's bottom row
            // The back picture covers the view, whatever its own size.
            backSide_[n].u = x / viewSize.width;
            backSide_[n].v = 1.f - y / viewSize.height;
        }
    }
    current_ = original_;
    triangles_.reserve(static_cast<size_t>(columns * rows * 6));
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            // Counter-clockwise in view space (y up): the front of an unmoved tile faces the viewer.
            const int a = index(i, j), b = index(i + 1, j), c = index(i, j + 1), d = index(i + 1, j + 1);
            // Both triangles share the diagonal a-d. With 2 columns, tile (0, 0) adds 0, 1, 4 and
            // 0, 4, 3.
            triangles_.insert(triangles_.end(), {a, b, d, a, d, c});
        }
    }
    front_.reserve(triangles_.size());
    back_.reserve(triangles_.size());
}

Grid3D::~Grid3D() = default;

Texture* Grid3D::texture() const {
    return target_->texture();
}

Vertex3 Grid3D::vertex(int i, int j) const {
    // Without this check, an i past the last column would land on the next row's first vertex.
    if (i < 0 || j < 0 || i > columns_ || j > rows_) {
        return {};
    }
    return current_[static_cast<size_t>(index(i, j))];
}

Vertex3 Grid3D::originalVertex(int i, int j) const {
    if (i < 0 || j < 0 || i > columns_ || j > rows_) {
        return {};
    }
    return original_[static_cast<size_t>(index(i, j))];
}

void Grid3D::setVertex(int i, int j, Vertex3 v) {
    if (i < 0 || j < 0 || i > columns_ || j > rows_) {
        return;
    }
    current_[static_cast<size_t>(index(i, j))] = v;
}

void Grid3D::reset() {
    current_ = original_;
}

Point Grid3D::project(Vertex3 v) const {
    const float eye = eyeDistance(viewSize_);
    // A vertex at or behind the eye would flip through infinity; hold it just in front.
    const float depth = std::fmax(eye - v.z, eye * 0.01f);
    // In a view 320 high, z = 138.5 halves the depth, so k is about 2 and a vertex 50 pixels from
    // the centre shows 100 away. The clamp above caps k at 100.
    const float k = eye / depth;
    const float cx = viewSize_.width * 0.5f, cy = viewSize_.height * 0.5f;
    return {cx + (v.x - cx) * k, cy + (v.y - cy) * k};
}

void Grid3D::projectAll() {
    for (size_t n = 0; n < current_.size(); ++n) {
        projected_[n].position = project(current_[n]);
    }
}

Renderer* Grid3D::capture(Renderer& frame) {
    if (capturing_) {
        return nullptr;
    }
    frame.flush();
    Renderer* r = target_->begin({0, 0, 0, 0});
    // A failed begin() leaves this false, so the matching present() draws no mesh.
    capturing_ = r != nullptr;
    return r;
}

void Grid3D::present(Renderer& frame) {
    if (!capturing_) {
        return;
    }
    capturing_ = false;
    // Must come before blit(): it submits the captured draws and puts the previous target back,
    // where the mesh belongs.
    target_->end();
    projectAll();
    blit(frame);
}

void Grid3D::blit(Renderer& renderer) {
    renderer.drawTriangles(texture(), kBlendAlpha, projected_.data(), static_cast<int>(projected_.size()),
                           triangles_.data(), static_cast<int>(triangles_.size()));
}

void Grid3D::blitTwoSided(Renderer& renderer, const Texture* back) {
    front_.clear();
    back_.clear();
    for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        const Point a = projected_[static_cast<size_t>(triangles_[t])].position;
        const Point b = projected_[static_cast<size_t>(triangles_[t + 1])].position;
        const Point c = projected_[static_cast<size_t>(triangles_[t + 2])].position;
        // Twice the signed area, positive for counter-clockwise corners with y up. An unmoved 10 x
        // 10 tile gives 10 * 10 - 10 * 0 = 100 for its first triangle; mirrored by a turn it gives
        // -100 and goes to the back list.
        const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        auto& list = area >= 0.f ? front_ : back_;
        list.insert(list.end(), {triangles_[t], triangles_[t + 1], triangles_[t + 2]});
    }
    const int count = static_cast<int>(projected_.size());
    renderer.drawTriangles(texture(), kBlendAlpha, projected_.data(), count, front_.data(),
                           static_cast<int>(front_.size()));
    // Without a back picture the back is plain opaque white (an untextured draw of white vertices).
    for (size_t n = 0; n < projected_.size(); ++n) {
        backSide_[n].position = projected_[n].position;
    }
    // One / Zero replaces the pixels below instead of blending with them. An empty list draws
    // nothing, as drawTriangles() returns early below three indices.
    renderer.drawTriangles(back, back ? kBlendAlpha : BlendFunc{BlendFactor::One, BlendFactor::Zero},
                           backSide_.data(), count, back_.data(), static_cast<int>(back_.size()));
}

}  // namespace engine
