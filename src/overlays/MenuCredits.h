#pragma once

#include "overlays/OptionsPage.h"

namespace engine {
class TextLabel;
}

// The credits and licences: the fonts and libraries the game uses, each with its licence, and the
// pictures and sounds, which the game's own generator makes.
class MenuCredits : public OptionsPage {
public:
    static constexpr int kTag = 19;

    static MenuCredits* node();
    bool init();

    engine::TextLabel* text() const { return text_; }

private:
    MenuCredits() = default;

    engine::TextLabel* text_ = nullptr;
};
