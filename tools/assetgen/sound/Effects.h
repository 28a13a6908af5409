#pragma once

#include "Synth.h"

namespace sound {

// Renders the short effect with the given sound number (1..39 of the sound table), before
// loudness matching. Any other number gives an empty buffer.
Mono effectSound(int number);

}  // namespace sound
