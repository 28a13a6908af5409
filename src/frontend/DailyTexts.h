#pragma once

#include <string>

#include "state/KDailyRecords.h"

// The daily stage's results as the daily page and the share line word them, in the player's
// language.

// "Cleared in 14 moves · 5,200 mana" or "Not cleared · 3,100 mana".
std::string dailyResultText(const stDailyRecord& record);
// "2027-01-02 · level 40 · 6,100 mana".
std::string dailyBestText(const stDailyRecord& record);
// "Stonewright daily 2027-01-03 · level 23 · cleared in 14 moves · 5,200 mana".
std::string dailyShareLine(const stDailyRecord& record);
// "1 day", "3 days".
std::string dailyStreakText(int days);
