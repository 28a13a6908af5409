/*
 * Builds short game sounds by layering synthesized tones, noise bursts, bells and plucked notes,
 * with no recorded audio as input. effectSound picks a recipe by number; the recipe starts from an
 * empty buffer, mixes its layers in at offsets given in seconds, and in many cases ends by passing
 * the mix through withRoom for reverb. Seeds are constants or come from the recipe's argument, and
 * no state is kept between calls, so a sound does not depend on which ones were rendered before
 * it. Gains are relative levels within one effect, since loudness matching comes later.
 */
#include "Effects.h"

#include <algorithm>
#include <cmath>

#include "Filters.h"
#include "Voices.h"

namespace sound {

namespace {

// Turns an offset in seconds into a sample index and mixes the source in there. Recipes never
// state a total length, so where the layers start and how long they last decides it.
void at(Mono& out, double seconds, const Mono& source, float gain) {
    mixInto(out, source, static_cast<std::size_t>(samplesFor(seconds)), gain);
}

// Adds a room around a dry sound; the buffer grows by `tail` seconds for the reverb to die away.
Mono withRoom(Mono dry, double roomSize, float wet, double tail) {
    // The reverb returns exactly as many samples as it is sent, so the silence has to be added
    // before the call; otherwise the ringing would be cut off where the dry sound ends.
    ensureLength(dry, dry.size() + static_cast<std::size_t>(samplesFor(tail)));
    Reverb room(roomSize, 0.4, 23);
    const Stereo wetSignal = room.process(dry);
    for (std::size_t i = 0; i < dry.size(); ++i) {
        // The stereo return is folded to mono as the average of both sides, hence the 0.5. The
        // reverb has already run over the whole dry signal, so adding into the same buffer here
        // does not feed back into it.
        dry[i] += wet * 0.5f * (wetSignal.left[i] + wetSignal.right[i]);
    }
    // The fade is capped at the tail length so that it stays within the added samples and leaves
    // the dry sound alone: a tail of 0.15 fades over 0.15 s, a tail of 0.6 over the last 0.3 s.
    fadeEdges(dry, 0.0, std::min(0.3, tail));
    return dry;
}

// Arguments are positional, so a caller that only wants its own attack must still write 0.0 for
// fEnd, as buttonClick does.
Mono sine(double f, double duration, double tau, double fEnd = 0.0, double attack = 0.003) {
    ToneSpec s;
    s.frequency = f;
    s.frequencyEnd = fEnd;
    s.duration = duration;
    // The last envelope time shrinks with short tones so that it cannot fill the whole note: 0.08
    // s gives 0.024 s, while from 0.1 s upwards it stays at 0.03 s.
    s.envelope = Envelope{attack, tau, 0.0, std::min(0.03, duration * 0.3)};
    return tone(s);
}

// A fixed attack of one millisecond keeps the onset sharp, which is what makes these read as
// knocks and clicks. Layers within one recipe use different seeds so that they are not built from
// the same noise.
Mono burst(double duration, double tau, double centre, double q, std::uint32_t seed, double centreEnd = 0.0) {
    NoiseSpec s;
    s.duration = duration;
    s.envelope = Envelope{0.001, tau, 0.0, std::min(0.02, duration * 0.3)};
    s.centre = centre;
    s.centreEnd = centreEnd;
    s.q = q;
    s.seed = seed;
    return noise(s);
}

// Lets recipes write pitches as MIDI numbers, where adding 12 is an octave and adding 7 a fifth,
// while the voices take hertz.
double note(int midi) {
    return midiToHz(midi);
}

// The soft click of every button: a small rounded wooden tock.
Mono buttonClick() {
    Mono out;
    at(out, 0.0, burst(0.025, 0.004, 2000.0, 1.2, 11), 0.35f);
    at(out, 0.0, sine(1150.0, 0.08, 0.012, 850.0, 0.002), 0.6f);
    at(out, 0.0, sine(2300.0, 0.03, 0.005, 0.0, 0.002), 0.12f);
    return out;
}

// Two stones scraping past each other and settling.
Mono stoneSwap() {
    Mono out;
    at(out, 0.0, burst(0.16, 0.07, 900.0, 0.9, 21, 1700.0), 0.35f);
    // Two knocks, at 0.02 s and 0.13 s, each pair a noise click with a low falling sine on the
    // same start. The second pair is slightly lower and quieter, which gives the settling; move a
    // click and its sine together.
    at(out, 0.02, burst(0.04, 0.01, 1400.0, 2.0, 22), 0.8f);
    at(out, 0.02, sine(190.0, 0.08, 0.02, 140.0), 0.3f);
    at(out, 0.13, burst(0.04, 0.01, 1200.0, 2.0, 23), 0.7f);
    at(out, 0.13, sine(170.0, 0.08, 0.02, 125.0), 0.28f);
    return out;
}

Mono stoneSelect() {
    Mono out;
    at(out, 0.0, burst(0.04, 0.008, 2200.0, 2.5, 31), 0.6f);
    at(out, 0.0, sine(880.0, 0.12, 0.03, 990.0), 0.45f);
    at(out, 0.0, sine(1760.0, 0.08, 0.015), 0.15f);
    return withRoom(out, 0.2, 0.15f, 0.15);
}

// Shattering crystal; more lines give more shards, a longer ring and a rising accent on top.
Mono crystalCrash(int lines) {
    Mono out;
    // Seeding from the line count gives each size of crash its own scatter of shards, yet the same
    // one on every render.
    Rng rng(100u + static_cast<std::uint32_t>(lines));
    NoiseSpec shatter;
    shatter.duration = 0.25 + 0.05 * lines;
    shatter.envelope = Envelope{0.001, 0.06 + 0.02 * lines, 0.0, 0.05};
    shatter.highPass = 2500.0;
    shatter.seed = 200u + static_cast<std::uint32_t>(lines);
    at(out, 0.0, noise(shatter), 0.45f);
    // One line gives 10 shards and six lines give 30. All shards draw from the one generator, so
    // adding or removing a draw inside the loop changes every shard after it.
    const int shards = 6 + 4 * lines;
    for (int i = 0; i < shards; ++i) {
        const double start = rng.uniform(0.0, 0.03 + 0.04 * lines);
        const double f = rng.uniform(1700.0, 5200.0);
        at(out, start, bell(f, rng.uniform(0.25, 0.5 + 0.1 * lines), 0.4, true),
           static_cast<float>(rng.uniform(0.08, 0.2)));
    }
    at(out, 0.0, sine(260.0, 0.12, 0.03, 140.0), 0.1f + 0.03f * lines);
    if (lines >= 2) {
        // Accents climb a pentatonic step per extra line.
        static constexpr int kAccent[] = {81, 83, 86, 88, 91};
        // The enclosing test keeps the index from going negative and the min keeps it inside the
        // table: 2 lines pick 81, 6 lines pick 91, and larger counts stay at 91.
        const int midi = kAccent[std::min(lines, 6) - 2];
        // A run of lines - 1 bells starts an octave below the accent and climbs two semitones at a
        // time. For 3 lines the accent is 83, so 71 sounds at 0.06 s and 73 at 0.13 s, with the
        // accent itself entering together with the first.
        for (int k = 0; k < lines - 1; ++k) {
            at(out, 0.06 + 0.07 * k, bell(note(midi - 12 + 2 * k), 0.9, 0.6, false), 0.22f);
        }
        at(out, 0.06, bell(note(midi), 1.0 + 0.1 * lines, 0.5, true), 0.3f);
    }
    return withRoom(out, 0.5 + 0.05 * lines, 0.3f, 0.5 + 0.1 * lines);
}

// A bright plucked note with a glass shimmer an octave up, stepping up the scale with the chain.
Mono comboStep(int step) {
    static constexpr int kLadder[] = {74, 76, 78, 81, 83, 86, 88};
    // The clamp protects the table lookup: step 1 gives 74, step 7 gives 88, and values outside
    // that range take the nearest end.
    const int midi = kLadder[std::clamp(step, 1, 7) - 1];
    Mono out;
    at(out, 0.0, pluck(note(midi), 0.5, 0.8, 300u + static_cast<std::uint32_t>(step)), 0.6f);
    at(out, 0.0, bell(note(midi + 12), 0.45, 0.5, true), 0.25f);
    at(out, 0.05, pluck(note(midi + 7), 0.4, 0.7, 310u + static_cast<std::uint32_t>(step)), 0.3f);
    return withRoom(out, 0.4, 0.25f, 0.35);
}

// Notes played one after another on a bell, optionally with a glass sparkle on top.
Mono chimeRun(const std::vector<int>& notes, double gap, double ring, bool sparkle, float room) {
    Mono out;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        // The gap only spaces the starts. With a ring longer than the gap the bells overlap into a
        // chord: three notes at a gap of 0.09 start at 0, 0.09 and 0.18 s and keep sounding
        // together.
        at(out, gap * i, bell(note(notes[i]), ring, 0.55, false), 0.5f);
        if (sparkle)
            at(out, gap * i, bell(note(notes[i] + 12), ring * 0.6, 0.4, true), 0.2f);
    }
    return withRoom(out, 0.55, room, 0.6);
}

// A brass-like voice for the fanfares: a filtered saw with a slight swell.
Mono horn(int midi, double duration) {
    ToneSpec s;
    s.frequency = note(midi);
    s.duration = duration;
    s.wave = Wave::Saw;
    // The last envelope time scales with the note so that quick fanfare notes still speak: 0.18 s
    // gets 0.054 s, while 1.2 s gets the full 0.15 s.
    s.envelope = Envelope{0.03, 0.6, 0.55, std::min(0.15, duration * 0.3)};
    s.vibratoDepth = 0.05;
    s.vibratoRate = 5.5;
    s.lowPass = 1400.0;
    return tone(s);
}

Mono levelClear() {
    Mono out;
    const int notes[] = {62, 66, 69, 74};
    for (int i = 0; i < 4; ++i)
        at(out, 0.12 * i, horn(notes[i], i == 3 ? 1.2 : 0.3), 0.35f);
    // The first three fanfare notes return softly at 0.48 s beneath the top note, which began at
    // 0.36 s and lasts until 1.56 s. Their 1.1 s ends at 1.58 s, so the chord closes almost as
    // one.
    for (int n : {62, 66, 69})
        at(out, 0.48, horn(n, 1.1), 0.18f);
    at(out, 0.48, bell(note(86), 1.4, 0.5, false), 0.3f);
    at(out, 0.48, bell(note(90), 1.2, 0.5, true), 0.15f);
    return withRoom(out, 0.6, 0.3f, 0.7);
}

Mono levelFailed() {
    Mono out;
    const int notes[] = {57, 55, 52, 50};
    for (int i = 0; i < 4; ++i) {
        ToneSpec s;
        s.frequency = note(notes[i]);
        // Notes start 0.3 s apart but last 0.42 s, so each runs 0.12 s into the next and the
        // descent stays connected. The final one is held for a full second and doubled by the sine
        // below.
        s.duration = i == 3 ? 1.0 : 0.42;
        s.wave = Wave::Triangle;
        s.envelope = Envelope{0.02, 0.5, 0.3, 0.12};
        s.lowPass = 900.0;
        at(out, 0.3 * i, tone(s), 0.6f);
    }
    at(out, 0.9, sine(note(50), 1.0, 0.5), 0.3f);
    return withRoom(out, 0.6, 0.3f, 0.6);
}

Mono levelGo() {
    Mono out;
    // The pickup note ends at 0.18 s, just after the main hit at 0.16 s, so no gap opens between
    // them.
    at(out, 0.0, horn(67, 0.18), 0.4f);
    at(out, 0.16, horn(74, 0.55), 0.45f);
    at(out, 0.16, horn(67, 0.55), 0.2f);
    at(out, 0.16, burst(0.5, 0.15, 3000.0, 0.8, 81, 7000.0), 0.12f);
    at(out, 0.16, bell(note(86), 0.7, 0.5, true), 0.15f);
    return withRoom(out, 0.5, 0.25f, 0.4);
}

// A rising whoosh of air with a magic sparkle at its end.
Mono itemUse() {
    Mono out;
    at(out, 0.0, burst(0.45, 0.3, 400.0, 1.6, 91, 3500.0), 0.7f);
    at(out, 0.0, sine(300.0, 0.4, 0.25, 900.0, 0.05), 0.2f);
    // The bells start at 0.25, 0.30, 0.35 and 0.40 s on notes 84, 87, 90 and 93, all before the
    // whoosh ends at 0.45 s, so the sparkle grows out of it.
    for (int i = 0; i < 4; ++i)
        at(out, 0.25 + 0.05 * i, bell(note(84 + 3 * i), 0.35, 0.5, true), 0.12f);
    return withRoom(out, 0.5, 0.25f, 0.3);
}

Mono itemAdd() {
    Mono out;
    at(out, 0.0, burst(0.03, 0.006, 2500.0, 2.0, 101), 0.4f);
    at(out, 0.0, bell(note(88), 0.35, 0.5, true), 0.5f);
    at(out, 0.0, sine(note(76), 0.2, 0.06), 0.25f);
    return withRoom(out, 0.3, 0.2f, 0.2);
}

// The order of the arguments sets the direction: effectSound passes 83, 88 for a rising pair and
// 88, 81 for a falling one.
Mono coinPair(int first, int second) {
    Mono out;
    at(out, 0.0, bell(note(first), 0.3, 0.6, true), 0.5f);
    at(out, 0.09, bell(note(second), 0.45, 0.6, true), 0.55f);
    at(out, 0.0, burst(0.02, 0.004, 5000.0, 2.0, 111), 0.2f);
    return withRoom(out, 0.3, 0.2f, 0.2);
}

Mono lifeDown() {
    Mono out;
    at(out, 0.0, burst(0.08, 0.02, 1800.0, 1.2, 131), 0.5f);
    ToneSpec s;
    s.frequency = 620.0;
    s.frequencyEnd = 180.0;
    s.duration = 0.6;
    s.wave = Wave::Triangle;
    s.envelope = Envelope{0.005, 0.3, 0.0, 0.1};
    s.vibratoDepth = 0.6;
    s.vibratoRate = 14.0;
    at(out, 0.02, tone(s), 0.55f);
    return withRoom(out, 0.4, 0.2f, 0.3);
}

// A freezing crack: a sharp split, a low crunch, and cold high partials ringing on.
Mono iceCrack() {
    Mono out;
    NoiseSpec split;
    split.duration = 0.12;
    split.envelope = Envelope{0.0005, 0.015, 0.0, 0.03};
    split.highPass = 3000.0;
    split.seed = 151;
    at(out, 0.0, noise(split), 0.8f);
    at(out, 0.0, burst(0.2, 0.05, 350.0, 1.0, 152), 0.5f);
    at(out, 0.03, burst(0.05, 0.008, 4000.0, 3.0, 153), 0.4f);
    for (double f : {2960.0, 3730.0, 4410.0, 5870.0})
        at(out, 0.01, bell(f, 0.8, 0.3, true), 0.1f);
    at(out, 0.0, sine(1200.0, 0.5, 0.2, 2400.0), 0.08f);
    return withRoom(out, 0.7, 0.35f, 0.5);
}

Mono stoneDrop() {
    Mono out;
    at(out, 0.0, sine(150.0, 0.18, 0.05, 85.0), 0.45f);
    at(out, 0.0, sine(320.0, 0.1, 0.025, 210.0), 0.3f);
    // The noise knock carries the impact; the pair at 0.07 s repeats it lower and at about half
    // the level, like a small bounce.
    at(out, 0.0, burst(0.06, 0.015, 600.0, 1.2, 161), 0.8f);
    at(out, 0.07, sine(130.0, 0.15, 0.04, 80.0), 0.2f);
    at(out, 0.07, burst(0.05, 0.012, 500.0, 1.2, 162), 0.4f);
    return out;
}

Mono spiritFlight() {
    Mono out;
    at(out, 0.0, burst(0.5, 0.3, 500.0, 2.5, 171, 3000.0), 0.5f);
    ToneSpec s;
    s.frequency = note(76);
    // The glide spans exactly one octave, 76 to 88, over the same 0.5 s in which the noise band
    // sweeps upward, so tone and air rise together.
    s.frequencyEnd = note(88);
    s.duration = 0.5;
    s.envelope = Envelope{0.08, 0.4, 0.0, 0.15};
    s.vibratoDepth = 0.2;
    s.vibratoRate = 7.0;
    at(out, 0.0, tone(s), 0.3f);
    return withRoom(out, 0.6, 0.35f, 0.4);
}

Mono warningBell() {
    Mono out;
    at(out, 0.0, bell(note(57), 2.4, 0.6, false), 0.7f);
    at(out, 0.0, burst(0.02, 0.004, 2000.0, 1.5, 181), 0.2f);
    return withRoom(out, 0.7, 0.3f, 0.6);
}

// Falling snow: a soft hiss that swells and settles, with a few cold twinkles in it.
Mono snowfall() {
    Mono out;
    NoiseSpec hiss;
    hiss.duration = 1.8;
    hiss.envelope = Envelope{0.6, 0.0, 1.0, 0.9};
    hiss.centre = 5000.0;
    hiss.centreEnd = 2500.0;
    hiss.q = 0.7;
    hiss.seed = 191;
    at(out, 0.0, noise(hiss), 0.35f);
    Rng rng(192);
    for (int i = 0; i < 9; ++i) {
        // The latest start is 1.3 s and a twinkle lasts 0.5 s, so none outlasts the 1.8 s hiss.
        // Changes to either length should keep that sum in mind.
        at(out, rng.uniform(0.1, 1.3), bell(rng.uniform(3000.0, 6500.0), 0.5, 0.3, true), 0.07f);
    }
    return withRoom(out, 0.8, 0.3f, 0.5);
}

Mono spiritArrives() {
    return chimeRun({88, 92, 95}, 0.07, 0.8, true, 0.4f);
}

// A page lifting away: paper rustle whose colour sweeps as the sheet moves through the air.
Mono pageTurn() {
    Mono out;
    NoiseSpec swish;
    swish.duration = 0.55;
    swish.envelope = Envelope{0.12, 0.0, 1.0, 0.3};
    swish.centre = 900.0;
    swish.centreEnd = 4200.0;
    swish.q = 0.9;
    swish.seed = 211;
    Mono body = noise(swish);
    // Paper crackle: an irregular amplitude flutter.
    Rng rng(212);
    float flutter = 1.0f;
    for (std::size_t i = 0; i < body.size(); ++i) {
        // A new random gain is drawn once per 220 samples and held in between, which makes the
        // level jump in steps rather than glide. Sample 0 already draws one, so the starting value
        // of 1.0 is never heard.
        if (i % 220 == 0)
            flutter = 0.55f + 0.45f * std::fabs(rng.bipolar());
        body[i] *= flutter;
    }
    at(out, 0.0, body, 0.8f);
    // The sheet lands at 0.42 s, while the 0.55 s rustle is still fading. It is mixed in after the
    // flutter loop and so keeps an even level.
    at(out, 0.42, burst(0.05, 0.01, 1500.0, 1.2, 213), 0.25f);
    return out;
}

Mono lockOpens() {
    Mono out;
    at(out, 0.0, burst(0.03, 0.006, 2500.0, 3.0, 341), 0.7f);
    at(out, 0.0, bell(1900.0, 0.2, 0.3, true), 0.2f);
    at(out, 0.12, burst(0.04, 0.008, 1800.0, 3.0, 342), 0.8f);
    at(out, 0.12, sine(300.0, 0.08, 0.02, 200.0), 0.4f);
    for (int i = 0; i < 3; ++i)
        at(out, 0.2 + 0.06 * i, bell(note(86 + 4 * i), 0.4, 0.5, true), 0.18f);
    return withRoom(out, 0.4, 0.2f, 0.3);
}

Mono coins() {
    Mono out;
    Rng rng(351);
    for (int i = 0; i < 7; ++i) {
        // Starts are 0.05 s apart with at most 0.02 s of jitter, so the coins stay in order and at
        // least 0.03 s apart while still sounding uneven.
        at(out, 0.05 * i + rng.uniform(0.0, 0.02), bell(rng.uniform(2200.0, 4200.0), 0.35, 0.6, true),
           static_cast<float>(rng.uniform(0.2, 0.35)));
    }
    return withRoom(out, 0.35, 0.2f, 0.25);
}

// A stamp landing with a bright ring: the thump of a line of text or a reward.
Mono resultText() {
    Mono out;
    at(out, 0.0, sine(140.0, 0.2, 0.05, 90.0), 0.35f);
    at(out, 0.0, burst(0.05, 0.01, 1200.0, 1.0, 41), 0.4f);
    at(out, 0.02, bell(note(81), 0.5, 0.5, true), 0.45f);
    return withRoom(out, 0.4, 0.2f, 0.3);
}

// Warm chord that blooms after the level-clear fanfare.
Mono completeBloom() {
    Mono out;
    for (int n : {50, 57, 62, 66, 69}) {
        ToneSpec s;
        s.frequency = note(n);
        s.duration = 2.2;
        s.wave = Wave::Saw;
        s.envelope = Envelope{0.35, 1.2, 0.4, 0.9};
        s.vibratoDepth = 0.04;
        // The remainder gives the voices slightly different vibrato speeds, so the chord does not
        // waver in step: 50 gets 4.5, 66 gets 4.7, 57 and 62 get 4.9, and 69 gets 5.3.
        s.vibratoRate = 4.5 + 0.2 * (n % 5);
        s.lowPass = 1100.0;
        at(out, 0.0, tone(s), 0.16f);
    }
    at(out, 0.05, bell(note(81), 1.8, 0.5, false), 0.3f);
    at(out, 0.35, bell(note(86), 1.6, 0.5, true), 0.15f);
    return withRoom(out, 0.7, 0.35f, 0.8);
}

// A swap that made no line: a dull wooden double knock falling a fourth, short and unlike any
// reward, so the spent spirit is heard without being scolded.
Mono noLine() {
    Mono out;
    at(out, 0.0, burst(0.03, 0.006, 900.0, 1.4, 171), 0.4f);
    // Each knock also sags two semitones within itself, 57 to 55 here and 52 to 50 in the second.
    // The fourth is the five semitones between their starting notes.
    at(out, 0.0, sine(note(57), 0.16, 0.05, note(55), 0.002), 0.6f);
    at(out, 0.11, burst(0.03, 0.006, 700.0, 1.4, 172), 0.35f);
    at(out, 0.11, sine(note(52), 0.22, 0.07, note(50), 0.002), 0.55f);
    return withRoom(out, 0.25, 0.12f, 0.15);
}

}  // namespace

