#include "engine/scene/MenuFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SyntheticTap.h"

namespace engine {

namespace {

// The touch-enabled menus under the node on the stage, in drawing order, leaving out hidden
// branches (a menu takes no touch while it or an ancestor is hidden).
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

// The running scene's menus in drawing order, and in the order the touch dispatcher asks them: by
// priority, and among equals the newest (drawn later) first.
struct SceneMenus {
    std::vector<Menu*> drawn;
    std::vector<Menu*> asked;

    SceneMenus() {
        if (Scene* scene = Director::shared().getRunningScene()) {
            collectMenus(scene, drawn);
        }
        asked = drawn;
        std::reverse(asked.begin(), asked.end());
        std::stable_sort(asked.begin(), asked.end(), [](const Menu* a, const Menu* b) {
            return a->getTouchPriority() < b->getTouchPriority();
        });
    }
    MenuItem* reached(Point p) const {
        for (const Menu* menu : asked) {
            if (MenuItem* item = menu->itemAt(p)) {
                return item;
            }
        }
        return nullptr;
    }
};

}  // namespace

MenuItem* MenuFocus::buttonAt(Point world) {
    return SceneMenus().reached(world);
}

std::vector<MenuItem*> MenuFocus::candidates() {
    std::vector<MenuItem*> items;
    // A button counts only when a tap on its middle would reach it, so the buttons under a popup
    // (which covers them with a button of its own) are left out.
    const SceneMenus menus;
    const auto reached = [&](Point p) { return menus.reached(p); };
    for (Menu* menu : menus.drawn) {
        for (Node* child : menu->getChildren()) {
            auto* item = dynamic_cast<MenuItem*>(child);
            // A button that does nothing (a popup's cover) is no place for the focus.
            if (item && item->isVisible() && item->isEnabled() && item->hasCallback() &&
                reached(centreInWorld(*item)) == item) {
                items.push_back(item);
            }
        }
    }
    return items;
}

MenuItem* MenuFocus::backButton() {
    const std::vector<MenuItem*> items = candidates();
    MenuItem* back = nullptr;
    for (MenuItem* item : items) {
        if (item->backRole() == MenuItem::BackRole::SafeAnswer) {
            return item;
        }
        if (item->backRole() == MenuItem::BackRole::Back && !back) {
            back = item;
        }
    }
    return back;
}

void MenuFocus::hoverAt(Point world) {
    const std::vector<MenuItem*> items = candidates();
    MenuItem* over = nullptr;
    for (MenuItem* item : items) {
        const Size s = item->getContentSize();
        if (Rect{0.f, 0.f, s.width, s.height}.contains(item->convertToNodeSpace(world))) {
            over = item;
        }
    }
    MenuItem* current = focusedAmong(items);
    if (over != current) {
        if (over) {
            focus(over, current);
        } else {
            dropFocus(current);
        }
    }
}

MenuItem* MenuFocus::focused() const {
    return focusedAmong(candidates());
}

MenuItem* MenuFocus::focusedAmong(const std::vector<MenuItem*>& items) const {
    return std::find(items.begin(), items.end(), focus_) != items.end() ? focus_ : nullptr;
}

void MenuFocus::focus(MenuItem* item, MenuItem* current) {
    if (current && current != item) {
        current->unselected();
    }
    dropHighlight();
    focus_ = item;
    if (!item) {
        return;
    }
    item->selected();
    // Buttons whose pressed picture is their normal one would not show the focus otherwise.
    const Size s = item->getContentSize();
    highlight_.reset(LayerColor::create(kHighlight, s.width, s.height));
    item->addChild(highlight_.get(), kZHighlight);
}

void MenuFocus::dropHighlight() {
    // Held here, so that it outlives a button that went away with it (and then has no parent).
    if (highlight_ && highlight_->getParent()) {
        highlight_->removeFromParent();
    }
    highlight_.reset();
}

bool MenuFocus::keyPressed(Key key) {
    const std::vector<MenuItem*> items = candidates();
    MenuItem* current = focusedAmong(items);
    if (!current) {
        dropHighlight();  // on a button that can no longer be pressed, or gone
    }
    if (items.empty()) {
        focus_ = nullptr;
        return false;
    }
    int dx = 0, dy = 0;
    // Without a focus any key shows it on a dialog's safe answer, else on the top button (the
    // leftmost of a row).
    const auto first = [&] {
        const auto safe = std::find_if(items.begin(), items.end(), [](MenuItem* item) {
            return item->backRole() == MenuItem::BackRole::SafeAnswer;
        });
        if (safe != items.end()) {
            return *safe;
        }
        return *std::min_element(items.begin(), items.end(), [](MenuItem* a, MenuItem* b) {
            const Point pa = centreInWorld(*a), pb = centreInWorld(*b);
            return pa.y != pb.y ? pa.y > pb.y : pa.x < pb.x;
        });
    };
    if (key == Key::Select) {
        if (!current) {
            focus(first(), current);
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
        focus(first(), current);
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
        focus(best, current);
    }
    return true;
}

void MenuFocus::pointerUsed() {
    dropFocus(focused());
}

void MenuFocus::dropFocus(MenuItem* current) {
    if (current) {
        current->unselected();
    }
    dropHighlight();
    focus_ = nullptr;
}

}  // namespace engine
