/*
 * Builds random but loadable progress and saved-game records from a caller's generator. Random
 * bytes go through the real decoder, then MakeUsable overwrites the fields that have a limited
 * range, and the others keep what was decoded. Each step draws from the same generator, so adding
 * or reordering draws changes every later record for a given seed.
 */
#pragma once

#include <cstdint>
#include <random>
#include <span>
#include <string>

#include "state/SaveCodec.h"
#include "state/SaveGeneration.h"

// Records of random bytes, made usable (levels, item ids, indices, colours and counts in range) so
// that a loader must accept them.
inline void MakeUsable(stProgress& p, std::mt19937& rng) {
    // Both bounds are inclusive and must fit int16_t, or the cast would change the value.
    const auto pick = [&rng](int lo, int hi) {
        return static_cast<int16_t>(std::uniform_int_distribution<int>(lo, hi)(rng));
    };
    p.normal.level = pick(1, 32767);
    p.easy.easyLevel = pick(1, 32767);
    p.normal.newStageIndex = pick(-1, 19);
    p.easy.easyNewStageIndex = pick(-1, 19);
    for (int16_t& id : p.normal.slotItem)
        id = pick(-1, 9);
    for (int16_t& id : p.normal.ownedItem)
        id = pick(-1, 9);
    for (int16_t& id : p.easy.easyOwnedItem)
        id = pick(-1, 9);
    p.normal.savedDifficulty = pick(0, 1);
}

inline void MakeUsable(stPuzzleBody& b, std::mt19937& rng) {
    const auto pick = [&rng](int lo, int hi) {
        return static_cast<int16_t>(std::uniform_int_distribution<int>(lo, hi)(rng));
    };
    // Totals are never negative and stop at 2^30, about half of INT32_MAX, so moderate additions
    // do not overflow.
    const auto total = [&rng] { return std::uniform_int_distribution<int32_t>(0, 1 << 30)(rng); };
    b.level = pick(1, 32767);
    // Starts at 1, so no record has zero chances left.
    b.chances = std::uniform_int_distribution<int32_t>(1, INT32_MAX)(rng);
    for (int32_t* t :
         {&b.moves, &b.linesTotal, &b.tuplesTotal, &b.combosTotal, &b.longestCombo, &b.spiritsGathered})
        *t = total();
    b.itemCount = pick(0, 4);
    b.effectCount = pick(0, 10);
    b.board.showCount = pick(0, kShowListSize);
    for (stItemSlot& slot : b.itemSlots)
        slot.itemId = pick(-1, 9);
    for (auto& column : b.board.board.cells) {
        for (KPuzzleCell& cell : column)
            cell.colour = pick(-1, kColourCount - 1);
    }
}

template <size_t N>
std::array<uint8_t, N> RandomBytes(std::mt19937& rng) {
    std::array<uint8_t, N> bytes{};
    // Each byte takes one draw and keeps its low 8 bits: 0x12345678 gives 0x78.
    for (uint8_t& b : bytes)
        b = static_cast<uint8_t>(rng());
    return bytes;
}

inline stProgress RandomProgress(std::mt19937& rng) {
    stProgress p;
    DecodeProgress(RandomBytes<kProgressFileSize>(rng), p);
    MakeUsable(p, rng);
    return p;
}

inline stPuzzleBody RandomBody(std::mt19937& rng) {
    stPuzzleBody b{};
    DecodeBody(RandomBytes<kBodyRecordSize>(rng), b);
    // Runs before the IsContinuableGame test, which must judge the final field values.
    MakeUsable(b, rng);
    // The words that carry the save generation and difficulty on disk are empty in memory.
    UnstampSavedGame(b);
    // A cleared stage is a game that has ended.
    if (!IsContinuableGame(b)) {
        b.stagePhase = 0;
    }
    return b;
}

// The span borrows the string's memory: the string must outlive it and stay unmodified meanwhile.
inline std::span<const uint8_t> BytesOf(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}
