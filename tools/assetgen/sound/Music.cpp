#include "Music.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "Filters.h"
#include "Voices.h"

namespace sound {

namespace {

enum class Instrument { Lute, Flute, Drone, Drum, Harp };

struct NoteEvent {
    double beat;   // start, in beats from the start of the loop
    double beats;  // written length
    int midi;
    float gain;
    Instrument instrument;
};

using Mode = std::array<int, 7>;
constexpr Mode kDorian = {0, 2, 3, 5, 7, 9, 10};
constexpr Mode kAeolian = {0, 2, 3, 5, 7, 8, 10};
constexpr Mode kMixolydian = {0, 2, 4, 5, 7, 9, 10};

// A scale degree counted from the tonic (negative and beyond the octave allowed) to a MIDI note.
int degreeToMidi(int tonic, const Mode& mode, int degree) {
    const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    const int inOctave = degree - 7 * octave;
    return tonic + 12 * octave + mode[inOctave];
}

struct Phrase {
    std::array<int, 4> chords;  // chord root per bar, as a scale degree
    int melody;                 // melody variant, -1 for none
};

struct PieceStyle {
    int tonic;
    Mode mode;
    double bpm;
    int beatsPerBar;
    std::vector<Phrase> phrases;
    std::uint32_t seed;
    bool drum;
    double melodyDensity;  // 0 sparse, 1 busy
};

struct Piece {
    double bpm;
    double totalBeats;
    std::vector<NoteEvent> notes;
};

// Rhythms of one bar, in beats; the generator picks from the ones that fill the bar.
const std::vector<std::vector<double>>& rhythmsFor(int beatsPerBar, double density) {
    static const std::vector<std::vector<double>> kCalm4 = {{2, 2},    {3, 1},        {1, 1, 2},
                                                            {2, 1, 1}, {1.5, 0.5, 2}, {4}};
    static const std::vector<std::vector<double>> kBusy4 = {{1, 1, 1, 1}, {1.5, 0.5, 1, 1}, {0.5, 0.5, 1, 2},
                                                            {1, 1, 2},    {2, 1, 1},        {1, 0.5, 0.5, 2}};
    static const std::vector<std::vector<double>> kDance3 = {
        {1, 1, 1}, {2, 1}, {1.5, 0.5, 1}, {0.5, 0.5, 1, 1}, {1, 0.5, 0.5, 1}, {3}};
    if (beatsPerBar == 3)
        return kDance3;
    return density > 0.5 ? kBusy4 : kCalm4;
}

// The chord tone (root, third or fifth of `root`) nearest to `wish`; a closing note avoids the fifth.
int nearestChordTone(int wish, int root, bool closing) {
    int best = wish;
    int bestDistance = 100;
    for (int d = 3; d <= 15; ++d) {
        const int rel = ((d - root) % 7 + 7) % 7;
        if (rel != 0 && rel != 2 && rel != 4)
            continue;
        if (closing && rel == 4)
            continue;
        const int distance = std::abs(d - wish);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = d;
        }
    }
    return best;
}

// Composes one four-bar melody over the phrase's chords: strong beats land on chord tones near the
// previous note and the notes between move by step. The third bar answers the first with the same
// rhythm and contour from a new chord tone, and the last bar settles on a long root or third.
std::vector<NoteEvent> composeMelody(const PieceStyle& style, const Phrase& phrase, double startBeat) {
    Rng rng(style.seed * 7919u + static_cast<std::uint32_t>(phrase.melody) * 104729u + 17u);
    const auto& rhythms = rhythmsFor(style.beatsPerBar, style.melodyDensity);
    std::vector<NoteEvent> out;
    std::vector<double> motifRhythm;
    std::vector<int> motifContour;      // degrees relative to the motif's first note
    int degree = 7 + 2 * rng.below(2);  // start on the tonic or the third, an octave up
    for (int bar = 0; bar < 4; ++bar) {
        const bool closing = bar == 3;
        const bool answer = bar == 2;
        std::vector<double> rhythm;
        if (closing) {
            rhythm = {static_cast<double>(style.beatsPerBar)};
        } else if (answer) {
            rhythm = motifRhythm;
        } else {
            rhythm = rhythms[static_cast<std::size_t>(rng.below(static_cast<int>(rhythms.size())))];
        }
        double beat = startBeat + bar * style.beatsPerBar;
        const int root = phrase.chords[static_cast<std::size_t>(bar)];
        int first = degree;
        for (std::size_t k = 0; k < rhythm.size(); ++k) {
            if (k == 0) {
                degree = nearestChordTone(degree + rng.below(5) - 2, root, closing);
                first = degree;
            } else if (answer) {
                degree = first + motifContour[k];
            } else if (rhythm[k] >= 2.0) {
                degree = nearestChordTone(degree + rng.below(3) - 1, root, false);
            } else {
                const int step = rng.below(3) == 0 ? 2 : 1;
                degree += rng.below(2) == 0 ? -step : step;
            }
            degree = std::clamp(degree, 4, 14);
            if (bar == 0)
                motifContour.push_back(degree - first);
            out.push_back(NoteEvent{beat, rhythm[k], degreeToMidi(style.tonic, style.mode, degree), 0.34f,
                                    Instrument::Flute});
            beat += rhythm[k];
        }
        if (bar == 0)
            motifRhythm = rhythm;
    }
    return out;
}

Piece compose(const PieceStyle& style) {
    Piece piece;
    piece.bpm = style.bpm;
    const int bpb = style.beatsPerBar;
    int bar = 0;
    for (const Phrase& phrase : style.phrases) {
        const double phraseStart = static_cast<double>(bar * bpb);
        // Drones on the tonic and the fifth, one per phrase, overlapping the next one a little.
        piece.notes.push_back(
            NoteEvent{phraseStart, 4.0 * bpb + 1.0, style.tonic - 24, 0.16f, Instrument::Drone});
        piece.notes.push_back(
            NoteEvent{phraseStart, 4.0 * bpb + 1.0, style.tonic - 17, 0.09f, Instrument::Drone});
        for (int b = 0; b < 4; ++b, ++bar) {
            const int root = phrase.chords[static_cast<std::size_t>(b)];
            const double barStart = static_cast<double>(bar * bpb);
            const std::array<int, 4> tones = {degreeToMidi(style.tonic - 12, style.mode, root),
                                              degreeToMidi(style.tonic - 12, style.mode, root + 2),
                                              degreeToMidi(style.tonic - 12, style.mode, root + 4),
                                              degreeToMidi(style.tonic - 12, style.mode, root + 7)};
            // Lute: a broken chord in eighths, its bass an octave down on the downbeat. Phrases
            // alternate between a rising and a turning figure.
            static constexpr int kPattern4[2][8] = {{0, 1, 2, 1, 3, 2, 1, 2}, {0, 2, 3, 2, 1, 2, 3, 2}};
            static constexpr int kPattern3[2][6] = {{0, 2, 1, 3, 2, 1}, {0, 1, 2, 3, 2, 1}};
            const std::size_t figure = static_cast<std::size_t>(bar / 4) % 2;
            const int steps = bpb * 2;
            for (int s = 0; s < steps; ++s) {
                const int pick = bpb == 3 ? kPattern3[figure][s] : kPattern4[figure][s];
                const float gain = s == 0 ? 0.34f : (s % 2 == 0 ? 0.26f : 0.2f);
                piece.notes.push_back(NoteEvent{
                    barStart + 0.5 * s, 0.5, tones[static_cast<std::size_t>(pick)], gain, Instrument::Lute});
            }
            piece.notes.push_back(
                NoteEvent{barStart, static_cast<double>(bpb), tones[0] - 12, 0.3f, Instrument::Lute});
            if (style.drum) {
                piece.notes.push_back(NoteEvent{barStart, 1.0, 0, 0.5f, Instrument::Drum});
                if (bpb == 4) {
                    piece.notes.push_back(NoteEvent{barStart + 2.0, 1.0, 0, 0.3f, Instrument::Drum});
                    piece.notes.push_back(NoteEvent{barStart + 3.5, 0.5, 0, 0.18f, Instrument::Drum});
                } else {
                    piece.notes.push_back(NoteEvent{barStart + 2.0, 1.0, 0, 0.22f, Instrument::Drum});
                }
            }
        }
        if (phrase.melody >= 0) {
            std::vector<NoteEvent> melody = composeMelody(style, phrase, phraseStart);
            // A harp doubles the phrase's last note two octaves up, a small bell-like answer.
            const NoteEvent& tail = melody.back();
            piece.notes.push_back(NoteEvent{tail.beat + 0.5, 2.0, tail.midi + 12, 0.12f, Instrument::Harp});
            piece.notes.insert(piece.notes.end(), melody.begin(), melody.end());
        }
    }
    piece.totalBeats = static_cast<double>(bar * bpb);
    return piece;
}

struct Placement {
    float pan;   // -1 left .. 1 right
    float send;  // share sent to the room
};

Placement placementOf(Instrument instrument) {
    switch (instrument) {
        case Instrument::Lute:
            return {-0.35f, 0.25f};
        case Instrument::Flute:
            return {0.3f, 0.4f};
        case Instrument::Drone:
            return {0.0f, 0.2f};
        case Instrument::Drum:
            return {0.1f, 0.15f};
        case Instrument::Harp:
        default:
            return {-0.1f, 0.5f};
    }
}

Mono renderNote(const NoteEvent& e, double secondsPerBeat, std::uint32_t seed) {
    const double seconds = e.beats * secondsPerBeat;
    const double f = midiToHz(e.midi);
    switch (e.instrument) {
        case Instrument::Lute:
            return pluck(f, seconds + 0.9, 0.7, seed);
        case Instrument::Flute:
            return flute(f, seconds * 0.96, seed);
        case Instrument::Drone:
            return drone(f, seconds);
        case Instrument::Drum:
            return drum(e.gain > 0.4f ? 70.0 : 95.0, 0.35, seed);
        case Instrument::Harp:
        default:
            return bell(f, seconds + 0.5, 0.35, true);
    }
}

Stereo renderLoop(const Piece& piece, double roomSize) {
    const double secondsPerBeat = 60.0 / piece.bpm;
    const double samplesPerBeat = secondsPerBeat * kSampleRate;
    const auto loopLength = static_cast<std::size_t>(std::lround(piece.totalBeats * samplesPerBeat));
    Stereo dry;
    Mono send;
    std::uint32_t seed = 1;
    for (const NoteEvent& e : piece.notes) {
        const Mono voice = renderNote(e, secondsPerBeat, seed++);
        const auto start = static_cast<std::size_t>(std::lround(e.beat * samplesPerBeat));
        const Placement place = placementOf(e.instrument);
        const double angle = (place.pan + 1.0) * kPi / 4.0;
        mixInto(dry.left, voice, start, e.gain * static_cast<float>(std::cos(angle)));
        mixInto(dry.right, voice, start, e.gain * static_cast<float>(std::sin(angle)));
        mixInto(send, voice, start, e.gain * place.send);
    }
    // Room for the reverb to die away before the tail is folded back onto the start.
    const std::size_t total = std::max({dry.left.size(), dry.right.size(), send.size(), loopLength}) +
                              static_cast<std::size_t>(samplesFor(4.0));
    ensureLength(dry.left, total);
    ensureLength(dry.right, total);
    ensureLength(send, total);
    Reverb room(roomSize, 0.45, 23);
    const Stereo wet = room.process(send);
    for (std::size_t i = 0; i < total; ++i) {
        dry.left[i] += wet.left[i];
        dry.right[i] += wet.right[i];
    }
    wrapLoop(dry.left, loopLength);
    wrapLoop(dry.right, loopLength);
    return dry;
}

PieceStyle styleOf(int index) {
    switch (index) {
        case 0:
            // The menus: a calm dorian air over a drone, lute and flute.
            return PieceStyle{62,
                              kDorian,
                              68.0,
                              4,
                              {{{0, 6, 0, 4}, -1},
                               {{0, 6, 0, 4}, 0},
                               {{0, 6, 3, 0}, 1},
                               {{2, 6, 3, 4}, 2},
                               {{0, 6, 3, 0}, 1}},
                              11u,
                              false,
                              0.2};
        case 1:
            // A game: aeolian, a little more motion and a soft frame drum.
            return PieceStyle{57,
                              kAeolian,
                              80.0,
                              4,
                              {{{0, 5, 6, 0}, -1},
                               {{0, 5, 6, 0}, 0},
                               {{3, 0, 5, 4}, 1},
                               {{0, 5, 6, 0}, 0},
                               {{5, 6, 0, 4}, 2},
                               {{3, 5, 4, 0}, 3}},
                              23u,
                              true,
                              0.3};
        default:
            // A slow mixolydian dance in three.
            return PieceStyle{62,
                              kMixolydian,
                              108.0,
                              3,
                              {{{0, 6, 0, 4}, -1},
                               {{0, 6, 0, 4}, 0},
                               {{3, 0, 6, 0}, 1},
                               {{3, 0, 6, 4}, 2},
                               {{0, 6, 0, 4}, 0},
                               {{0, 6, 3, 0}, 3},
                               {{3, 0, 6, 0}, 1},
                               {{3, 4, 6, 0}, 4},
                               {{0, 6, 0, 4}, 0},
                               {{0, 6, 3, 0}, 3}},
                              37u,
                              true,
                              0.8};
    }
}

}  // namespace