// Numbers 1 to 39 and 44 have a recipe. The numbers are the interface to the caller, so a recipe
// can be changed freely but should not move to another number.
Mono effectSound(int number) {
    switch (number) {
        case 1:
            return stoneSwap();
        case 2:
            return stoneSelect();
        case 3:
            return crystalCrash(1);
        case 4:
            return resultText();
        case 5:
            return buttonClick();
        case 6:
            return levelClear();
        case 7:
            return levelFailed();
        case 8:
            return levelGo();
        case 9:
            return itemUse();
        case 10:
            return itemAdd();
        case 11:
            return coinPair(83, 88);
        case 12:
            return coinPair(88, 81);
        case 13:
            return lifeDown();
        case 14:
            return chimeRun({81, 88}, 0.12, 0.6, false, 0.35f);
        case 15:
            return iceCrack();
        case 16:
            return stoneDrop();
        case 17:
            return spiritFlight();
        case 18:
            return warningBell();
        case 19:
            return snowfall();
        case 20:
            return spiritArrives();
        case 21:
            return pageTurn();
        case 22:
        case 23:
        case 24:
        case 25:
        case 26:
            // Numbers 22 to 26 stand for 2 to 6 lines; the single-line crash is number 3.
            return crystalCrash(number - 20);
        case 27:
        case 28:
        case 29:
        case 30:
        case 31:
        case 32:
        case 33:
            // Numbers 27 to 33 become chain steps 1 to 7, matching the seven notes of the ladder.
            return comboStep(number - 26);
        case 34:
            return lockOpens();
        case 35:
            return coins();
        case 36:
            return chimeRun({76, 80}, 0.1, 0.7, false, 0.3f);
        case 37:
            return chimeRun({76, 80, 83}, 0.09, 0.8, true, 0.35f);
        case 38:
            return chimeRun({76, 80, 83, 88}, 0.08, 1.0, true, 0.4f);
        case 39:
            return completeBloom();
        case 44:
            return noLine();
        default:
            // An unknown number yields a buffer with no samples, not silence of some length, so a
            // caller can detect it by checking for empty.
            return {};
    }
}

}  // namespace sound
