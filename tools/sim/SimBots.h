#pragma once

#include <cstdint>

#include "SimOptions.h"

class KPuzzleBody_SinglePlay;
class SimScreen;

// A small deterministic generator for the bots' own choices; the C library's generator belongs to the
// body and the screen and is never touched by a bot.
class SimRandom {
public:
    explicit SimRandom(uint64_t seed) : state_(seed) {}
    uint64_t Next();
    // Uniform in 0 .. n - 1 (n > 0).
    uint32_t Below(uint32_t n) { return static_cast<uint32_t>((Next() >> 32) * n >> 32); }

private:
    uint64_t state_;
};

// Plays the player's side whenever the body waits for input: touches two stones for a swap, or uses
// an item and picks its stones.
class SimPlayer {
public:
    SimPlayer(const SimOptions& options, uint64_t seed, int loadout);

    // The items the player takes into every stage (the item slots of the preparation screen).
    void ChooseItems(int16_t slots[4]) const;
    // One action; false when no swap is possible at all.
    bool Act(KPuzzleBody_SinglePlay& body, SimScreen& screen);
    int64_t ItemsUsed() const { return itemsUsed_; }

private:
    struct Swap {
        int fromBit = -1;
        int toBit = -1;
        float mana = 0.f;
    };
    bool RandomSwap(KPuzzleBody_SinglePlay& body);
    // The first swap of the game's hint, the one its arrow shows first; false when it finds none.
    bool HintSwap(KPuzzleBody_SinglePlay& body);
    // The legal swap with the most mana in its first pass (ties: the first in hint order); with jumps
    // the swaps two cells away count too.
    Swap BestSwap(const KPuzzleBody_SinglePlay& body, bool jumps) const;
    bool UseItem(KPuzzleBody_SinglePlay& body, const Swap& best);
    bool PickCrashStone(KPuzzleBody_SinglePlay& body, SimScreen& screen);
    bool PaintPath(KPuzzleBody_SinglePlay& body, SimScreen& screen);
    static void Touch(KPuzzleBody_SinglePlay& body, int fromBit, int toBit);

    SimBot bot_;
    bool items_;
    int loadout_;
    SimRandom random_;
    int64_t itemsUsed_ = 0;
};
