/*
 * Shows one help picture over a dimmed screen. The dimming is itself a menu button stretched over
 * the whole screen, so a tap anywhere reaches play, which removes the page.
 */
#include "overlays/PuzzleLayerInterfaceHelp.h"

#include <cstring>

#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "screen/ScreenSound.h"
#include "state/KDataBase.h"
#include "state/KGlobalData.h"

namespace {

constexpr float kPicturePixels = 512.f;
constexpr float kDimPixels = 32.f;  // the piece of "ui_bg.png" stretched over the screen

// Called once for each state of the button, as each needs its own sprite. If the picture is
// missing, an empty sprite of the same size stands in, so the button still covers the screen and
// the page can be closed.
engine::Sprite* closeButtonPicture() {
    engine::Sprite* sprite = engine::Sprite::create("ui_bg.png", {0, 0, kDimPixels, kDimPixels});
    if (!sprite) {
        sprite = engine::Sprite::create();
        sprite->setContentSize({kDimPixels, kDimPixels});
    }
    return sprite;
}

}  // namespace

PuzzleLayerInterfaceHelp* PuzzleLayerInterfaceHelp::node(int page) {
    auto* help = new PuzzleLayerInterfaceHelp();
    if (!help->initWithNum(page)) {
        engine::RefPtr<PuzzleLayerInterfaceHelp> drop(help);
        return nullptr;
    }
    return help;
}

bool PuzzleLayerInterfaceHelp::initWithNum(int page) {
    setTouchEnabled(true);
    page_ = page;
    engine::MenuItemSprite* close = engine::MenuItemSprite::create(
        closeButtonPicture(), closeButtonPicture(), [this](engine::MenuItem* item) { play(item); });
    // Anchored at the lower left corner, so the scaling below grows it from the origin across the
    // screen: 32 x 10 = 320 wide and 32 x 15 = 480 high, before screenScale.
    close->setAnchorPoint({0.f, 0.f});
    close->setPosition(0, 0);
    close->setScale(10.f * g_Data.screenScale, 15.f * g_Data.screenScale);  // 32 x 32 to the whole screen
    close->setOpacity(100);
    // The page is a notice: Escape closes it as the tap does.
    close->setBackRole(engine::MenuItem::BackRole::SafeAnswer);
    engine::Menu* menu = engine::Menu::create(close);
    menu->setPosition(0, 0);
    addChild(menu);
    runSprite();
    return true;
}

void PuzzleLayerInterfaceHelp::runSprite() {
    // Any page number other than 1 shows the second picture.
    const char* key = page_ == 1 ? "game_in_help_1.png" : "game_in_help_2.png";
    const char* picture = KLocalizedString(key);
    // A language without the key has no page of its own: show none rather than a broken picture.
    if (std::strcmp(picture, "ERROR") == 0) {
        return;
    }
    spriteAdd(picture, {0, 0});
}

void PuzzleLayerInterfaceHelp::spriteAdd(const std::string& pictureFile, engine::Point position) {
    engine::Sprite* sprite = engine::Sprite::create(pictureFile);
    if (!sprite) {
        return;
    }
    sprite->setAnchorPoint({0.f, 0.f});
    sprite->setPosition(position);
    // The two factors differ, 0.625 across and 0.9375 up, so the square picture is squeezed to 320
    // x 480 and must be drawn with that in mind.
    sprite->setScale(320.f / kPicturePixels * g_Data.screenScale,
                     480.f / kPicturePixels * g_Data.screenScale);
    addChild(sprite);
}

void PuzzleLayerInterfaceHelp::play(engine::MenuItem*) {
    playScreenSound(Sound::Click);
    // A call after the page has left its parent plays the click but removes nothing.
    if (getParent()) {
        removeFromParent();
    }
}
