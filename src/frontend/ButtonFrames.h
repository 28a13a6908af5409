#pragma once

#include <string>

namespace engine {
class MenuItemSprite;
class Sprite;
}  // namespace engine

// How a button maker placed the pressed picture: a tenth larger (picture and text buttons), or at
// half size (the item slots), in both cases around the normal picture's centre.
enum class PressedPicture { Grown, Halved };

// Shows `frame` on both pictures of a button made by the menu kit, keeping the maker's layout and
// the pictures' children; a frame the sheet lacks leaves the pictures as they were.
void setButtonFrames(engine::MenuItemSprite* button, const std::string& frame,
                     PressedPicture pressed = PressedPicture::Grown);
// Only the normal picture.
void setNormalFrame(engine::MenuItemSprite* button, const std::string& frame);

// The normal and the pressed picture of a kit button (sprites).
engine::Sprite* normalPicture(const engine::MenuItemSprite* button);
engine::Sprite* pressedPicture(const engine::MenuItemSprite* button);
