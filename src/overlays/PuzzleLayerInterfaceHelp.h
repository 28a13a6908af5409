#pragma once

#include <string>

#include "engine/scene/Layer.h"

namespace engine {
class MenuItem;
}

// A full-screen page that explains the game screen's interface; a touch anywhere closes it.
class PuzzleLayerInterfaceHelp : public engine::Layer {
public:
    static PuzzleLayerInterfaceHelp* node(int page);
    bool initWithNum(int page);

    void runSprite();
    // Adds the picture file, scaled from 512 x 512 to the screen; a missing picture adds nothing.
    void spriteAdd(const std::string& pictureFile, engine::Point position);
    void play(engine::MenuItem* item);

    int page() const { return page_; }

private:
    PuzzleLayerInterfaceHelp() = default;

    int page_ = 1;
};
