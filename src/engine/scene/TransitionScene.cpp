#include "engine/scene/TransitionScene.h"

#include <algorithm>

#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Action.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {
constexpr const char* kStepKey = "transition";
}  // namespace

TransitionScene::TransitionScene(float duration, Scene* in)
    : in_(in), out_(Director::shared().getRunningScene()), duration_(std::max(duration, 0.f)) {
    if (out_.get() == in_.get()) {
        out_.reset();  // replacing a scene by itself: nothing fades out
    }
}

TransitionScene::~TransitionScene() = default;

float TransitionScene::getProgress() const {
    if (duration_ <= 0.f) {
        return 1.f;
    }
    return static_cast<float>(std::min(1.0, elapsed_ / duration_));
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    Director::shared().getTouchDispatcher().setDispatchEvents(false);
    if (out_) {
        out_->onExitTransitionDidStart();
    }
    // A scene replaced by itself is on the stage already.
    if (in_ && !in_->isRunning()) {
        in_->onEnter();
    }
    schedule(kStepKey, [this](float dt) { step(dt); });
}

void TransitionScene::step(float dt) {
    elapsed_ += dt;
    if (elapsed_ + timeTolerance(duration_) >= duration_) {
        finish();
    }
}

void TransitionScene::finish() {
    if (finished_) {
        return;
    }
    finished_ = true;
    unschedule(kStepKey);
    Director::shared().replaceScene(in_.get());
}

void TransitionScene::onExit() {
    Scene::onExit();
    Director::shared().getTouchDispatcher().setDispatchEvents(true);
    if (out_) {
        out_->onExit();
    }
    if (in_) {
        in_->onEnterTransitionDidFinish();
    }
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    // The out scene leaves for good, as a plain replace would drop it.
    if (out_) {
        out_->cleanup();
    }
}

TransitionCrossFade* TransitionCrossFade::create(float duration, Scene* in) {
    return in ? new TransitionCrossFade(duration, in) : nullptr;
}

TransitionCrossFade::TransitionCrossFade(float duration, Scene* in) : TransitionScene(duration, in) {}

TransitionCrossFade::~TransitionCrossFade() = default;

void TransitionCrossFade::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    Scene* in = getInScene();
    Scene* out = getOutScene();
    in->visit(renderer, parentToWorld);
    const float fade = 1.f - getProgress();
    if (!out || fade <= 0.f) {
        return;
    }
    // Node opacity does not pass to children, so the out scene is drawn once into a picture, as
    // it looked on the screen (on black), which then fades over the live in scene. Capturing it
    // once keeps the fade as cheap as one extra quad per frame; a lost graphics context takes the
    // picture with it, and it is captured again.
    const int w = renderer.viewWidth(), h = renderer.viewHeight();
    if (!outPicture_ || outPicture_->width() != w || outPicture_->height() != h ||
        !outPicture_->holdsPicture()) {
        auto picture = std::make_unique<RenderTarget>(w, h);
        renderer.flush();
        Renderer* drawing = picture->begin({0, 0, 0, 255});
        if (!drawing) {
            out->visit(renderer, parentToWorld);  // cannot fade: show the old scene until the switch
            return;
        }
        out->visit(*drawing, parentToWorld);
        picture->end();
        outPicture_ = std::move(picture);
    }
    const auto alpha = static_cast<uint8_t>(fade * 255.f + 0.5f);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const Vertex quad[4] = {{{0.f, 0.f}, {255, 255, 255, alpha}, 0.f, 1.f},
                            {{fw, 0.f}, {255, 255, 255, alpha}, 1.f, 1.f},
                            {{0.f, fh}, {255, 255, 255, alpha}, 0.f, 0.f},
                            {{fw, fh}, {255, 255, 255, alpha}, 1.f, 0.f}};
    renderer.drawQuad(outPicture_->texture(), kBlendAlpha, quad);
}

}  // namespace engine
