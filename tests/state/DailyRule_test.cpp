// The daily rule is shared by every player's machine: these tables pin it, so a change that would
// give two builds different boards for the same date fails here.
#include "state/DailyRule.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(DailyRule, DatesReadOnlyAsRealCalendarDays) {
    struct Case {
        const char* text;
        bool ok;
    };
    // 2000 is a leap year and 2100 is not, as a century must divide by 400. 1900-02-28 is a real
    // day but lies before 1970. The last rows have a sign or a space where a digit belongs, which
    // common number parsers would accept.
    const Case cases[] = {
        {"2027-01-03", true},  {"1970-01-01", true},  {"9999-12-31", true},  {"2000-02-29", true},
        {"2024-02-29", true},  {"1900-02-28", false}, {"2100-02-29", false}, {"2023-02-29", false},
        {"2027-04-31", false}, {"2027-13-01", false}, {"2027-00-10", false}, {"2027-01-00", false},
        {"1969-12-31", false}, {"2027-1-03", false},  {"2027/01/03", false}, {"2027-01-03x", false},
        {"", false},           {"+027-01-03", false}, {"2027-01- 3", false},
    };
    for (const Case& c : cases) {
        DailyDate date;
        EXPECT_EQ(parseDailyDate(c.text, date), c.ok) << c.text;
        if (c.ok) {
            // Formatting gives back the same text, so each accepted day has one spelling.
            EXPECT_EQ(formatDailyDate(date), c.text);
        }
    }
}

TEST(DailyRule, DayNumbersWeekdaysSeedsAndLevels) {
    struct Case {
        const char* date;
        int32_t day;
        // Day 0 was a Thursday, so the weekday equals (day + 3) mod 7: 20815 + 3 = 20818 = 7 *
        // 2974, which gives 0.
        int weekday;  // 0 Monday
        uint32_t seed;
        int level;
    };
    // The week of 2026-12-28 (Monday) to 2027-01-03 (Sunday) climbs from easy to hard.
    const Case cases[] = {
        {"1970-01-01", 0, 3, 2462723854u, 24},
        {"2000-02-29", 11016, 1, 1522999083u, 14},
        {"2026-12-28", 20815, 0, 4218334085u, 2},
        {"2026-12-29", 20816, 1, 142843197u, 10},
        {"2026-12-30", 20817, 2, 1562654529u, 17},
        {"2026-12-31", 20818, 3, 1886808001u, 28},
        {"2027-01-01", 20819, 4, 289677596u, 32},
        {"2027-01-02", 20820, 5, 2626293755u, 42},
        {"2027-01-03", 20821, 6, 2070215383u, 47},
        {"2027-01-04", 20822, 0, 4057124516u, 6},
        {"9999-12-31", kLastDailyDay, 4, 163462347u, 31},
    };
    for (const Case& c : cases) {
        DailyDate date;
        ASSERT_TRUE(parseDailyDate(c.date, date)) << c.date;
        EXPECT_EQ(dailyDayNumber(date), c.day) << c.date;
        // The reverse direction, from day number to date, must agree as well.
        EXPECT_EQ(dailyDateOfDay(c.day), date) << c.date;
        EXPECT_EQ(dailyWeekday(c.day), c.weekday) << c.date;
        EXPECT_EQ(dailySeed(c.day), c.seed) << c.date;
        EXPECT_EQ(dailyLevel(c.day), c.level) << c.date;
    }
}

TEST(DailyRule, EveryWeekdayKeepsToItsBandAndReachesAllOfIt) {
    // The bands join without a gap from 1 to 50. Six hold 7 levels, and Sunday's holds 8.
    const int first[7] = {1, 8, 15, 22, 29, 36, 43};
    const int last[7] = {7, 14, 21, 28, 35, 42, 50};
    std::set<int> seen[7];
    // Ten years of days, round trips of the calendar included.
    for (int32_t day = 20000; day < 20000 + 3653; ++day) {
        ASSERT_EQ(dailyDayNumber(dailyDateOfDay(day)), day);
        const int w = dailyWeekday(day);
        const int level = dailyLevel(day);
        ASSERT_GE(level, first[w]) << day;
        ASSERT_LE(level, last[w]) << day;
        seen[w].insert(level);
    }
    for (int w = 0; w < 7; ++w) {
        // Levels outside the band already stopped the test, so a set as large as the band means
        // that each level in it came up: 50 - 43 + 1 = 8 for Sunday.
        EXPECT_EQ(static_cast<int>(seen[w].size()), last[w] - first[w] + 1) << "weekday " << w;
    }
}

TEST(DailyRule, ClockGivesTheUtcDate) {
    EXPECT_EQ(dailyDayOfClock(0), 0);
    // Day 0 runs up to its last second, 86399; the next second starts day 1.
    EXPECT_EQ(dailyDayOfClock(86399), 0);
    EXPECT_EQ(dailyDayOfClock(86400), 1);
    // 2027-01-03 00:00:00 and 23:59:59 UTC.
    EXPECT_EQ(dailyDayOfClock(20821u * 86400u), 20821);
    EXPECT_EQ(dailyDayOfClock(20821u * 86400u + 86399u), 20821);
    // The largest 32-bit clock value: 4294967295 / 86400 is 49710 whole days, so the day number
    // must not overflow or turn negative on the way.
    EXPECT_EQ(formatDailyDate(dailyDateOfDay(dailyDayOfClock(4294967295u))), "2106-02-07");
}

}  // namespace
