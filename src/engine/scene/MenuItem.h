#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace engine {

// A button inside a Menu: it is selected while a finger is on it and activated when the finger
// lifts on it. Activation calls the callback with the item, only while the item is enabled.
class MenuItem : public Node {
public:
    using Callback = std::function<void(MenuItem*)>;

    static MenuItem* create(Callback callback = nullptr) { return new MenuItem(std::move(callback)); }

    virtual void activate();
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }
    void setCallback(Callback callback) { callback_ = std::move(callback); }
    bool hasCallback() const { return static_cast<bool>(callback_); }

    // What the keyboard's Escape and the pad's B make of the button: a page's back arrow is pressed
    // by them; a dialog's safe answer (Cancel, or the OK of a notice) is pressed by them and takes
    // the keyboard focus first.
    enum class BackRole { None, Back, SafeAnswer };
    void setBackRole(BackRole role) { backRole_ = role; }
    BackRole backRole() const { return backRole_; }

protected:
    explicit MenuItem(Callback callback);

private:
    Callback callback_;
    BackRole backRole_ = BackRole::None;
    bool enabled_ = true;
    bool selected_ = false;
};

// A button drawn by up to three nodes (normal, pressed, disabled), usually sprites. The images
// become children of the item, anchored at their bottom-left corner and kept where the caller put
// them; the item is as large as the normal image. Only one image shows at a time: the pressed one
// while selected, the disabled one while disabled (each falling back to the normal image).
// Opacity and colour set on the item go to its images.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* pressed, Node* disabled = nullptr,
                                  Callback callback = nullptr);
    static MenuItemSprite* create(Node* normal, Node* pressed, Callback callback) {
        return create(normal, pressed, nullptr, std::move(callback));
    }

    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return pressed_; }
    Node* getDisabledImage() const { return disabled_; }
    // Replaces an image (the old one is removed with clean-up); null removes it.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    void setOpacity(uint8_t opacity) override;
    void setColor(Color3B color) override;

protected:
    explicit MenuItemSprite(Callback callback) : MenuItem(std::move(callback)) {}

private:
    void replaceImage(Node*& slot, Node* image);
    void updateImages();

    Node* normal_ = nullptr;
    Node* pressed_ = nullptr;
    Node* disabled_ = nullptr;
};

}  // namespace engine
