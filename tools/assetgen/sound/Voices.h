#pragma once

#include <cstdint>

#include "Synth.h"

// The instruments: each renders one note into a fresh buffer that starts and ends at silence.
namespace sound {

enum class Wave { Sine, Triangle, Saw };

struct ToneSpec {
    double frequency = 440.0;
    double frequencyEnd = 0.0;  // 0: no glide; otherwise an exponential glide over the note
    double duration = 0.2;
    Wave wave = Wave::Sine;
    Envelope envelope;
    double vibratoDepth = 0.0;  // in semitones
    double vibratoRate = 5.0;
    double lowPass = 0.0;  // 0: unfiltered
};
Mono tone(const ToneSpec& params);

struct NoiseSpec {
    double duration = 0.1;
    Envelope envelope;
    // Band-pass sweep from `centre` to `centreEnd` (0: no sweep) with quality `q`; a centre of 0
    // leaves the noise white.
    double centre = 0.0;
    double centreEnd = 0.0;
    double q = 1.0;
    double highPass = 0.0;  // 0: none
    std::uint32_t seed = 1;
};
Mono noise(const NoiseSpec& params);

// Struck metal or glass: inharmonic partials, the higher ones dying faster. `brightness` 0..1
// weights the upper partials; `glassy` picks the thin glass ratios instead of the bell ratios.
Mono bell(double frequency, double duration, double brightness, bool glassy);

// Plucked string (Karplus-Strong) with a short fade-in so the note starts without a click.
Mono pluck(double frequency, double duration, double brightness, std::uint32_t seed);

// Soft wooden flute: a few harmonics, breath noise and a vibrato that grows after the attack.
Mono flute(double frequency, double duration, std::uint32_t seed);

// Slow reed-like drone with a long swell.
Mono drone(double frequency, double duration);

// Frame drum: a pitched thump with a short skin slap.
Mono drum(double frequency, double duration, std::uint32_t seed);

}  // namespace sound
