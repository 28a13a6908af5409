#pragma once

// How the game screen's next entry starts its run. The numbers are the ones the menus, the lesson
// list and the command line have always passed.
enum class LaunchMode : int {
    None = 0,       // entering starts nothing (the screen only shows its board)
    NewStage = 1,   // a new stage of the launch level
    SavedGame = 3,  // the saved game
    Lesson = 4,     // the tutorial lesson of the launch level
    Daily = 5,      // the daily stage (screen/DailyRun.h): a new stage of the day's level
};
