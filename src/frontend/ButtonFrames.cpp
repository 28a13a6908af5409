/*
 * Changes the sheet frame of a button's pictures, then fits the button's size and the pressed
 * picture's position to it.
 */
#include "frontend/ButtonFrames.h"

#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"

engine::Sprite* normalPicture(const engine::MenuItemSprite* button) {
    return dynamic_cast<engine::Sprite*>(button->getNormalImage());
}

engine::Sprite* pressedPicture(const engine::MenuItemSprite* button) {
    return dynamic_cast<engine::Sprite*>(button->getSelectedImage());
}

void setNormalFrame(engine::MenuItemSprite* button, const std::string& frame) {
    engine::Sprite* normal = normalPicture(button);
    // The button takes the new frame's size only if the frame was accepted; a picture that is not
    // a sprite is left alone.
    if (normal && normal->setDisplayFrameName(frame)) {
        button->setContentSize(normal->getContentSize());
    }
}

void setButtonFrames(engine::MenuItemSprite* button, const std::string& frame, PressedPicture pressed) {
    setNormalFrame(button, frame);
    engine::Sprite* picture = pressedPicture(button);
    if (!picture || !picture->setDisplayFrameName(frame)) {
        return;
    }
    // For a width of 100 the grown picture is 110 wide and starts at -5, the halved one is 50 wide
    // and starts at 25.
    const engine::Size size = picture->getContentSize();
    if (pressed == PressedPicture::Grown) {
        picture->setPosition(-size.width / 20, -size.height / 20);
    } else {
        picture->setPosition(size.width / 4, size.height / 4);
    }
}
