/*
 * Runs a button's callback and keeps a sprite button's three pictures in step with its state.
 * Changes of picture, selection or enabled state end in updateImages, which chooses the one to
 * show, while opacity and colour are copied straight to the pictures held at that moment.
 */
#include "engine/scene/MenuItem.h"

namespace engine {

MenuItem::MenuItem(Callback callback) : callback_(std::move(callback)) {
    setAnchorPoint({0.5f, 0.5f});
}

void MenuItem::activate() {
    if (enabled_ && callback_) {
        // The callback may remove this item (and its menu); keep both alive until it returns.
        RefPtr<MenuItem> keep(this);
        // Runs a copy, because the callback may call setCallback on this item and so replace the
        // function while it is executing.
        const Callback callback = callback_;
        callback(this);
    }
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* pressed, Node* disabled, Callback callback) {
    auto* item = new MenuItemSprite(std::move(callback));
    item->setNormalImage(normal);
    item->setSelectedImage(pressed);
    item->setDisabledImage(disabled);
    return item;
}

// An image that already has a parent is refused and the slot keeps its old picture; null empties
// the slot.
void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    if (slot == image || (image && image->getParent())) {
        return;  // an image shows in one place only
    }
    if (image) {
        image->setAnchorPoint({0.f, 0.f});
        addChild(image);
    }
    if (slot) {
        removeChild(slot, true);
    }
    // Until this assignment the slot names a removed, perhaps freed, image, so updateImages has to
    // come after it.
    slot = image;
    updateImages();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normal_, image);
    // Removing the normal image leaves the item at its last size.
    if (normal_) {
        setContentSize(normal_->getContentSize());
    }
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(pressed_, image);
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(disabled_, image);
}

void MenuItemSprite::updateImages() {
    Node* shown = normal_;
    // Disabled wins over selected: an item that is both, without a disabled image, shows the
    // normal one, not the pressed one.
    if (!isEnabled() && disabled_) {
        shown = disabled_;
    } else if (isEnabled() && isSelected() && pressed_) {
        shown = pressed_;
    }
    for (Node* image : {normal_, pressed_, disabled_}) {
        if (image) {
            image->setVisible(image == shown);
        }
    }
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImages();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImages();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImages();
}

void MenuItemSprite::setOpacity(uint8_t opacity) {
    MenuItem::setOpacity(opacity);
    for (Node* image : {normal_, pressed_, disabled_}) {
        if (image) {
            image->setOpacity(opacity);
        }
    }
}

void MenuItemSprite::setColor(Color3B color) {
    MenuItem::setColor(color);
    for (Node* image : {normal_, pressed_, disabled_}) {
        if (image) {
            image->setColor(color);
        }
    }
}

}  // namespace engine
