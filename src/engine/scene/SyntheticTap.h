#pragma once

#include "engine/core/Geometry.h"

namespace engine {

class Node;

// The finger of taps made for the keyboard and gamepad: above the fingers of the hosts and scripts
// (0 .. 9), so a key never lifts a finger that is really down.
inline constexpr int kKeyboardFinger = 11;

// A tap (down and up at once) at a point of the view, in engine coordinates (origin bottom left),
// through the touch dispatcher: the receivers cannot tell it from a finger's.
void tapAt(Point world);

// The middle of a node's rectangle, in engine coordinates of the view.
Point centreInWorld(const Node& node);

}  // namespace engine
