#pragma once

// Hears a slider's value whenever it is set; the slider's tag tells several sliders apart, so one
// listener can serve them all.
class SliderControlDelegate {
public:
    virtual ~SliderControlDelegate() = default;
    virtual void valueChanged(float value, int tag) = 0;
};
