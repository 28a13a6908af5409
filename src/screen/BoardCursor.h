#pragma once

#include <functional>

#include "engine/scene/KeyDispatcher.h"

namespace engine {
class MenuItem;
class Sprite;
}  // namespace engine

class PuzzleLayer;

// The board's keyboard and gamepad cursor. The direction keys move it over the 5 x 7 cells (the
// diagonals come from the numeric keypad's corners or two arrows held together, each arrow moving
// it one step); select taps the cell under it, hint and pause tap the in-game bar's HINT and MENU
// buttons. Every tap goes through the touch dispatcher, so the board and the bar cannot tell keys
// from touches and a stage played by keys runs exactly as the same taps do.
//
// It takes the keys only while the game screen is running and playable: no pause menu, item popup,
// result panel, dialog (the quit question) or help page over it; otherwise they go on to the menus' focus. It
// shows as a ring over its cell from the first key and hides when a finger or the mouse goes down.
class BoardCursor : public engine::KeyDelegate {
public:
    static constexpr int kTag = 960;  // the cursor's sprite among the game screen's children
    static constexpr int kZ = 5;      // over the stones and markers, under the bar

    // The bar's buttons, given by whoever builds the bar (the screen does not know it); null when
    // there is no bar.
    struct BarButtons {
        std::function<engine::MenuItem*()> hint;
        std::function<engine::MenuItem*()> pause;
    };
    explicit BoardCursor(BarButtons bar = {}) : bar_(std::move(bar)) {}

    bool keyPressed(engine::Key key) override;
    void pointerUsed() override;

    int col() const { return col_; }
    int row() const { return row_; }
    // Whether the game screen takes the board keys now.
    static bool boardPlayable(PuzzleLayer& layer);

private:
    void show(PuzzleLayer& layer);

    BarButtons bar_;
    int col_ = 2;  // starts on the middle cell
    int row_ = 3;
    bool shown_ = false;
};
