/*
 * Holds the filters that shape the synthesised sounds: a second-order filter, a one-pole low pass
 * and a reverb. Each works sample by sample and keeps its past in the object, so samples must
 * arrive in order and a separate signal needs its own filter. The reverb sends one mono input
 * through two independent channels to get a stereo return.
 */
#include "Filters.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace sound {

Biquad::Biquad(Kind kind, double frequency, double q) : kind_(kind) {
    set(frequency, q);
}

void Biquad::set(double frequency, double q) {
    // Keeps the frequency above zero and below half the sample rate, where the formulas break
    // down.
    const double f = std::clamp(frequency, 10.0, 0.45 * kSampleRate);
    const double w = 2.0 * kPi * f / kSampleRate;
    const double cw = std::cos(w);
    // The floor on q prevents a division by zero.
    const double alpha = std::sin(w) / (2.0 * std::max(q, 0.05));
    const double a0 = 1.0 + alpha;
    double b0, b1, b2;
    switch (kind_) {
        case Kind::HighPass:
            b0 = (1.0 + cw) / 2.0;
            b1 = -(1.0 + cw);
            b2 = b0;
            break;
        case Kind::BandPass:
        default:
            b0 = alpha;
            b1 = 0.0;
            b2 = -alpha;
            break;
    }
    // Dividing by a0 here spares process() that division. The sample history is left alone, so a
    // sweep continues without a restart.
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = -2.0 * cw / a0;
    a2_ = (1.0 - alpha) / a0;
}

float Biquad::process(float x) {
    // Uses the two previous inputs and outputs; below, the older values must be shifted before the
    // newer ones are overwritten.
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
}

// A cutoff of 700 Hz at 44.1 kHz gives about 0.095, the share of the remaining distance covered
// per sample.
OnePole::OnePole(double cutoff) : a_(1.0 - std::exp(-2.0 * kPi * cutoff / kSampleRate)) {}

float OnePole::process(float x) {
    y_ += a_ * (x - y_);
    return static_cast<float>(y_);
}

namespace {
// Delay lengths (in samples at 44.1 kHz) of the classic small-room tuning.
constexpr int kCombLengths[] = {1116, 1188, 1277, 1356, 1422, 1491};
constexpr int kAllPassLengths[] = {556, 441, 341};
}  // namespace

// Feedback runs from 0.7 to 0.98, staying below 1 so the echoes die away; a room size of 0.5 gives
// 0.84.
Reverb::Reverb(double roomSize, double damping, int stereoSpread)
    : feedback_(static_cast<float>(0.7 + 0.28 * std::clamp(roomSize, 0.0, 1.0))),
      damping_(static_cast<float>(std::clamp(damping, 0.0, 1.0))) {
    for (int side = 0; side < 2; ++side) {
        Channel& ch = side == 0 ? left_ : right_;
        const int spread = side == 0 ? 0 : stereoSpread;
        for (int len : kCombLengths)
            ch.combs.push_back(Comb{std::vector<float>(len + spread, 0.0f)});
        for (int len : kAllPassLengths) {
            ch.allPasses.push_back(AllPass{std::vector<float>(len + spread, 0.0f)});
        }
    }
}

float Reverb::run(Channel& ch, float x) const {
    float out = 0.0f;
    for (Comb& c : ch.combs) {
        const float y = c.line[c.pos];
        // Smooths the echo before it is fed back, so high frequencies fade faster than low ones.
        c.store = y * (1.0f - damping_) + c.store * damping_;
        c.line[c.pos] = x + c.store * feedback_;
        if (++c.pos == c.line.size())
            c.pos = 0;
        out += y;
    }
    for (AllPass& a : ch.allPasses) {
        const float buffered = a.line[a.pos];
        const float y = buffered - out;
        a.line[a.pos] = out + buffered * 0.5f;
        if (++a.pos == a.line.size())
            a.pos = 0;
        out = y;
    }
    return out / static_cast<float>(std::size(kCombLengths));
}

// The delay lines are not cleared between calls, so a second call begins with the ringing of the
// first.
Stereo Reverb::process(const Mono& send) {
    Stereo out{Mono(send.size()), Mono(send.size())};
    for (std::size_t i = 0; i < send.size(); ++i) {
        out.left[i] = run(left_, send[i]);
        out.right[i] = run(right_, send[i]);
    }
    return out;
}

}  // namespace sound
