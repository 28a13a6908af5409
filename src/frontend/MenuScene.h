#pragma once

#include "engine/scene/Scene.h"

namespace engine {
class LayerMultiplex;
class Sprite;
}  // namespace engine

class CKeypadCapture;

// The menu scene: the parchment background with its pulsing glow and the eight menu pages in a
// multiplexer that shows one page at a time. Made once, during start-up, and kept for the process.
class MenuScene : public engine::Scene {
public:
    static constexpr int kTag = 2;
    static constexpr int kGlowPulseTag = 2;

    static MenuScene* sharedMenuScene();
    static void singleton_finalize();

    bool init();
    void onEnter() override;

    // Shows the page with that number (MenuPage); other numbers change nothing.
    void goLayer(int page);

    engine::LayerMultiplex* pages() const { return pages_; }
    engine::Sprite* glow() const { return glow_; }
    CKeypadCapture* keypad() const { return keypad_; }

private:
    MenuScene() = default;

    engine::Sprite* background_ = nullptr;
    engine::Sprite* glow_ = nullptr;
    engine::LayerMultiplex* pages_ = nullptr;
    CKeypadCapture* keypad_ = nullptr;
};
