#include "engine/scene/MenuFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SyntheticTap.h"

namespace engine {

namespace {

bool shownWithAncestors(const Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

void collectMenus(Node* node, std::vector<Menu*>& out) {
    if (!node->isVisible()) {
        return;
    }
    if (auto* menu = dynamic_cast<Menu*>(node); menu && menu->isTouchEnabled() && menu->isRunning()) {
        out.push_back(menu);
    }
    for (Node* child : node->getChildren()) {
        collectMenus(child, out);
    }
}

}  // namespace

std::vector<MenuItem*> MenuFocus::candidates() {
    std::vector<MenuItem*> items;
    Scene* scene = Director::shared().getRunningScene();
    if (!scene) {
        return items;
    }
    std::vector<Menu*> menus;
    collectMenus(scene, menus);
    if (menus.empty()) {
        return items;
    }
    const int front = std::min_element(menus.begin(), menus.end(),
                                       [](const Menu* a, const Menu* b) {
                                           return a->getTouchPriority() < b->getTouchPriority();
                                       })[0]
                          ->getTouchPriority();
    for (Menu* menu : menus) {
        if (menu->getTouchPriority() != front || !shownWithAncestors(menu)) {
            continue;
        }
        for (Node* child : menu->getChildren()) {
            auto* item = dynamic_cast<MenuItem*>(child);
            if (item && item->isVisible() && item->isEnabled()) {
                items.push_back(item);
            }
        }
    }
    return items;
}

MenuItem* MenuFocus::focused() const {
    const std::vector<MenuItem*> items = candidates();
    return std::find(items.begin(), items.end(), focus_) != items.end() ? focus_ : nullptr;
}

void MenuFocus::focus(MenuItem* item) {
    if (MenuItem* old = focused(); old && old != item) {
        old->unselected();
    }
    focus_ = item;
    if (item) {
        item->selected();
    }
}

bool MenuFocus::keyPressed(Key key) {
    const std::vector<MenuItem*> items = candidates();
    if (items.empty()) {
        focus_ = nullptr;
        return false;
    }
    MenuItem* current = focused();
    int dx = 0, dy = 0;
    if (key == Key::Select) {
        if (!current) {
            focus(items.front());
            return true;
        }
        // The menu selects and unselects the item itself as the tap goes down and up.
        current->unselected();
        tapAt(centreInWorld(*current));
        if (MenuItem* still = focused()) {
            still->selected();
        }
        return true;
    }
    if (!keyDirection(key, dx, dy)) {
        return false;
    }
    if (!current) {
        focus(items.front());
        return true;
    }
    // The nearest button lying in the key's direction (within 45 degrees of it), with a sideways
    // offset counting double, so that a button straight ahead wins over a closer one off to the
    // side. Rows go down, y goes up.
    const Point from = centreInWorld(*current);
    const float len = std::hypot(static_cast<float>(dx), static_cast<float>(dy));
    const float ux = static_cast<float>(dx) / len, uy = static_cast<float>(-dy) / len;
    MenuItem* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (MenuItem* item : items) {
        const Point to = centreInWorld(*item);
        const float vx = to.x - from.x, vy = to.y - from.y;
        const float ahead = vx * ux + vy * uy;
        const float aside = std::fabs(vx * uy - vy * ux);
        if (item == current || ahead < 1.f || aside > ahead) {
            continue;
        }
        const float score = ahead + 2.f * aside;
        if (score < bestScore) {
            bestScore = score;
            best = item;
        }
    }
    if (best) {
        focus(best);
    }
    return true;
}

void MenuFocus::pointerUsed() {
    if (MenuItem* current = focused()) {
        current->unselected();
    }
    focus_ = nullptr;
}

}  // namespace engine
