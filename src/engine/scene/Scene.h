#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of what the director shows: as large as the window, placed by its bottom-left corner.
class Scene : public Node {
public:
    static Scene* create() { return new Scene(); }
    Scene();

    // A scene that stands between two others (a cross-fade) runs the enter and exit hooks of both
    // itself; the director then leaves those hooks to it. See Director::replaceScene.
    virtual bool isTransition() const { return false; }
};

}  // namespace engine
