/*
 * Answers the back key with a quit question and acts on the reply. keyBackClicked() opens the
 * dialog, confirmOK() receives its answer, and dropDialog() takes it away when the layer leaves
 * the stage or the key arrives while the layer is not directly on the running scene. dialog_ marks
 * a question as still open.
 */
#include "frontend/CKeypadCapture.h"

#include "engine/core/EngineActivity.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "frontend/GameApplication.h"
#include "menukit/LayerMessage.h"
#include "state/KDataBase.h"

namespace {
constexpr int kQuitDialogPriority = -10;
}

CKeypadCapture* CKeypadCapture::node() {
    auto* capture = new CKeypadCapture();
    capture->init();
    return capture;
}

bool CKeypadCapture::init() {
    dialog_ = nullptr;
    return true;
}

void CKeypadCapture::keyBackClicked() {
    engine::Node* running = engine::Director::shared().getRunningScene();
    // During a transition the running scene is the TransitionScene, so the key then only removes a
    // question.
    if (getParent() == nullptr || getParent() != running) {
        dropDialog();
        return;
    }
    if (dialog_) {
        return;
    }
    dialog_ = LayerMessage::createWithPriority(
        this, KLocalizedString("Do you really quit ?"), 0,
        [this](engine::Node* node, int data) { confirmOK(node, data); }, kQuitDialogPriority);
    if (dialog_) {
        addChild(dialog_);
    }
}

void CKeypadCapture::onExit() {
    dropDialog();
    engine::Layer::onExit();
}

void CKeypadCapture::dropDialog() {
    if (!dialog_) {
        return;
    }
    LayerMessage* dialog = dialog_;
    dialog_ = nullptr;
    if (dialog->getParent()) {
        dialog->removeFromParent();
        // The question switched this layer's touches off while it was up.
        setTouchEnabled(false);
    }
}

void CKeypadCapture::confirmOK(engine::Node*, int data) {
    // Forgotten on any answer, so that the next back key can ask again.
    dialog_ = nullptr;
    if (data != 1) {
        return;
    }
    GameApplication::saveAll();
    engine::Director::shared().end();
    engine::EngineActivity::quitApplication();
}
