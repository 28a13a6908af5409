#pragma once

#include "overlays/OptionsPage.h"

namespace engine {
class Sprite;
class TextLabel;
}  // namespace engine

// The options beyond volumes and textures: the language (used from the next start), high-contrast
// runes, reduced motion, full screen (only where the host has a window to switch) and the way to
// the credits. Every choice is kept in the settings at once.
class MenuMoreOptions : public OptionsPage {
public:
    static constexpr int kTag = 18;

    static MenuMoreOptions* node();
    bool init();

    void CallLanguage(engine::MenuItem* sender);
    void CallHighContrast(engine::MenuItem* sender);
    void CallReducedMotion(engine::MenuItem* sender);
    void CallFullScreen(engine::MenuItem* sender);
    void CallCredits(engine::MenuItem* sender);

    engine::MenuItemSprite* languageButton() const { return language_; }
    engine::MenuItemSprite* highContrastBox() const { return highContrast_.box; }
    engine::MenuItemSprite* reducedMotionBox() const { return reducedMotion_.box; }
    engine::MenuItemSprite* fullScreenBox() const { return fullScreen_.box; }  // null without a window
    engine::MenuItemSprite* creditsButton() const { return credits_; }
    // Whether a choice's check mark shows.
    static bool checked(const engine::MenuItemSprite* box);

private:
    MenuMoreOptions() = default;

    struct Choice {
        engine::MenuItemSprite* box = nullptr;
        engine::Sprite* mark = nullptr;
    };
    Choice addChoice(float y, const char* textKey, bool on, Answer answer);
    void updateLanguageCaption();

    engine::MenuItemSprite* language_ = nullptr;
    Choice highContrast_;
    Choice reducedMotion_;
    Choice fullScreen_;
    engine::MenuItemSprite* credits_ = nullptr;
};
