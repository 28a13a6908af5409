#pragma once

#include "engine/scene/KeyDispatcher.h"
#include "engine/scene/MenuFocus.h"
#include "screen/BoardCursor.h"

// The keyboard and the gamepad on the desktop: the board cursor in a stage, the menus' focus
// elsewhere, and the escape key (Escape, the pad's B), which goes back as a desktop player
// expects. Over a dialog it answers as the safe button (Cancel, or OK on a notice); on a page or
// overlay with a back arrow it presses the arrow (in the pause menu: back to the stage); in a stage
// it opens the pause menu; on the main menu it asks whether to quit. The device's back key is left
// to the scenes' quit question.
class DesktopKeys : public engine::KeyDelegate {
public:
    DesktopKeys();

    // Registers the escape key and the board cursor, and the menus' focus as the fallback.
    void install(engine::KeyDispatcher& keys);

    bool keyPressed(engine::Key key) override;

    const BoardCursor& cursor() const { return cursor_; }
    const engine::MenuFocus& menus() const { return menus_; }

private:
    BoardCursor cursor_;
    engine::MenuFocus menus_;
};
