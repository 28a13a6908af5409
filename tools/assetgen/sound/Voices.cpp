/*
 * Generates single notes and hits as new mono buffers, with noise drawn from a caller's seed so
 * that equal arguments repeat the same sound. tone, noise, flute and drone compute a raw sample,
 * filter it where needed and multiply it by the next EnvelopeRunner gain. bell and pluck decay by
 * their own arithmetic and finish with fadeEdges, while drum layers a tone and a noise burst. The
 * functions share no state, so they can run on several threads at once.
 */
#include "Voices.h"

#include <algorithm>
#include <cmath>

#include "Filters.h"

namespace sound {

namespace {

// Expects a phase in [0, 1). The triangle rises from -1 at 0 to 1 at 0.5 and falls back; the saw
// climbs from -1 towards 1 and jumps at the wrap.
float waveAt(Wave wave, double phase) {
    switch (wave) {
        case Wave::Sine:
            return static_cast<float>(std::sin(2.0 * kPi * phase));
        case Wave::Triangle:
            return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
        case Wave::Saw:
        default:
            return static_cast<float>(2.0 * phase - 1.0);
    }
}

}  // namespace

Mono tone(const ToneSpec& s) {
    EnvelopeRunner env(s.envelope, s.duration);
    Mono out(env.length());
    // Gliding in the logarithm covers equal musical intervals in equal times: from 440 to 880 Hz
    // the midpoint is about 622 Hz, not 660. Without an end frequency the ratio is 0 and the pitch
    // stays put.
    const double glideRatio = s.frequencyEnd > 0 ? std::log(s.frequencyEnd / s.frequency) : 0.0;
    OnePole smooth(s.lowPass > 0 ? s.lowPass : 20000.0);
    double phase = 0.0;
    for (int i = 0; i < env.length(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double progress = static_cast<double>(i) / env.length();
        double f = s.frequency * std::exp(glideRatio * progress);
        if (s.vibratoDepth > 0) {
            // The depth is in semitones, so 12 would swing the pitch a full octave each way.
            f *= std::pow(2.0, s.vibratoDepth / 12.0 * std::sin(2.0 * kPi * s.vibratoRate * t));
        }
        // Adding up phase step by step keeps the wave continuous while f changes; computing it as
        // f times t would make it jump.
        phase += f / kSampleRate;
        phase -= std::floor(phase);
        float x = waveAt(s.wave, phase);
        if (s.lowPass > 0)
            x = smooth.process(x);
        out[i] = x * env.next();
    }
    return out;
}

Mono noise(const NoiseSpec& s) {
    EnvelopeRunner env(s.envelope, s.duration);
    Mono out(env.length());
    Rng rng(s.seed);
    // The substitute values here and below only give the filters something valid to start with; a
    // filter whose frequency is not set is bypassed in the loop.
    Biquad band(Biquad::Kind::BandPass, s.centre > 0 ? s.centre : 1000.0, s.q);
    Biquad high(Biquad::Kind::HighPass, s.highPass > 0 ? s.highPass : 20.0, 0.707);
    const double sweep = (s.centre > 0 && s.centreEnd > 0) ? std::log(s.centreEnd / s.centre) : 0.0;
    for (int i = 0; i < env.length(); ++i) {
        // Retunes the band every 32 samples, about 0.7 ms, instead of recomputing the coefficients
        // for each one.
        if (sweep != 0.0 && i % 32 == 0) {
            band.set(s.centre * std::exp(sweep * static_cast<double>(i) / env.length()), s.q);
        }
        float x = rng.bipolar();
        // The filters run in series, band-pass first. With neither set, the result is plain white
        // noise under the envelope.
        if (s.centre > 0)
            x = band.process(x) * 2.0f;
        if (s.highPass > 0)
            x = high.process(x);
        out[i] = x * env.next();
    }
    return out;
}

Mono bell(double frequency, double duration, double brightness, bool glassy) {
    // Partial ratios of a struck bell and of a thin glass; decay times shrink with the ratio.
    static constexpr double kBell[] = {0.5, 1.0, 1.19, 1.56, 2.0, 2.51, 2.66, 3.01, 4.1};
    static constexpr double kGlass[] = {1.0, 2.32, 4.25, 6.63, 9.38};
    const double* ratios = glassy ? kGlass : kBell;
    const int count = glassy ? static_cast<int>(std::size(kGlass)) : static_cast<int>(std::size(kBell));
    const int n = std::max(1, samplesFor(duration));
    Mono out(n, 0.0f);
    const int attack = std::max(1, samplesFor(0.002));
    for (int p = 0; p < count; ++p) {
        const double f = frequency * ratios[p];
        // Skips partials above 19845 Hz, close to the 22050 Hz limit past which they would fold
        // back as false tones. A glassy note at 3000 Hz loses its top two, at 19890 and 28140 Hz.
        if (f > 0.45 * kSampleRate)
            continue;
        // The power sets how fast the upper partials weaken: each step multiplies by 0.95 at
        // brightness 1 but by 0.35 at 0. The lowest partial is held to 0.6.
        const double weight = (p == 0 ? 0.6 : 1.0) * std::pow(0.35 + 0.6 * brightness, p) / (1.0 + 0.15 * p);
        // For a 2 s bell the first partial has a time constant of 0.9 s and the second about 0.47
        // s; the glass shortens its upper partials further.
        const double tau = duration * 0.45 / (1.0 + 0.9 * p * (glassy ? 1.4 : 1.0));
        const double decay = std::exp(-1.0 / (tau * kSampleRate));
        // A rotating phasor instead of a sine per sample; a partial stops once it is inaudible.
        const double step = 2.0 * kPi * f / kSampleRate;
        const double c = std::cos(step), s = std::sin(step);
        double re = 1.0, im = 0.0;
        double amp = weight;
        for (int i = 0; i < n && amp > 1e-6; ++i) {
            const double ramp = i < attack ? static_cast<double>(i) / attack : 1.0;
            out[i] += static_cast<float>(amp * ramp * im);
            // The rotation needs the old re for both results, so the new one waits in nextRe until
            // im is updated.
            const double nextRe = re * c - im * s;
            im = re * s + im * c;
            re = nextRe;
            amp *= decay;
        }
    }
    fadeEdges(out, 0.0, std::min(0.05, duration * 0.2));
    return out;
}

// Plucked string by a recirculating delay line: one period of filtered noise is read round and
// round, and each slot is written back slightly averaged and quieter, so the high harmonics die
// first.
Mono pluck(double frequency, double duration, double brightness, std::uint32_t seed) {
    const int n = std::max(1, samplesFor(duration));
    const double period = kSampleRate / frequency;
    // The line holds whole samples only. At 440 Hz the period is about 100.23, giving len 100 and
    // frac 0.23, which the averaging below takes into account.
    const int len = std::max(2, static_cast<int>(period));
    const double frac = period - len;
    std::vector<float> line(len);
    Rng rng(seed);
    // A softened noise burst: brighter plucks keep more of the raw noise. Two poles keep the
    // attack from ticking.
    const double cutoff = std::min(300.0 + 2500.0 * brightness, 12.0 * frequency);
    OnePole shape(cutoff);
    OnePole shape2(cutoff);
    for (float& v : line)
        v = shape2.process(shape.process(rng.bipolar())) * 2.0f;
    Mono out(n);
    // Loss per period tuned so low notes ring longer than high ones.
    const float loss = static_cast<float>(0.996 - 0.0000035 * frequency);
    float previous = 0.0f;
    std::size_t pos = 0;
    for (int i = 0; i < n; ++i) {
        const float current = line[pos];
        const std::size_t next = pos + 1 == line.size() ? 0 : pos + 1;
        // The weights add up to 1, so a steady level is reduced only by loss. With frac at 0 this
        // is the plain mean of current and next; a larger frac moves weight to the older sample
        // and lengthens the loop slightly.
        const float averaged = static_cast<float>((1.0 - frac * 0.5) * 0.5 * (current + line[next]) +
                                                  frac * 0.25 * (previous + current));
        // Keeps the value as read, before its slot is overwritten with the averaged one.
        previous = current;
        line[pos] = averaged * loss;
        pos = next;
        out[i] = current;
    }
    fadeEdges(out, 0.004, std::min(0.08, duration * 0.3));
    return out;
}

Mono flute(double frequency, double duration, std::uint32_t seed) {
    Envelope e;
    // The caps limit attack and release to 30 % and 40 % of the note, so short notes still have
    // room for both.
    e.attack = std::min(0.08, duration * 0.3);
    e.decayTau = 1.6;
    e.sustain = 0.75;
    e.release = std::min(0.18, duration * 0.4);
    EnvelopeRunner env(e, duration);
    Mono out(env.length());
    Rng rng(seed);
    Biquad breath(Biquad::Kind::BandPass, frequency * 2.0, 2.0);
    OnePole soften(3200.0);
    double phase = 0.0;
    for (int i = 0; i < env.length(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Vibrato fades in over the first 0.35 s and then swings the pitch by 0.4 %, about 7
        // cents, either way.
        const double vibratoGrow = std::min(1.0, t / 0.35);
        const double f = frequency * (1.0 + 0.004 * vibratoGrow * std::sin(2.0 * kPi * 5.2 * t));
        phase += f / kSampleRate;
        phase -= std::floor(phase);
        const double w = 2.0 * kPi * phase;
        // The harmonics come from one phase, so they stay locked together through the vibrato.
        const double body = std::sin(w) + 0.22 * std::sin(2 * w) + 0.08 * std::sin(3 * w);
        const float air = breath.process(rng.bipolar()) * 0.18f;
        out[i] = soften.process(static_cast<float>(body) * 0.8f + air) * env.next();
    }
    return out;
}

Mono drone(double frequency, double duration) {
    Envelope e;
    e.attack = std::min(1.5, duration * 0.3);
    // With sustain at 1 the decay term vanishes, so the level holds at 1 between attack and
    // release.
    e.decayTau = 0.0;
    e.sustain = 1.0;
    e.release = std::min(2.0, duration * 0.4);
    EnvelopeRunner env(e, duration);
    Mono out(env.length());
    OnePole darken(700.0);
    OnePole darken2(900.0);
    double a = 0.0, b = 0.0;
    for (int i = 0; i < env.length(); ++i) {
        // Two slightly detuned saws beat slowly against each other.
        a += frequency / kSampleRate;
        // The beat rate is 0.3 % of the frequency: at 100 Hz the saws drift through one cycle in
        // about 3.3 s.
        b += frequency * 1.003 / kSampleRate;
        a -= std::floor(a);
        b -= std::floor(b);
        const float x = static_cast<float>((2.0 * a - 1.0) + (2.0 * b - 1.0)) * 0.5f;
        out[i] = darken2.process(darken.process(x)) * env.next();
    }
    return out;
}

Mono drum(double frequency, double duration, std::uint32_t seed) {
    ToneSpec body;
    // The pitch falls from 1.6 times the given frequency to the frequency itself over the whole
    // duration.
    body.frequency = frequency * 1.6;
    body.frequencyEnd = frequency;
    body.duration = duration;
    body.envelope = Envelope{0.002, duration * 0.25, 0.0, 0.03};
    Mono out = tone(body);
    NoiseSpec slap;
    // Capped at the drum's own duration, so mixing the slap in cannot lengthen the result.
    slap.duration = std::min(0.06, duration);
    slap.envelope = Envelope{0.001, 0.012, 0.0, 0.01};
    slap.centre = 1800.0;
    slap.q = 0.9;
    slap.seed = seed;
    mixInto(out, noise(slap), 0, 0.35f);
    return out;
}

}  // namespace sound
