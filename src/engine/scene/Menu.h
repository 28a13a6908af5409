#pragma once

#include <initializer_list>

#include "engine/scene/Layer.h"

namespace engine {

class MenuItem;

// A layer of menu items that takes single touches: on the stage it registers as a targeted
// receiver with its touch priority (kDefaultTouchPriority unless changed; lower is asked first)
// and swallows the touches it claims. A touch is claimed when it goes down on a visible, enabled
// item (the first in drawing order whose rectangle holds it) while the menu and all its ancestors
// are visible. The item under the finger is selected while the finger moves; lifting the finger
// on an item activates that item, lifting it elsewhere or a cancel activates nothing.
//
// The menu is as large as the window and sits at (0, 0): item positions are in its parent's
// space unless the menu is moved.
class Menu : public Layer {
public:
    static constexpr int kDefaultTouchPriority = -128;

    template <class... Items>
    static Menu* create(Items*... items) {
        return createWithItems({static_cast<MenuItem*>(items)...});
    }
    static Menu* createWithItems(std::initializer_list<MenuItem*> items);  // null entries skipped

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onExit() override;
    void removeChild(Node* child, bool cleanup = true) override;

    // The item a touch at this point would hit, or null.
    MenuItem* itemForTouch(const Touch& touch) const;
    // The same for a point in engine coordinates of the view.
    MenuItem* itemAt(Point world) const;

protected:
    Menu();

private:
    void select(MenuItem* item);
    void stopTracking();  // lets go of the finger being followed, activating nothing

    MenuItem* selectedItem_ = nullptr;
    bool tracking_ = false;
};

}  // namespace engine
