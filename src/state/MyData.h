#pragma once

#include "state/stScoreRecord.h"

// Saving and loading the player's progress, the running game and the score record. Each store goes
// to the activity's byte store and to a file (or the settings store) in the writable directory; each
// load prefers the activity store, then the file, then its backup, then the defaults. A save returns
// true only when it reached the disk. A failed one leaves memory as it was and each file either as
// it was or wholly replaced (when only the final sync of the folder failed); the activity store is
// written either way.

constexpr int kSaveGameVersion = 28;
constexpr const char* kProgressFileName = "SaveGData.bin";
constexpr const char* kGameFileName = "SaveGame.bin";

// Progress blocks into g_Data; progressLoaded is 1 afterwards. True when stored progress was found.
bool MyData_LoadGData();
// Progress blocks of g_Data to the activity store and "SaveGData.bin"; nothing before the load.
bool MyData_SaveGData();

// The saved game (g_Data.savedBody and savedGameExists); nothing is written before the load.
bool MyData_SaveGame();
// Fills savedBody and savedGameExists; gameLoadDone is 1 afterwards. True when a game can be continued.
bool MyData_LoadGame();
// The stored flag that "SaveGame.bin" holds a game.
bool MyData_bHavePlayingGame();

// The score record in the settings store.
bool MyData_SaveRecord(const stScoreRecord& record);
void MyData_LoadRecord(stScoreRecord& record);
