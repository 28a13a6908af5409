/*
 * Turns calendar dates into day numbers counted from 1970-01-01 and back, and derives a seed and a
 * level from a day number. The results depend on the day alone, so the same day gives the same
 * seed and level everywhere. The weekday picks a band of the normal levels, and the mixed day
 * number picks the level within it.
 */
#include "state/DailyRule.h"

#include <cstdio>

#include "rules/LevelBands.h"

namespace {

constexpr int kDaysPerWeek = 7;
constexpr int kFirstYear = 1970;
constexpr int kLastYear = 9999;

bool isLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeap(year) ? 29 : kDays[month - 1];
}

// Does not check the length itself; `parseDailyDate` tests for ten characters before calling it.
bool readDigits(std::string_view text, size_t from, size_t count, int& out) {
    out = 0;
    for (size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

// First and last level of the weekday's band.
int bandFirst(int weekday) {
    // Neighbouring bands meet without gap or overlap, as each starts one above the previous band's
    // end. If the last normal level were 70, weekday 0 would get 1 to 10 and weekday 6 would get
    // 61 to 70.
    return 1 + kNormalLastLevel * weekday / kDaysPerWeek;
}

int bandLast(int weekday) {
    return kNormalLastLevel * (weekday + 1) / kDaysPerWeek;
}

}  // namespace

bool parseDailyDate(std::string_view text, DailyDate& out) {
    // Parsed into a local, so `out` stays unchanged when the text is refused.
    DailyDate date;
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !readDigits(text, 0, 4, date.year) ||
        !readDigits(text, 5, 2, date.month) || !readDigits(text, 8, 2, date.day)) {
        return false;
    }
    if (date.year < kFirstYear || date.year > kLastYear || date.month < 1 || date.month > 12 ||
        date.day < 1 || date.day > daysInMonth(date.year, date.month)) {
        return false;
    }
    out = date;
    return true;
}

std::string formatDailyDate(const DailyDate& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

// The civil-calendar conversions count in eras of 400 years (146097 days), which repeat exactly.
int32_t dailyDayNumber(const DailyDate& date) {
    // Years are counted from March, which puts the leap day at the very end; January and February
    // belong to the year before.
    const int y = date.year - (date.month <= 2 ? 1 : 0);
    const int era = y / 400;
    const int yearOfEra = y - era * 400;
    const int monthFromMarch = date.month + (date.month > 2 ? -3 : 9);
    const int dayOfYear = (153 * monthFromMarch + 2) / 5 + date.day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // The subtraction makes 1970-01-01 day 0: era 4 gives 584388 days and the day of the era is
    // 135080, together 719468.
    return era * 146097 + dayOfEra - 719468;
}

// The inverse of `dailyDayNumber`, undoing its steps from era to year, month and day.
DailyDate dailyDateOfDay(int32_t day) {
    const int z = day + 719468;
    const int era = z / 146097;
    const int dayOfEra = z - era * 146097;
    const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int monthFromMarch = (5 * dayOfYear + 2) / 153;
    DailyDate date;
    date.day = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;
    date.month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
    date.year = yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0);
    return date;
}

int32_t dailyDayOfClock(uint32_t seconds) {
    return static_cast<int32_t>(seconds / 86400u);
}

// Monday is 0 and Sunday 6: day 0 gives 3, a Thursday. The sum is made in 64 bits so that it
// cannot overflow.
int dailyWeekday(int32_t day) {
    // 1970-01-01 was a Thursday.
    return static_cast<int>((int64_t{day} + 3) % kDaysPerWeek);
}

uint32_t dailyMix(int32_t day) {
    // The finishing mix of a well-known 32-bit hash: every bit of the day reaches every bit of h.
    uint32_t h = static_cast<uint32_t>(day) + 0x9E3779B9u;
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h;
}

uint32_t dailySeed(int32_t day) {
    return dailyMix(day);
}

int dailyLevel(int32_t day) {
    const int weekday = dailyWeekday(day);
    const int first = bandFirst(weekday);
    const int size = bandLast(weekday) - first + 1;
    // The upper 16 bits of the mix choose the place in the band: with levels 1 to 10 and upper
    // bits of 12345, the remainder 5 gives level 6. The band must not be empty, or the remainder
    // would divide by zero.
    return first + static_cast<int>((dailyMix(day) >> 16) % static_cast<uint32_t>(size));
}
