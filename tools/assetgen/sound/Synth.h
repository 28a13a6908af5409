#pragma once

#include <cstdint>
#include <vector>

// Building blocks shared by the effects and the music: sample buffers, a small deterministic noise
// source, envelopes and loudness helpers. Everything runs at one fixed rate.
namespace sound {

constexpr int kSampleRate = 44100;
constexpr double kPi = 3.14159265358979323846;

using Mono = std::vector<float>;

struct Stereo {
    Mono left;
    Mono right;
};

// Number of samples in a duration, rounded to the nearest sample.
int samplesFor(double seconds);

// Grows the buffer with silence so that it holds at least n samples.
void ensureLength(Mono& buffer, std::size_t n);

// xorshift32: tiny, fast and identical on every platform, so the generated files never change.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    std::uint32_t nextU32();
    // Uniform in [-1, 1).
    float bipolar();
    // Uniform in [lo, hi).
    double uniform(double lo, double hi);
    int below(int n);

private:
    std::uint32_t state_;
};

// Amplitude envelope: a linear attack, an exponential decay towards `sustain` with time constant
// `decayTau`, and a linear release that reaches exactly zero at the end of the note, so no sound
// ever stops with a jump.
struct Envelope {
    double attack = 0.003;
    double decayTau = 0.2;
    double sustain = 0.0;
    double release = 0.02;
};

class EnvelopeRunner {
public:
    EnvelopeRunner(const Envelope& envelope, double duration);
    // Gain of the next sample of the note, from its first sample on; zero past its end.
    float next();
    int length() const { return length_; }

private:
    int length_;
    int attack_;
    int releaseStart_;
    double sustain_;
    double decayPerSample_;
    double decay_ = 1.0;
    int index_ = 0;
};

// MIDI note number to frequency (A4 = 69 = 440 Hz).
double midiToHz(double midi);

// Largest RMS over windows of `windowSeconds`, the loudness measure all sounds are matched on.
double peakWindowRms(const Mono& samples, double windowSeconds);
double peakWindowRms(const Stereo& samples, double windowSeconds);

// Scales the sound so that its peak window RMS is `targetRms`, then bends any peak above
// `ceiling` smoothly back under it.
void normalise(Mono& samples, double targetRms, double ceiling);
void normalise(Stereo& samples, double targetRms, double ceiling);

// Linear fades at both ends (effects start and end exactly at zero).
void fadeEdges(Mono& samples, double fadeIn, double fadeOut);

// Adds `source` into `target` starting at sample `offset`, scaled by `gain`.
void mixInto(Mono& target, const Mono& source, std::size_t offset, float gain);

// Folds everything rendered past `loopLength` back onto the start, so the buffer repeats without a
// seam: the end of the piece continues straight into its beginning.
void wrapLoop(Mono& samples, std::size_t loopLength);

}  // namespace sound
