#pragma once

#include <cstddef>
#include <type_traits>

#include "rules/SavedForms.h"

// The one list of the saved game body's fields, in stored order. f(x, y) is called with each field
// of a and the field of the same name in b: the body's Save and Load pair its members with the
// record's (stPuzzleBody), and the save codec visits the record with itself. A field added here is
// saved, restored and encoded everywhere; one the body or the record lacks fails to compile, and the
// codec checks at compile time that the list covers the record's every byte.
//
// The board (the record's last field) has a list of its own: the body stores it through
// KPuzzleData::Save and Load, the codec through its visitor of stPuzzleData.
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
