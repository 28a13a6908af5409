#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Color.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"
#include "sound/SoundTable.h"

namespace engine {
class Menu;
class Sprite;
class TextLabel;
}  // namespace engine

// The base of every menu page and overlay: three sliding sub-layers (top strip, centre panel,
// bottom strip), a dimming background, the button makers the pages share, the nine-piece box
// frame and the stock slide animations.
//
// The base creates none of the sub-layers: a page that slides makes them in its own init with
// makeSlidingStrips(), and a page that does not slide leaves them null. Every position handed to
// the makers and animations is in design units (320 x 480) unless a comment says pixels; the base
// multiplies by the screen scale where it applies them.
class MenuLayerBase : public engine::Layer {
public:
    using Answer = engine::MenuItem::Callback;

    // ---- button makers (each returns a sprite button whose answer receives the button)
    // "main_button.png" with an "ArialMT" 18 caption on both pictures (tags 102 and 103).
    engine::MenuItemSprite* CreateMenuItem(const std::string& caption, Answer answer);
    // Two frames, bitmap-font caption on the normal picture.
    engine::MenuItemSprite* CreateMenuItem2(const std::string& caption, const std::string& normalFrame,
                                            const std::string& pressedFrame, Answer answer);
    // Two frames, no caption: every picture button.
    engine::MenuItemSprite* CreateMenuItem3(const std::string& normalFrame, const std::string& pressedFrame,
                                            Answer answer);
    // The page's back arrow "back_button.png", which the desktop's Escape presses too.
    engine::MenuItemSprite* CreateBackButton(Answer answer);
    // "ui_button.png" with an "ArialMT" 18 caption on both pictures (tags 102 and 103).
    engine::MenuItemSprite* CreateMenuItem4(const std::string& caption, Answer answer);
    // "ui_button_02.png" with an "ArialMT" 18 caption on both pictures, no tags.
    engine::MenuItemSprite* CreateMenuItem5(const std::string& caption, Answer answer);
    // Item-slot buttons: the pressed picture shrinks around the normal one's centre.
    engine::MenuItemSprite* CreateMenuItem6(const std::string& caption, const std::string& normalFrame,
                                            const std::string& pressedFrame, Answer answer);
    engine::MenuItemSprite* CreateMenuItem7(const std::string& caption, const std::string& normalFrame,
                                            const std::string& pressedFrame, Answer answer);
    engine::MenuItemSprite* CreateMenuItem8(const std::string& caption, const std::string& normalFrame,
                                            const std::string& pressedFrame, Answer answer);
    engine::MenuItemSprite* CreateMenuItem9(const std::string& normalFrame, const std::string& pressedFrame,
                                            Answer answer);

    // The frame of the loaded sheet, or an empty sprite when the sheet lacks it, so that a page is
    // still built (with a gap) from a sheet that misses a picture.
    static engine::Sprite* frameSprite(const std::string& frame);
    // frameSprite placed at the design point (x, y) and added to parent.
    static engine::Sprite* addFrame(engine::Node* parent, const std::string& frame, float x, float y);
    // A TrueType text of the font and design size, anchored at the design point (x, y), in colour,
    // added to parent.
    static engine::TextLabel* addLabel(engine::Node* parent, const std::string& text, const char* font,
                                       float size, float x, float y, engine::Point anchor,
                                       engine::Color3B colour);

    // Nine-piece box frame of rect's size (origin unused) centred on centre, both already in
    // pixels; the 8-pixel corners and edges are not scaled.
    static void AppendUIBox(engine::Node* parent, engine::Point centre, engine::Rect rect);

    // ---- slide animations (distances in design units)
    void actionCenter(int d, bool horizontal);
    void actionUp(int d);
    void actionDown(int d);
    // The overlays' closing slide: the centre panel out to the right and the strips off the screen;
    // done runs once the slide is over.
    void slideAway(std::function<void()> done);
    static void actionFlag(engine::Sprite* sprite);
    void menuLayerPositionZero();
    static void soundActionPlay(engine::Node* node, Sound sound);
    // The click every button answer of the menus starts with.
    static void playClick();

    engine::Layer* topStrip() const { return topStrip_; }
    engine::Layer* centerPanel() const { return centerPanel_; }
    engine::Layer* bottomStrip() const { return bottomStrip_; }
    engine::Sprite* dimBackground() const { return dimBackground_; }

protected:
    // Creates the three strips and adds them (centre panel first, then the strips) at the given
    // start offsets in design units.
    void makeSlidingStrips(engine::Point topStart, engine::Point centerStart, engine::Point bottomStart);
    // "ui_bg.png" cut to the design screen, wrapped in a button without answer at (0, 0) and added
    // as the first child so that it swallows every touch no other button takes. Returns the menu
    // holding it: an ordinary menu, or a PriorityMenu with the given offset.
    engine::Menu* makeDimBackground(uint8_t opacity, std::optional<int> priorityOffset = std::nullopt);

    engine::Layer* topStrip_ = nullptr;
    engine::Layer* centerPanel_ = nullptr;
    engine::Layer* bottomStrip_ = nullptr;
    engine::Sprite* dimBackground_ = nullptr;
};
