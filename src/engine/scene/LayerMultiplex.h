#pragma once

#include <initializer_list>
#include <vector>

#include "engine/scene/Layer.h"

namespace engine {

// Holds several layers and shows one of them, by index, as its only child. Switching removes the
// shown layer with clean-up (its actions and timers, and those of its children, are dropped) and
// adds the new one, which enters the stage if the multiplexer is on it. The multiplexer keeps a
// reference to every layer, so the hidden ones live on.
class LayerMultiplex : public Layer {
public:
    template <class... Layers>
    static LayerMultiplex* create(Layers*... layers) {
        return createWithLayers({static_cast<Layer*>(layers)...});
    }
    // Null entries are skipped. The first layer is shown.
    static LayerMultiplex* createWithLayers(std::initializer_list<Layer*> layers);
    ~LayerMultiplex() override;

    void addLayer(Layer* layer);  // appended; shown if it is the first
    // Shows the layer at the index; an index out of range changes nothing.
    void switchTo(int index);
    int getEnabledLayer() const { return enabled_; }
    int getLayerCount() const { return static_cast<int>(layers_.size()); }
    Layer* getLayer(int index) const;

private:
    LayerMultiplex() = default;

    std::vector<Layer*> layers_;  // retained
    int enabled_ = -1;
};

}  // namespace engine
