/*
 * Follows one finger at a time and turns it into the selection and activation of menu items. A
 * claimed touch sets tracking_, moves shift the selection, and lifting or cancelling ends both.
 * Selection changes go through unselected() on the old item before selected() on the new one.
 */
#include "engine/scene/Menu.h"

#include "engine/scene/MenuItem.h"
#include "engine/scene/Touch.h"

namespace engine {

Menu::Menu() {
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kDefaultTouchPriority);
    setSwallowsTouches(true);
    // Comes last: until touches are on, the setters above only store their values.
    setTouchEnabled(true);
}

Menu* Menu::createWithItems(std::initializer_list<MenuItem*> items) {
    auto* menu = new Menu();
    for (MenuItem* item : items) {
        menu->addChild(item);
    }
    return menu;
}

MenuItem* Menu::itemForTouch(const Touch& touch) const {
    return itemAt(touch.getLocation());
}

MenuItem* Menu::itemAt(Point world) const {
    for (Node* child : getChildren()) {
        auto* item = dynamic_cast<MenuItem*>(child);
        if (!item || !item->isVisible() || !item->isEnabled()) {
            continue;
        }
        const Size s = item->getContentSize();
        if (Rect{0.f, 0.f, s.width, s.height}.contains(item->convertToNodeSpace(world))) {
            return item;
        }
    }
    return nullptr;
}

void Menu::select(MenuItem* item) {
    // Moves within one item end here, so it is not told again that it is selected.
    if (item == selectedItem_) {
        return;
    }
    if (selectedItem_) {
        selectedItem_->unselected();
    }
    selectedItem_ = item;
    if (item) {
        item->selected();
    }
}

bool Menu::onTouchBegan(Touch* touch) {
    if (tracking_) {
        return false;  // one finger at a time
    }
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    MenuItem* item = itemForTouch(*touch);
    if (!item) {
        return false;
    }
    tracking_ = true;
    select(item);
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (tracking_) {
        // Between items this selects null but tracking goes on, so sliding back onto an item
        // selects it again.
        select(itemForTouch(*touch));
    }
}

void Menu::onTouchEnded(Touch* touch) {
    if (!tracking_) {
        return;
    }
    // The finger may lift at a point that no move reported, so the item is looked up once more.
    select(itemForTouch(*touch));
    tracking_ = false;
    MenuItem* item = selectedItem_;
    if (!item) {
        return;
    }
    // The answer may remove the menu: everything of this menu is settled before it runs.
    RefPtr<Menu> keep(this);
    RefPtr<MenuItem> keepItem(item);
    // Cleared before activate(), so that an answer that removes the item does not make removeChild
    // unselect it a second time.
    selectedItem_ = nullptr;
    item->unselected();
    item->activate();
}

void Menu::stopTracking() {
    if (tracking_) {
        select(nullptr);
        tracking_ = false;
    }
}

void Menu::onTouchCancelled(Touch*) {
    stopTracking();
}

void Menu::onExit() {
    // A finger may still be down when the menu leaves the stage. If tracking_ stayed set,
    // onTouchBegan would refuse new touches after the menu returned.
    stopTracking();
    Layer::onExit();
}

void Menu::removeChild(Node* child, bool cleanup) {
    // Only the selection is dropped; tracking_ stays as it is, so the same finger can still move
    // on to another item.
    if (child && child == selectedItem_) {
        selectedItem_->unselected();
        selectedItem_ = nullptr;
    }
    Layer::removeChild(child, cleanup);
}

}  // namespace engine
