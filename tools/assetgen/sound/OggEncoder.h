#pragma once

#include <optional>
#include <vector>

#include "Synth.h"

namespace sound {

// Encodes PCM at kSampleRate into an OGG Vorbis file image. The stream serial number is fixed and
// no time or host data go into the stream, so equal input gives equal bytes. `quality` is the
// Vorbis VBR quality (-0.1 .. 1.0). Returns nothing if the encoder refuses the settings.
std::optional<std::vector<unsigned char>> encodeOgg(const Mono& samples, double quality);
std::optional<std::vector<unsigned char>> encodeOgg(const Stereo& samples, double quality);

}  // namespace sound
