/*
 * Packs the save generation and the difficulty into two reserved words of a game body and reads
 * them back.
 */
#include "state/SaveGeneration.h"

#include "rules/KPuzzleBody_SinglePlay.h"
#include "state/KGlobalData.h"

namespace {
// The spare words of the stored game that carry its generation and its difficulty + 1.
constexpr int kGenerationWord = 0;
constexpr int kDifficultyWord = 1;
}  // namespace

void StampSavedGame(stPuzzleBody& body, int32_t generation, int difficulty) {
    body.reservedWords[kGenerationWord] = static_cast<uint32_t>(generation);
    body.reservedWords[kDifficultyWord] = static_cast<uint32_t>(difficulty + 1);
}

void UnstampSavedGame(stPuzzleBody& body) {
    body.reservedWords[kGenerationWord] = 0;
    body.reservedWords[kDifficultyWord] = 0;
}

int32_t SavedGameGeneration(const stPuzzleBody& body) {
    return static_cast<int32_t>(body.reservedWords[kGenerationWord]);
}

// The word holds the difficulty plus one, so 0 can mean "not recorded"; a word that fits neither
// difficulty gives nullopt instead of a made-up one.
std::optional<int> SavedGameDifficulty(const stPuzzleBody& body) {
    const uint32_t word = body.reservedWords[kDifficultyWord];
    if (word == DIFFICULTY_NORMAL + 1 || word == DIFFICULTY_EASY + 1) {
        return static_cast<int>(word) - 1;
    }
    return std::nullopt;
}

// Both conditions must hold to end a game: a cleared phase without the BODY_STAGE_OPENED flag can
// still be continued.
bool IsContinuableGame(const stPuzzleBody& body) {
    return !(SavedStagePhase(body) == StagePhase::Cleared && (body.stateFlags & BODY_STAGE_OPENED));
}
