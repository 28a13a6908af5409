#pragma once

namespace engine {

enum class TextAlignment { Left, Center, Right };
enum class VerticalTextAlignment { Top, Center, Bottom };

// How far right a line moves inside a box `slack` wider than the line.
inline float alignmentShift(TextAlignment alignment, float slack) {
    return alignment == TextAlignment::Center  ? slack * 0.5f
           : alignment == TextAlignment::Right ? slack
                                               : 0.f;
}

}  // namespace engine
