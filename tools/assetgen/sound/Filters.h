#pragma once

#include <vector>

#include "Synth.h"

namespace sound {

// Second-order filter after the well-known audio-EQ formulas; coefficients may be changed while it
// runs, which the sweeping effects do every few samples.
class Biquad {
public:
    enum class Kind { HighPass, BandPass };
    Biquad(Kind kind, double frequency, double q);
    void set(double frequency, double q);
    float process(float x);

private:
    Kind kind_;
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// One-pole smoothing low pass, for gentle darkening of a voice.
class OnePole {
public:
    explicit OnePole(double cutoff);
    float process(float x);

private:
    double a_;
    double y_ = 0;
};

// A small room: parallel damped comb filters into series all-pass filters, with slightly different
// delay lengths per channel for width. Stateful, so a whole piece is run through it in order.
class Reverb {
public:
    Reverb(double roomSize, double damping, int stereoSpread);
    // Processes a mono send into a stereo return of the same length.
    Stereo process(const Mono& send);

private:
    struct Comb {
        std::vector<float> line;
        std::size_t pos = 0;
        float store = 0;
    };
    struct AllPass {
        std::vector<float> line;
        std::size_t pos = 0;
    };
    struct Channel {
        std::vector<Comb> combs;
        std::vector<AllPass> allPasses;
    };
    float run(Channel& channel, float x) const;

    Channel left_;
    Channel right_;
    float feedback_;
    float damping_;
};

}  // namespace sound
