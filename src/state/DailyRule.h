#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The daily stage: one stage a day, the same for every player, chosen from the calendar date (UTC).
//
// The rule, fixed so that every build and machine agrees:
//   d     = the days since 1970-01-01 (the day number of the date)
//   h     = the 32-bit mix of d below (dailyMix)
//   seed  = h: the seed of the stage's board, its new stones and its spirits
//   week  = (d + 3) mod 7, 0 Monday .. 6 Sunday
//   band  = the normal levels 1 + 50 week / 7 .. 50 (week + 1) / 7 (integer division):
//           Monday 1-7, Tuesday 8-14, Wednesday 15-21, Thursday 22-28, Friday 29-35,
//           Saturday 36-42, Sunday 43-50, so that a week runs from easy to hard
//   level = the band's first level + (h >> 16) mod (the band's size)
// The stage is played as normal play with no items and the chances of its level (three).
struct DailyDate {
    int year = 1970;
    int month = 1;
    int day = 1;
    bool operator==(const DailyDate&) const = default;
};

// Day numbers of the dates the rule takes: 1970-01-01 (0) to 9999-12-31.
constexpr int32_t kFirstDailyDay = 0;
constexpr int32_t kLastDailyDay = 2932896;

// "YYYY-MM-DD" of a real calendar date from 1970 to 9999; false for anything else.
bool parseDailyDate(std::string_view text, DailyDate& out);
std::string formatDailyDate(const DailyDate& date);

int32_t dailyDayNumber(const DailyDate& date);
DailyDate dailyDateOfDay(int32_t day);
// The UTC date of a clock in seconds since 1970.
int32_t dailyDayOfClock(uint32_t seconds);

// 0 Monday .. 6 Sunday.
int dailyWeekday(int32_t day);
uint32_t dailyMix(int32_t day);
uint32_t dailySeed(int32_t day);
int dailyLevel(int32_t day);
