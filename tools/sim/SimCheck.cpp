/*
 * Compares the body of a running game with what the screen has counted from its messages, and
 * stops at the first disagreement with a one-line reason in why. AfterStep looks at the live
 * state: the cells first, then the queue, then, once the queue is empty, the counters. AtTurnEnd
 * sends the body through a saved record into a second body owned by the checker and compares the
 * two records byte for byte.
 */
#include "SimCheck.h"

#include <bit>
#include <cstring>

#include "SimScreen.h"
#include "rules/BoardSize.h"
#include "rules/KMsgSystem_Manager.h"
#include "rules/KPuzzleBody_SinglePlay.h"

namespace {

std::string At(const char* what, int col, int row) {
    return std::string(what) + " at (" + std::to_string(col) + ", " + std::to_string(row) + ")";
}

template <class T>
std::string Differs(const char* name, T body, long long expected) {
    return std::string(name) + " is " + std::to_string(body) + ", expected " + std::to_string(expected);
}

}  // namespace

// The second body gets the same board size as the one PlayGames creates. It is reused, so each
// turn end loads over what the previous one left in it.
SimChecker::SimChecker() : scratch_(std::make_unique<KPuzzleBody_SinglePlay>()) {
    scratch_->M__Init(kBoardColumns, kBoardRows);
}

SimChecker::~SimChecker() = default;

bool SimChecker::AfterStep(const KPuzzleBody_SinglePlay& body, const SimScreen& screen,
                           std::string& why) const {
    const KPuzzleData& board = body.board;
    const bool waiting = screen.WaitingForInput();
    for (int c = 0; c < board.rowStride; ++c) {
        for (int r = 0; r < board.rowCount; ++r) {
            const KPuzzleCell& cell = board.Cell(c, r);
            const unsigned colours = cell.flags & CELL_COLOR_MASK;
            // A popcount of 0 means a cell without a colour, 2 or more a cell with several; both
            // fail here.
            if (std::popcount(colours) != 1) {
                why = At("a stone without exactly one colour bit", c, r);
                return false;
            }
            // With a single bit left, its position is the colour number: colour bits 0b0100 belong
            // to colour 2.
            if (cell.colour != std::countr_zero(colours)) {
                why = At("a colour bit that does not match the colour", c, r);
                return false;
            }
            // These marks are normal while stones move, so they count as leftovers only once the
            // body waits for the player.
            if (waiting && cell.Has(CELL_MATCHED | CELL_FALLING)) {
                why = At("a matched or falling mark left while waiting for input", c, r);
                return false;
            }
        }
    }
    if (screen.QueueOverflowed()) {
        why = "the message queue filled up";
        return false;
    }
    if (!g_MsgManager.IsEmpty()) {
        return true;  // the counters are compared once the screen has seen every message
    }
    const SimScreen::LevelCounters& seen = screen.Level();
    if (body.moves != seen.swapsDone) {
        why = Differs("moves", body.moves, seen.swapsDone);
        return false;
    }
    if (body.spiritsGathered != seen.spiritLife) {
        why = Differs("spiritsGathered", body.spiritsGathered, seen.spiritLife);
        return false;
    }
    if (body.combosTotal != seen.combos || body.longestCombo != seen.longestCombo) {
        why = Differs("combosTotal", body.combosTotal, seen.combos) + " / " +
              Differs("longestCombo", body.longestCombo, seen.longestCombo);
        return false;
    }
    if (body.tuplesTotal != seen.tuples) {
        why = Differs("tuplesTotal", body.tuplesTotal, seen.tuples);
        return false;
    }
    // Each started swap costs one life and spiritLife is added back: 30 at the start, 4 swaps
    // started and 2 regained leave 28. Swaps started count here, whereas moves above is compared
    // with swaps done.
    if (seen.playing && body.life != seen.lifeAtStart - seen.swapsStarted + seen.spiritLife) {
        why = Differs("life", body.life, seen.lifeAtStart - seen.swapsStarted + seen.spiritLife);
        return false;
    }
    if (body.life < 0) {
        why = Differs("life", body.life, 0);
        return false;
    }
    // A free slot holds -1, so itemCount has to equal the number of slots with another id.
    int occupied = 0;
    for (const auto& slot : body.itemSlots) {
        occupied += slot.itemId != -1 ? 1 : 0;
    }
    if (body.itemCount != occupied) {
        why = Differs("itemCount", body.itemCount, occupied);
        return false;
    }
    // Must pass before the loop below, which takes effectCount as its bound for indexing effects.
    if (body.effectCount < 0 || body.effectCount > kMaxEffects) {
        why = Differs("effectCount", body.effectCount, kMaxEffects);
        return false;
    }
    for (int i = 0; i < body.effectCount; ++i) {
        if (body.effects[i].effectTurns <= 0) {
            why = "an effect without turns left is still active";
            return false;
        }
    }
    if (body.mana < 0.f || body.bestIncome < 0.f || body.bestIncome > body.mana) {
        why = "mana " + std::to_string(body.mana) + " and best income " + std::to_string(body.bestIncome) +
              " disagree";
        return false;
    }
    if (body.chances < 0 || body.chances > 3 || body.iceCount < 1 || body.iceAccum < 0) {
        why = "chances or ice counters out of range";
        return false;
    }
    return true;
}

bool SimChecker::AtTurnEnd(KPuzzleBody_SinglePlay& body, std::string& why) {
    // Both records start out the same, so bytes that Save leaves alone compare equal.
    stPuzzleBody first{};
    stPuzzleBody second{};
    body.Save(first);
    // A load that reports a repair fails the check at once, before any bytes are compared.
    if (!scratch_->Load(first)) {
        why = "a freshly saved record needed repair when loaded";
        return false;
    }
    scratch_->Save(second);
    if (std::memcmp(&first, &second, sizeof first) != 0) {
        why = "saving, loading and saving the body again gives different bytes";
        return false;
    }
    return true;
}
