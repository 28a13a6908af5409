#pragma once

#include <functional>
#include <optional>
#include <string>

#include "menukit/MenuLayerBase.h"

namespace engine {
class TextLabel;
}

// The game's one dialog: OK/Cancel (kind 0), a notice with OK (kind 1), or a short message that goes
// away by itself (the instant form). While it is up its owner's touch handling is off.
//
// The caller creates it, adds it as the owner's child and lets the engine's reference counting keep
// it; it removes itself when it closes.
class LayerMessage : public MenuLayerBase {
public:
    // The owner's answer: the dialog and 1 for OK, 0 for Cancel.
    using Reply = std::function<void(engine::Node* dialog, int data)>;

    static LayerMessage* create(engine::Layer* owner, const std::string& text, int kind, Reply answer);
    static LayerMessage* createWithPriority(engine::Layer* owner, const std::string& text, int kind,
                                            Reply answer, int priority);
    // The instant message; onGone runs when it disappears by itself (the game screen clears its
    // item-panel flag there).
    static LayerMessage* createWithInstant(engine::Layer* owner, const std::string& text,
                                           std::function<void()> onGone = {});

    bool init(engine::Layer* owner, const std::string& text, int kind, Reply answer);
    bool initWithPriority(engine::Layer* owner, const std::string& text, int kind, Reply answer,
                          int priority);
    bool initWithInstant(engine::Layer* owner, const std::string& text, std::function<void()> onGone);

    void CallYes(engine::MenuItem* item);
    void CallNo(engine::MenuItem* item);
    void shrink(engine::Node* node);
    void endLayerOK(engine::Node* node);
    void endLayerCancel(engine::Node* node);
    void endDisappear(engine::Node* node);

    // A tap on a locked choice: the locked sound and the instant message of its lock text.
    static void answerLocked(engine::Layer* owner, const std::string& text);

    // The first dialog with buttons under root (root included) that is shown, or null.
    static LayerMessage* openOn(engine::Node* root);
    // Answers as the safe button would: Cancel, or OK on a notice (the desktop's Escape).
    void answerSafely();

    engine::Layer* owner() const { return owner_; }
    engine::TextLabel* text() const { return text_; }
    engine::Layer* buttons() const { return buttons_; }

private:
    LayerMessage() = default;
    bool initDialog(engine::Layer* owner, const std::string& text, int kind, Reply answer,
                    std::optional<int> priorityOffset);
    void answer(int data);
    void close(int data);

    engine::Layer* owner_ = nullptr;
    engine::Sprite* box_ = nullptr;
    engine::TextLabel* text_ = nullptr;
    engine::Layer* buttons_ = nullptr;
    int kind_ = 0;
    Reply answer_;
    std::function<void()> onGone_;
};
