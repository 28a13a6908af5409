#include "overlays/Slider.h"

#include <algorithm>

#include "engine/core/Ref.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Touch.h"
#include "overlays/SliderControlDelegate.h"

namespace {

// The pressed knob is the same picture, greyed.
constexpr engine::Color3B kPressedTint{166, 166, 166};

template <class Init>
Slider* made(Slider* slider, Init&& init) {
    if (!init(slider)) {
        slider->release();  // never adopted: this frees it and whatever it took in
        return nullptr;
    }
    return slider;
}

}  // namespace

Slider* Slider::sliderWithBackgroundFile(const std::string& trackFrame, const std::string& knobFrame) {
    return made(new Slider, [&](Slider* s) { return s->initWithBackgroundFile(trackFrame, knobFrame); });
}

Slider* Slider::sliderWithBackgroundSprite(engine::Sprite* track, engine::MenuItemSprite* knob) {
    return made(new Slider, [&](Slider* s) { return s->initWithBackgroundSprite(track, knob); });
}

bool Slider::initWithBackgroundFile(const std::string& trackFrame, const std::string& knobFrame) {
    // Held here until the slider adopts them, so a missing frame frees the ones already made.
    engine::RefPtr<engine::Sprite> track(engine::Sprite::createWithSpriteFrameName(trackFrame));
    engine::RefPtr<engine::Sprite> normal(engine::Sprite::createWithSpriteFrameName(knobFrame));
    engine::RefPtr<engine::Sprite> pressed(engine::Sprite::createWithSpriteFrameName(knobFrame));
    if (!track || !normal || !pressed) {
        return false;
    }
    pressed->setColor(kPressedTint);
    engine::RefPtr<engine::MenuItemSprite> knob(engine::MenuItemSprite::create(normal.get(), pressed.get()));
    return initWithBackgroundSprite(track.get(), knob.get());
}

bool Slider::initWithBackgroundSprite(engine::Sprite* track, engine::MenuItemSprite* knob) {
    if (!track || !knob || track->getParent() || knob->getParent()) {
        return false;
    }
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    delegate_ = nullptr;
    value_ = 0.f;

    const engine::Size size = track->getContentSize();
    setContentSize(size);
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint({0.5f, 0.5f});
    track_ = track;
    track_->setPosition(size.width / 2, size.height / 2);
    addChild(track_);

    knob_ = knob;
    const float halfKnob = knob_->getContentSize().width / 2;
    minX_ = halfKnob;
    maxX_ = std::max(halfKnob, size.width - halfKnob);
    knob_->setPosition(minX_, size.height / 2);
    addChild(knob_);
    return true;
}

float Slider::travelClamped(float x) const {
    return std::clamp(x, minX_, maxX_);
}

void Slider::setValue(float value) {
    // NaN counts as the left end: a broken value must not become full loudness.
    value_ = value > 0.f ? std::min(value, 1.f) : 0.f;
    dropDrag();
    if (delegate_) {
        delegate_->valueChanged(value_, getTag());
    }
}

void Slider::dropDrag() {
    dragging_ = nullptr;
    knob_->unselected();
    knob_->setPositionX(minX_ + (maxX_ - minX_) * value_);
}

engine::Point Slider::locationFromTouch(const engine::Touch& touch) const {
    return convertTouchToNodeSpace(touch);
}

bool Slider::isTouchForMe(engine::Point local) const {
    return track_->getBoundingBox().contains(local) || knob_->getBoundingBox().contains(local);
}

bool Slider::onTouchBegan(engine::Touch* touch) {
    if (dragging_) {
        return false;  // a second finger does not fight the first one
    }
    const engine::Point p = locationFromTouch(*touch);
    if (!isTouchForMe(p)) {
        return false;
    }
    dragging_ = touch;
    knob_->selected();
    knob_->setPositionX(travelClamped(p.x));
    return true;
}

void Slider::onTouchMoved(engine::Touch* touch) {
    if (touch != dragging_) {
        return;
    }
    knob_->setPositionX(travelClamped(locationFromTouch(*touch).x));
}

void Slider::onTouchEnded(engine::Touch* touch) {
    if (touch != dragging_) {
        return;  // the drag was let go (a value was set meanwhile)
    }
    const float travel = maxX_ - minX_;
    setValue(travel > 0.f ? (knob_->getPositionX() - minX_) / travel : 0.f);
}

void Slider::onTouchCancelled(engine::Touch* touch) {
    if (touch == dragging_) {
        dropDrag();
    }
}

void Slider::onExit() {
    // Off the stage the finger's lift never arrives; without this the slider would wait for it.
    if (dragging_) {
        dropDrag();
    }
    engine::Layer::onExit();
}
