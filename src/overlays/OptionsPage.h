#pragma once

#include <functional>

#include "menukit/MenuLayerBase.h"

// The frame of the options pages (the options screen, and the further options and the credits
// that open over it): the options screen's strips and title, a back arrow, the same slide in and
// out. A page removes itself when its back arrow has slid it out, and then tells whoever opened it.
class OptionsPage : public MenuLayerBase {
public:
    engine::MenuItemSprite* backButton() const { return backButton_; }
    void setOnClosed(std::function<void()> onClosed) { onClosed_ = std::move(onClosed); }
    void CallBackAct(engine::MenuItem* sender);

protected:
    // Builds the strips, the back arrow and the dimming background, and starts the slide in; the
    // page then adds its content to the centre panel.
    void buildFrame();
    // The slide-out has ended and the page is about to leave its parent.
    virtual void slidOut() {}

private:
    engine::MenuItemSprite* backButton_ = nullptr;
    std::function<void()> onClosed_;
    bool closing_ = false;
};
