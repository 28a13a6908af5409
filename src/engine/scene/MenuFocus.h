#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/KeyDispatcher.h"
#include "engine/scene/LayerColor.h"

namespace engine {

class MenuItem;

// The keyboard's and gamepad's way through the menus: the direction keys move a focus between the
// buttons that can be pressed (visible, enabled items with an action, of the running scene's
// visible, touch-enabled menus, that a tap on their middle would reach: the buttons under a
// popup's cover are left out), and select presses the focused one by a tap on its middle. The
// first key shows the focus on a dialog's safe answer, else on the top button. The focused button shows as
// selected, under a light wash. A finger or the mouse going down drops the focus, and so does a key
// another receiver used. Meant as the key
// dispatcher's fallback, so any receiver that uses the keys itself (a game board) comes first.
class MenuFocus : public KeyDelegate {
public:
    // The focused button carries a light wash over its rectangle, as a child over its pictures.
    static constexpr int kZHighlight = 1000;
    static constexpr Color4B kHighlight{255, 255, 255, 70};

    bool keyPressed(Key key) override;
    void pointerUsed() override;
    void keyUsedElsewhere() override { pointerUsed(); }
    void pointerHovered(Point point) override { hoverAt(point); }

    // The mouse moved without a button down: the button under it takes the focus (and its wash),
    // or the focus goes when it is over none.
    void hoverAt(Point world);

    // The button of the running scene that a tap at the point would reach, or null.
    static MenuItem* buttonAt(Point world);
    // The buttons the focus may go to now, in drawing order.
    static std::vector<MenuItem*> candidates();
    // The one of them the desktop's Escape presses: a dialog's safe answer, else a back arrow; null
    // when there is none.
    static MenuItem* backButton();
    MenuItem* focused() const;

    // The wash on the focused button (null: none shown).
    const LayerColor* highlight() const { return highlight_.get(); }

private:
    // The queries below take the candidates the caller has gathered, so that one mouse motion or
    // key walks the scene's menus once.
    MenuItem* focusedAmong(const std::vector<MenuItem*>& items) const;
    // Moves the focus to item (null: none) from current, the focused button among the candidates.
    void focus(MenuItem* item, MenuItem* current);
    void dropFocus(MenuItem* current);
    void dropHighlight();

    MenuItem* focus_ = nullptr;  // compared with live candidates only, never followed unchecked
    RefPtr<LayerColor> highlight_;
};

}  // namespace engine
