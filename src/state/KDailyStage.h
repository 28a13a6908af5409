#pragma once

#include "state/KGlobalData.h"

// While the daily stage runs, g_Data plays it: normal play, no items bought. The player's own
// progress waits here meanwhile, and is what every progress save (and load) of that time writes
// (and reads); leaving the daily stage puts it back, so whatever the stage paid or opened is gone
// with it.
class KDailyStage {
public:
    // Holds the progress and sets up g_Data for the daily stage; nothing when one runs already.
    static void begin();
    // Gives g_Data the held progress back; nothing when none runs.
    static void end();

    // For a save or a load while the daily stage runs: swaps the held progress into g_Data for its
    // lifetime.
    class PlayerProgress {
    public:
        PlayerProgress();
        ~PlayerProgress();
        PlayerProgress(const PlayerProgress&) = delete;
        PlayerProgress& operator=(const PlayerProgress&) = delete;

    private:
        bool swapped_ = false;
    };
};
