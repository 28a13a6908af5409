/*
 * Switches pages through the parent multiplexer; a null page does nothing.
 */
#include "frontend/MenuPages.h"

#include "engine/scene/LayerMultiplex.h"

void showMenuPage(engine::Node* page, int number) {
    if (auto* pages = dynamic_cast<engine::LayerMultiplex*>(page ? page->getParent() : nullptr)) {
        pages->switchTo(number);
    }
}
