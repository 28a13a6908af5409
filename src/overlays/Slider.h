#pragma once

#include <string>

#include "engine/scene/Layer.h"

namespace engine {
class MenuItemSprite;
class Sprite;
}  // namespace engine

class SliderControlDelegate;

// A horizontal slider: a knob that travels along a track. The finger drags the knob (a touch on
// the track away from the knob makes it jump there); the value, 0 at the left end and 1 at the
// right, is taken when the finger lifts. The slider is as large as its track, placed by its centre.
//
// Only one finger drives it at a time, and the knob never leaves its travel: a drag past an end
// holds it at that end, so what the knob shows on lifting is exactly the value that is set. A value
// set from outside during a drag (a mute button) wins: the drag is let go and its lift sets nothing.
class Slider : public engine::Layer {
public:
    static constexpr int kTouchPriority = -130;

    // Null when a frame or picture is missing.
    static Slider* sliderWithBackgroundFile(const std::string& trackFrame, const std::string& knobFrame);
    static Slider* sliderWithBackgroundSprite(engine::Sprite* track, engine::MenuItemSprite* knob);

    bool initWithBackgroundFile(const std::string& trackFrame, const std::string& knobFrame);
    bool initWithBackgroundSprite(engine::Sprite* track, engine::MenuItemSprite* knob);

    // Clamps to 0..1, moves the knob and tells the delegate (with the slider's tag).
    void setValue(float value);
    float getValue() const { return value_; }
    void setDelegate(SliderControlDelegate* delegate) { delegate_ = delegate; }

    float minimumX() const { return minX_; }
    float maximumX() const { return maxX_; }
    engine::MenuItemSprite* knob() const { return knob_; }
    engine::Sprite* track() const { return track_; }
    bool isDragging() const { return dragging_ != nullptr; }

    engine::Point locationFromTouch(const engine::Touch& touch) const;
    bool isTouchForMe(engine::Point local) const;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    void onExit() override;

private:
    Slider() = default;

    float travelClamped(float x) const;
    // The knob back to the place of the current value, with its normal picture; no finger followed.
    void dropDrag();

    float value_ = 0.f;
    float minX_ = 0.f;
    float maxX_ = 0.f;
    SliderControlDelegate* delegate_ = nullptr;
    engine::MenuItemSprite* knob_ = nullptr;
    engine::Sprite* track_ = nullptr;
    const engine::Touch* dragging_ = nullptr;  // the finger being followed (compared, never read)
};
