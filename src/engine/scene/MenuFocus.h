#pragma once

#include <vector>

#include "engine/scene/KeyDispatcher.h"

namespace engine {

class MenuItem;
class Node;

// The keyboard's and gamepad's way through the menus: the direction keys move a focus between the
// buttons that can be pressed (visible, enabled items of the running scene's visible, touch-enabled
// menus; of those, only the menus asked first for touches, so the buttons under a popup are left
// out), and select presses the focused one by a tap on its middle. The focused button shows as
// selected. A finger or the mouse going down drops the focus. Meant as the key dispatcher's
// fallback, so any receiver that uses the keys itself (a game board) comes first.
class MenuFocus : public KeyDelegate {
public:
    bool keyPressed(Key key) override;
    void pointerUsed() override;

    // The buttons the focus may go to now, in drawing order.
    static std::vector<MenuItem*> candidates();
    MenuItem* focused() const;

private:
    void focus(MenuItem* item);

    MenuItem* focus_ = nullptr;  // compared with live candidates only, never followed unchecked
};

}  // namespace engine
