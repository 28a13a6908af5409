#pragma once

#include <functional>
#include <string>

#include "state/stScoreRecord.h"

// Saving and loading the player's progress, the running game and the score record. Each store goes
// to the activity's byte store and to a file (or the settings store) in the writable directory; each
// load prefers the activity store, then the file, then its backup, then the defaults. A save returns
// true only when it reached the disk. A failed one leaves memory as it was and each file either as
// it was or wholly replaced (when only the final sync of the folder failed); the activity store is
// written either way. The progress and the saved game are kept at one moment on disk by the order of
// their writes and a shared generation (state/SaveGeneration.h). While the daily stage runs, the
// player's own progress is what every save stores.

constexpr int kSaveGameVersion = 28;
constexpr const char* kProgressFileName = "SaveGData.bin";
constexpr const char* kGameFileName = "SaveGame.bin";

// Progress blocks into g_Data; progressLoaded is 1 afterwards. True when stored progress was found.
bool MyData_LoadGData();
// Progress blocks of g_Data to "SaveGData.bin" and the activity store; nothing before the load. A
// payment held for a stage not begun yet is given back in what is stored.
bool MyData_SaveGData();

// The saved game (g_Data.savedBody) alone, as a turn end moves it; when no game is saved, or the
// progress on disk does not point at this game yet, the progress is committed with it instead.
// Nothing is written before the load.
bool MyData_SaveGame();
// The progress and the saved game (or that there is none) as one commit: a crash at any moment
// leaves both as they were or both as they are now.
bool MyData_SaveProgressAndGame();
// The commit of a stage's start: the payment held since the level preparation is spent with it.
bool MyData_SaveStageStart();
// Fills savedBody and savedGameExists (and, for a game whose progress was lost, the difficulty it was
// saved in); gameLoadDone is 1 afterwards. True when a game can be continued. Runs after the
// progress load, whose generation chooses the game.
bool MyData_LoadGame();
// The stored flag that "SaveGame.bin" holds a game.
bool MyData_bHavePlayingGame();

// Called once per run, at the first save that could not reach the disk (a read-only data folder, a
// full disk), with the reason, which also goes to standard error; the files keep their last save.
// Setting a listener makes the next failure reported again.
void MyData_SetSaveFailureListener(std::function<void(const std::string& reason)> listener);

// The score record in the settings store.
bool MyData_SaveRecord(const stScoreRecord& record);
void MyData_LoadRecord(stScoreRecord& record);