Stereo musicTrack(int index) {
    const PieceStyle style = styleOf(std::clamp(index, 0, kMusicTrackCount - 1));
    return renderLoop(compose(style), 0.6);
}

Mono heartbeatLoop() {
    // Four beats at 96 per minute; each beat is a heavy "lub" and a lighter "dub".
    const std::size_t beatLength = static_cast<std::size_t>(std::lround(60.0 / 96.0 * kSampleRate));
    const std::size_t loopLength = 4 * beatLength;
    Mono out(loopLength + static_cast<std::size_t>(samplesFor(1.0)), 0.0f);
    // A triangle body carries odd harmonics, so the beat still reads on small speakers.
    ToneSpec lubSpec;
    lubSpec.frequency = 78.0;
    lubSpec.frequencyEnd = 48.0;
    lubSpec.duration = 0.2;
    lubSpec.wave = Wave::Triangle;
    lubSpec.envelope = Envelope{0.008, 0.06, 0.0, 0.05};
    ToneSpec dubSpec = lubSpec;
    dubSpec.frequency = 92.0;
    dubSpec.frequencyEnd = 58.0;
    dubSpec.duration = 0.16;
    // Every beat is the same pair of notes, so each is rendered once.
    const Mono lub = tone(lubSpec), dub = tone(dubSpec);
    for (std::size_t beat = 0; beat < 4; ++beat) {
        const std::size_t start = beat * beatLength;
        mixInto(out, lub, start, 1.0f);
        mixInto(out, dub, start + static_cast<std::size_t>(samplesFor(0.17)), 0.7f);
    }
    OnePole soften(700.0);
    for (float& x : out)
        x = soften.process(x);
    wrapLoop(out, loopLength);
    return out;
}

}  // namespace sound
