#pragma once

#include <cstdint>
#include <optional>

#include "state/KDailyRecords.h"

class KPuzzleBody_SinglePlay;

namespace engine {
struct InputScript;
}

// The daily stage on the game screen. A run plays the chosen day's level from the day's seed as
// normal play without items (KDailyStage holds the player's progress meanwhile), with every seed
// of the run taken from the day, so a retry meets the same board. The input of an attempt is
// recorded from the stage's entry; the recording of the day's record is kept in the data folder
// in the script format (times counted from the stage's entry), and a watching run plays it back
// instead of taking the player's input (a touch or key of the player's ends it).

// The menu page the daily stage returns to.
constexpr int kDailyMenuPage = 7;
constexpr const char* kDailyRecordingFile = "DailyRun.txt";

// The next run: the day it plays and whether it watches the day's kept recording.
void chooseDailyRun(int32_t day, bool watch);
// Back to the daily page, as a finished or stopped run goes.
void returnToDailyPage();
bool dailyRunWatching();

// Entering the game screen in the daily launch mode, before any seed of the stage is taken; and
// leaving it (nothing when no daily stage runs).
void enterDailyRun();
void leaveDailyRun();

// The attempt is over (its level cleared, or the game over). Not watching: the first finished
// attempt of the day becomes its record and its recording is kept; a later one is practice.
void finishDailyRun(const KPuzzleBody_SinglePlay& body, bool cleared);

// The attempt finished last in this process, and whether it was practice.
struct DailyAttempt {
    stDailyRecord result;
    bool practice = false;
};
std::optional<DailyAttempt> lastDailyAttempt();

// The kept recording when it is the day's (its seed clock is the day's seed) and reads.
bool loadDailyRecording(int32_t day, engine::InputScript& out);
