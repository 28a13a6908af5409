/*
 * Supplies the sample arithmetic, random numbers, envelopes and loudness control that the sound
 * generators build on. Rng and EnvelopeRunner carry state and advance by one step per call, while
 * the other functions depend only on their arguments. Loudness matching measures the loudest short
 * window through prefix sums, applies one gain and then limits peaks with softCeiling.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace sound {

int samplesFor(double seconds) {
    return static_cast<int>(std::lround(seconds * kSampleRate));
}

void ensureLength(Mono& buffer, std::size_t n) {
    if (buffer.size() < n)
        buffer.resize(n, 0.0f);
}

// The state must never be zero, because shifts and xors would keep it there; the constructor
// replaces a zero seed. Changing the shifts or the number of draws changes the generated sounds.
std::uint32_t Rng::nextU32() {
    std::uint32_t x = state_;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    state_ = x;
    return x;
}

float Rng::bipolar() {
    // Keeps the top 24 bits, which a float holds exactly. A draw of 0 gives -1, 8388608 gives 0,
    // and the largest stays just below 1.
    return static_cast<float>(nextU32() >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

double Rng::uniform(double lo, double hi) {
    return lo + (hi - lo) * (static_cast<double>(nextU32() >> 8) / 16777216.0);
}

int Rng::below(int n) {
    // A range of zero or less returns 0 without drawing, so the sequence does not advance.
    return n <= 0 ? 0 : static_cast<int>(nextU32() % static_cast<std::uint32_t>(n));
}

// Attack and release last at least one sample, so next never divides by zero. A 1 s note with a
// 0.02 s release has length 44100 and releaseStart_ 43218; a release longer than the note starts
// at 0.
EnvelopeRunner::EnvelopeRunner(const Envelope& e, double duration)
    : length_(std::max(1, samplesFor(duration))),
      attack_(std::max(1, samplesFor(e.attack))),
      releaseStart_(std::max(0, length_ - std::max(1, samplesFor(e.release)))),
      sustain_(e.sustain),
      decayPerSample_(e.decayTau > 0 ? std::exp(-1.0 / (e.decayTau * kSampleRate)) : 0.0) {}

float EnvelopeRunner::next() {
    const int i = index_++;
    if (i >= length_)
        return 0.0f;
    double level;
    if (i < attack_) {
        level = static_cast<double>(i) / attack_;
    } else {
        // decay_ starts at 1, so the level leaves the attack at full height and falls towards
        // sustain_. With a decayTau of 0 it drops to sustain_ after one sample.
        level = sustain_ + (1.0 - sustain_) * decay_;
        decay_ *= decayPerSample_;
    }
    // The release scales whatever level is current, so it also works when it overlaps the attack.
    // Over 882 samples the factor runs from 1 down to 1/882.
    if (i >= releaseStart_) {
        const double span = static_cast<double>(length_ - releaseStart_);
        level *= static_cast<double>(length_ - i) / span;
    }
    return static_cast<float>(level);
}

// Twelve semitones double the frequency: note 81 gives 880 Hz and note 57 gives 220 Hz.
double midiToHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

namespace {

// Running RMS over a sliding window of squared samples, evaluated every quarter window.
double peakRmsOfEnergy(const std::vector<double>& energy, double windowSeconds) {
    const std::size_t window = std::max<std::size_t>(1, samplesFor(windowSeconds));
    if (energy.empty())
        return 0.0;
    // prefix[i] holds the sum of the first i energies, so any window's sum is one subtraction,
    // however long the window.
    std::vector<double> prefix(energy.size() + 1, 0.0);
    for (std::size_t i = 0; i < energy.size(); ++i)
        prefix[i + 1] = prefix[i] + energy[i];
    // A sound shorter than the window is measured as a whole. At 0.05 s the window is 2205 samples
    // and moves on by 551.
    const std::size_t span = std::min(window, energy.size());
    const std::size_t step = std::max<std::size_t>(1, span / 4);
    double best = 0.0;
    for (std::size_t start = 0; start + span <= energy.size(); start += step) {
        best = std::max(best, (prefix[start + span] - prefix[start]) / static_cast<double>(span));
    }
    return std::sqrt(best);
}

float softCeiling(float x, float ceiling) {
    // Linear up to 80 % of the ceiling, then a tanh knee that approaches the ceiling.
    const float knee = 0.8f * ceiling;
    const float mag = std::fabs(x);
    if (mag <= knee)
        return x;
    // For a ceiling of 0.85 the knee is 0.68 and the room 0.17, so an input of 0.85 comes out near
    // 0.81. The curve leaves the knee with slope 1, which avoids a corner.
    const float room = ceiling - knee;
    const float bent = knee + room * std::tanh((mag - knee) / room);
    return x < 0 ? -bent : bent;
}

}  // namespace

double peakWindowRms(const Mono& samples, double windowSeconds) {
    std::vector<double> energy(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
        energy[i] = double(samples[i]) * samples[i];
    return peakRmsOfEnergy(energy, windowSeconds);
}

double peakWindowRms(const Stereo& s, double windowSeconds) {
    const std::size_t n = std::min(s.left.size(), s.right.size());
    std::vector<double> energy(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Averages the two channels' energies, so identical channels measure the same as one mono
        // buffer.
        energy[i] = 0.5 * (double(s.left[i]) * s.left[i] + double(s.right[i]) * s.right[i]);
    }
    return peakRmsOfEnergy(energy, windowSeconds);
}

namespace {
constexpr double kLoudnessWindow = 0.05;
}

void normalise(Mono& samples, double targetRms, double ceiling) {
    const double rms = peakWindowRms(samples, kLoudnessWindow);
    // Silence is left as it is; the gain below would otherwise divide by zero.
    if (rms <= 0.0)
        return;
    const float gain = static_cast<float>(targetRms / rms);
    for (float& x : samples)
        x = softCeiling(x * gain, static_cast<float>(ceiling));
}

void normalise(Stereo& samples, double targetRms, double ceiling) {
    const double rms = peakWindowRms(samples, kLoudnessWindow);
    if (rms <= 0.0)
        return;
    // Both channels share one gain, which keeps the stereo balance.
    const float gain = static_cast<float>(targetRms / rms);
    for (Mono* channel : {&samples.left, &samples.right}) {
        for (float& x : *channel)
            x = softCeiling(x * gain, static_cast<float>(ceiling));
    }
}

void fadeEdges(Mono& samples, double fadeIn, double fadeOut) {
    const int n = static_cast<int>(samples.size());
    // Each fade covers at least one sample, whose factor is 0, so a fade time of 0 still zeroes
    // the end sample. An empty buffer gives n = 0 and both loops are skipped.
    const int in = std::min(n, std::max(1, samplesFor(fadeIn)));
    const int out = std::min(n, std::max(1, samplesFor(fadeOut)));
    for (int i = 0; i < in; ++i)
        samples[i] *= static_cast<float>(i) / in;
    for (int i = 0; i < out; ++i)
        samples[n - 1 - i] *= static_cast<float>(i) / out;
}

// The two buffers must be distinct, since growing the target would also change the source's size.
void mixInto(Mono& target, const Mono& source, std::size_t offset, float gain) {
    ensureLength(target, offset + source.size());
    for (std::size_t i = 0; i < source.size(); ++i)
        target[offset + i] += gain * source[i];
}

void wrapLoop(Mono& samples, std::size_t loopLength) {
    if (loopLength == 0)
        return;
    // With a loop length of 100, sample 250 is added to sample 50. Writes land below loopLength
    // and reads start at it, so no sample is folded twice.
    for (std::size_t i = loopLength; i < samples.size(); ++i)
        samples[i % loopLength] += samples[i];
    // Cuts off the folded tail, or pads a shorter buffer with silence to the exact loop length.
    samples.resize(loopLength, 0.0f);
}

}  // namespace sound
