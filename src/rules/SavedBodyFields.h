#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "rules/SaturatingCast.h"
#include "rules/SavedForms.h"

// The one list of the saved game body's fields, in stored order. f(x, y) is called with each field
// of a and the field of the same name in b: the body's Save and Load pair its members with the
// record's (stPuzzleBody), and the save codec visits the record with itself. A field added here is
// saved, restored and encoded everywhere; one the body or the record lacks fails to compile, and the
// codec checks at compile time that the list covers the record's every byte.
//
// The board (the record's last field) has a list of its own, VisitSavedPuzzleDataFields below: the
// body stores it through KPuzzleData::Save and Load.
template <class A, class B, class F>
constexpr void VisitSavedBodyFields(A& a, B& b, F&& f) {
    f(a.stateFlags, b.stateFlags);
    f(a.swapTimer, b.swapTimer);
    f(a.crashTimer, b.crashTimer);
    f(a.fallTimer, b.fallTimer);
    f(a.showTimer, b.showTimer);
    f(a.life, b.life);
    f(a.lifeMax, b.lifeMax);
    f(a.reservedShorts, b.reservedShorts);
    f(a.stagePhase, b.stagePhase);
    f(a.showIndex, b.showIndex);
    f(a.actState, b.actState);
    f(a.level, b.level);
    f(a.iceCount, b.iceCount);
    f(a.iceStep, b.iceStep);
    f(a.iceAccum, b.iceAccum);
    f(a.mana, b.mana);
    f(a.bestIncome, b.bestIncome);
    f(a.moves, b.moves);
    f(a.linesTotal, b.linesTotal);
    f(a.tuplesTotal, b.tuplesTotal);
    f(a.combosTotal, b.combosTotal);
    f(a.longestCombo, b.longestCombo);
    f(a.spiritsGathered, b.spiritsGathered);
    f(a.playType, b.playType);
    f(a.chances, b.chances);
    f(a.reservedWord, b.reservedWord);
    f(a.selCol, b.selCol);
    f(a.selRow, b.selRow);
    f(a.swapFromCol, b.swapFromCol);
    f(a.swapFromRow, b.swapFromRow);
    f(a.swapToCol, b.swapToCol);
    f(a.swapToRow, b.swapToRow);
    static_assert(std::extent_v<decltype(a.itemSlots)> == std::extent_v<decltype(b.itemSlots)>);
    for (size_t i = 0; i < std::extent_v<decltype(b.itemSlots)>; ++i) {
        f(a.itemSlots[i].itemId, b.itemSlots[i].itemId);
        f(a.itemSlots[i].slotCharges, b.itemSlots[i].slotCharges);
        f(a.itemSlots[i].slotEnabled, b.itemSlots[i].slotEnabled);
    }
    static_assert(std::extent_v<decltype(a.effects)> == std::extent_v<decltype(b.effects)>);
    for (size_t i = 0; i < std::extent_v<decltype(b.effects)>; ++i) {
        f(a.effects[i].effectId, b.effects[i].effectId);
        f(a.effects[i].effectTurns, b.effects[i].effectTurns);
    }
    f(a.itemCount, b.itemCount);
    f(a.effectCount, b.effectCount);
    f(a.spiritSeed, b.spiritSeed);
    f(a.reservedWords, b.reservedWords);
}

// The saved board's fields (stPuzzleData), in stored order. f(x, y) pairs a field the board keeps
// as the record does; own(y) is called with each field of the record b that the board keeps in a form
// of its own (the generator's seed, the show list and its count, the cells) or not at all (padding).
// KPuzzleData::Save and Load handle those themselves; the codec encodes them like the others.
template <class A, class B, class F, class Own>
constexpr void VisitSavedPuzzleDataFields(A& a, B& b, F&& f, Own&& own) {
    own(b.seed);
    f(a.reserved20, b.reserved20);
    f(a.questPending, b.questPending);
    f(a.comboCount, b.comboCount);
    f(a.linesThisMove, b.linesThisMove);
    f(a.manaBonus, b.manaBonus);
    f(a.manaMultiplier, b.manaMultiplier);
    f(a.reservedCount, b.reservedCount);
    f(a.linePoints, b.linePoints);
    f(a.lineCount, b.lineCount);
    f(a.lineCountX, b.lineCountX);
    f(a.lineCountY, b.lineCountY);
    f(a.lineCountD, b.lineCountD);
    f(a.lineCountRD, b.lineCountRD);
    own(b.padding47);
    f(a.passMana, b.passMana);
    own(b.showCount);
    own(b.board);
    own(b.showList);
    own(b.padding510);
    f(a.moveMana, b.moveMana);
    f(a.reservedInts, b.reservedInts);
}

// Copies one saved field between the live object and the record: arrays element by element, mana
// (kept as float, stored as int32) saturating, everything else converted to the other side's type.
template <class To, class From>
void CopySavedField(To& to, const From& from) {
    if constexpr (std::is_array_v<To>) {
        static_assert(std::extent_v<To> == std::extent_v<From>);
        for (size_t i = 0; i < std::extent_v<To>; ++i) {
            CopySavedField(to[i], from[i]);
        }
    } else if constexpr (std::is_integral_v<To> && std::is_floating_point_v<From>) {
        static_assert(std::is_same_v<To, int32_t>);
        to = SaturatingInt32(from);
    } else {
        to = static_cast<To>(from);
    }
}
