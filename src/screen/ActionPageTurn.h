#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "screen/BackFaceGridAction.h"

// The old page of the board peels away like a book page: held along its right edge, its left part
// curls over to the right, the lower corner first, showing the back-face picture on its reverse.
class ActionPageTurn : public BackFaceGridAction {
public:
    // Null when the grid size is empty or the duration is not a time.
    static ActionPageTurn* actionWithSize(int columns, int rows, float duration);

    engine::Texture* backTexture() const { return back_.get(); }
    void setBackTexture(engine::Texture* texture) { back_.reset(texture); }

    void startWithTarget(engine::Node* target) override;
    // Bends every vertex of the grid for the time fraction t (0 flat, 1 turned).
    void update(float t) override;

private:
    using BackFaceGridAction::BackFaceGridAction;

    engine::RefPtr<engine::Texture> back_;
};
