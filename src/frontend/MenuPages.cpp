/*
 * Moves between menu pages through the multiplexer that is the page's parent, and plays the slide
 * that comes before such a move.
 */
#include "frontend/MenuPages.h"

#include "engine/scene/Actions.h"
#include "engine/scene/LayerMultiplex.h"
#include "menukit/MenuLayerBase.h"

void showMenuPage(engine::Node* page, int number) {
    // A null page fails the cast as well and switches nothing.
    if (auto* pages = dynamic_cast<engine::LayerMultiplex*>(page ? page->getParent() : nullptr)) {
        pages->switchTo(number);
    }
}

void slidePageAway(MenuLayerBase* page, int dx, std::function<void()> then) {
    page->actionCenter(dx, true);
    page->runAction(engine::Sequence::create(engine::DelayTime::create(kPageLeaveDelay),
                                             engine::CallFunc::create(std::move(then))));
}
