#pragma once

#include <cstdint>
#include <optional>

#include "rules/SavedForms.h"

// How the progress ("SaveGData.bin") and the saved game ("SaveGame.bin") describe one moment on disk.
//
// Each is replaced atomically on its own, but a crash may fall between the two writes. So both carry
// a save generation in bytes their layouts already had spare: the progress in its "normal" block
// (offset 88, with the saved-game mark at 92: 1 no game, 2 a game of this generation), the game in
// its first reserved words (offset 164, with its difficulty + 1 at 168). Files of older builds hold
// 0 there and load by the old rules.
//
// A moment that changes value on both sides (a stage start with its payment, a level cleared or
// lost, a game over, a restart, the background and the quit) is saved as one commit: the game is
// written first under generation g + 1, then the progress under g + 1. The progress is the commit
// point: a loader takes the progress, then the game of the progress's generation, from
// "SaveGame.bin" or, when a crash came between the two writes, from its backup "SaveGame.bin.bak",
// which still holds the game of generation g (the backup is durable before the file is replaced).
// So a crash leaves the moment before the commit or the one after it, never a mix.
//
// Between commits only the game moves (a turn end, an item used): it is written alone under the
// progress's own generation, which the progress on disk accepts whichever of the two copies a crash
// leaves. Progress written alone (the menus, the result panel) keeps its generation and gives the
// mark of the game in memory. A commit that failed leaves the next save of either kind to commit
// again. A game whose progress is lost entirely (both copies damaged) is offered only when it knows
// its own difficulty, and then resumed in it.

constexpr int32_t kSavedGameMarkNone = 1;
constexpr int32_t kSavedGameMarkGame = 2;

// The generation and the difficulty a game was saved with, written into its spare words.
void StampSavedGame(stPuzzleBody& body, int32_t generation, int difficulty);
// The game as the body keeps it in memory: without the generation and the difficulty.
void UnstampSavedGame(stPuzzleBody& body);
int32_t SavedGameGeneration(const stPuzzleBody& body);
// The difficulty the game was saved in; none for a game of an older build.
std::optional<int> SavedGameDifficulty(const stPuzzleBody& body);
// False for a game that the result panel ends (its stage was just cleared): it is never continued.
bool IsContinuableGame(const stPuzzleBody& body);
