/*
 * Turns a daily record into display lines: the helpers format the date and the mana as strings,
 * and the public functions put them into localized patterns, choosing the wording by whether the
 * stage was cleared.
 */
#include "frontend/DailyTexts.h"

#include "menukit/LocalizedFormat.h"
#include "state/DailyRule.h"
#include "state/Helpers.h"

namespace {

std::string dateOf(const stDailyRecord& record) {
    return formatDailyDate(dailyDateOfDay(record.day));
}

std::string manaOf(const stDailyRecord& record) {
    return insertComma3Digit(record.mana);
}

}  // namespace

// The move count appears only for a cleared stage. The temporary string from manaOf lives until
// the whole expression ends, so its c_str() stays valid during the call.
std::string dailyResultText(const stDailyRecord& record) {
    return record.cleared
               ? formatLocalized("Cleared in %d moves · %s mana", record.moves, manaOf(record).c_str())
               : formatLocalized("Not cleared · %s mana", manaOf(record).c_str());
}

std::string dailyBestText(const stDailyRecord& record) {
    return formatLocalized("%s · level %d · %s mana", dateOf(record).c_str(), int{record.level},
                           manaOf(record).c_str());
}

std::string dailyShareLine(const stDailyRecord& record) {
    // Named strings keep both pointers valid for whichever pattern is chosen.
    const std::string date = dateOf(record);
    const std::string mana = manaOf(record);
    return record.cleared ? formatLocalized("Stonewright daily %s · level %d · cleared in %d moves · %s mana",
                                            date.c_str(), int{record.level}, record.moves, mana.c_str())
                          : formatLocalized("Stonewright daily %s · level %d · not cleared · %s mana",
                                            date.c_str(), int{record.level}, mana.c_str());
}

std::string dailyStreakText(int days) {
    // Only exactly 1 takes the singular, so 0 gives the plural pattern.
    return formatLocalized(days == 1 ? "%d day" : "%d days", days);
}
