#pragma once

#include "menukit/MenuLayerBase.h"

namespace engine {
class TextLabel;
}

// The short popup that presents an item the game body accepted: its picture and name grow in, the
// picture bursts in place or flies to the mark of the next timed effect, and 1.4 s after it appeared
// the game screen applies the item.
class LayerItemUse : public MenuLayerBase {
public:
    // place: the number of timed item effects already active.
    static LayerItemUse* node(int slot, int itemId, int place);
    bool init(int slot, int itemId, int place);

    void throwItem(engine::Node* node);
    void shrink(engine::Node* node);
    void endLayer(engine::Node* node);

    int imageNumber() const { return imageNumber_; }
    engine::Sprite* icon() const { return icon_; }
    engine::TextLabel* text() const { return text_; }

private:
    LayerItemUse() = default;

    int slot_ = 0;
    int place_ = 0;
    int imageNumber_ = -1;
    engine::Sprite* icon_ = nullptr;
    engine::Sprite* strip_ = nullptr;
    engine::TextLabel* text_ = nullptr;
};
