/*
 * Shows one of several layers by swapping a child, while holding a counted reference to each from
 * addLayer until the destructor.
 */
#include "engine/scene/LayerMultiplex.h"

namespace engine {

LayerMultiplex* LayerMultiplex::createWithLayers(std::initializer_list<Layer*> layers) {
    auto* m = new LayerMultiplex();
    for (Layer* l : layers) {
        m->addLayer(l);
    }
    return m;
}

LayerMultiplex::~LayerMultiplex() {
    for (Layer* l : layers_) {
        l->release();
    }
}

void LayerMultiplex::addLayer(Layer* layer) {
    if (!layer) {
        return;
    }
    layer->retain();
    layers_.push_back(layer);
    if (enabled_ < 0) {
        enabled_ = 0;
        addChild(layer);
    }
}

Layer* LayerMultiplex::getLayer(int index) const {
    return index >= 0 && index < getLayerCount() ? layers_[static_cast<std::size_t>(index)] : nullptr;
}

void LayerMultiplex::switchTo(int index) {
    Layer* next = getLayer(index);
    if (!next) {
        return;
    }
    // Choosing the index already shown also removes the layer with clean-up and adds it again; the
    // reference in layers_ keeps it alive in between.
    if (Layer* shown = getLayer(enabled_)) {
        removeChild(shown, true);
    }
    enabled_ = index;
    addChild(next);
}

}  // namespace engine
