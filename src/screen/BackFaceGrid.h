#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Grid3D.h"
#include "engine/render/Texture.h"

// A vertex grid whose triangles show the captured picture on their front and another picture on
// their back, as a turning page shows its reverse side. Without a back picture the back is plain
// opaque white.
class BackFaceGrid : public engine::Grid3D {
public:
    // Null when the size is empty or the grid's texture cannot be made.
    static BackFaceGrid* create(int columns, int rows, engine::Size viewSize);

    engine::Texture* backTexture() const { return back_.get(); }
    void setBackTexture(engine::Texture* texture) { back_.reset(texture); }

protected:
    void blit(engine::Renderer& renderer) override;

private:
    using engine::Grid3D::Grid3D;

    // Held for as long as the grid may draw it: the grid can outlive the action that set it.
    engine::RefPtr<engine::Texture> back_;
};
