#pragma once

#include "Synth.h"

namespace sound {

constexpr int kMusicTrackCount = 3;

// Renders background track `index` (0..2) as a stereo loop whose last sample leads straight into
// its first, before loudness matching.
Stereo musicTrack(int index);

// The heartbeat played while the spirits run low: a mono loop of a few beats.
Mono heartbeatLoop();

}  // namespace sound
