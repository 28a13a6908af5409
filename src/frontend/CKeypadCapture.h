#pragma once

#include "engine/scene/Layer.h"

class LayerMessage;

// Hears the device keys for one scene (the menu scene and the game scene each hold one): the back
// key asks whether to quit, the menu key does nothing.
class CKeypadCapture : public engine::Layer {
public:
    // The tag each scene gives its capture.
    static constexpr int kTag = 30;

    static CKeypadCapture* node();
    bool init();

    void keyBackClicked() override;
    void keyMenuClicked() override {}
    // Leaving the stage takes a question still up away, so that it is not found again over the
    // scene when the scene comes back.
    void onExit() override;

    // The answer of the quit question: 1 saves everything and ends the application.
    void confirmOK(engine::Node* node, int data);

    LayerMessage* dialog() const { return dialog_; }

private:
    CKeypadCapture() = default;
    void dropDialog();

    LayerMessage* dialog_ = nullptr;
};
