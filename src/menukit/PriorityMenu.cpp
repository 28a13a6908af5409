/*
 * Builds menus whose touch priority is the engine default shifted by a fixed offset, and fills
 * them from a list in which null items are skipped.
 */
#include "menukit/PriorityMenu.h"

#include "engine/scene/MenuItem.h"

PriorityMenu::PriorityMenu(int priorityOffset) : priorityOffset_(priorityOffset) {
    setTouchPriority(kDefaultTouchPriority + priorityOffset);
}

PriorityMenu* PriorityMenu::menuWithItems(int priorityOffset,
                                          std::initializer_list<engine::MenuItem*> items) {
    auto* menu = new PriorityMenu(priorityOffset);
    for (engine::MenuItem* item : items) {
        if (item) {
            menu->addChild(item);
        }
    }
    return menu;
}
