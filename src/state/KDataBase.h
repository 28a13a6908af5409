#pragma once

#include <map>
#include <string>
#include <string_view>

#include "state/stScoreRecord.h"

// The player's score record and the string table of the device language; one instance for the life
// of the program.
class KDataBase {
public:
    using StringTable = std::map<std::string, std::string, std::less<>>;

    // Longest line, key and value of a string file; longer ones are cut.
    static constexpr size_t kMaxLineBytes = 1022;
    static constexpr size_t kMaxTextBytes = 511;

    // The kept record (first, as the score board reads it).
    stScoreRecord record{};

    // Creates the singleton with a zeroed record and the strings of the device language.
    static KDataBase* sharedDataBase();

    // Reads the string file of the device language (an empty table when it is missing).
    bool init();
    // The text of key, or "ERROR" when the table has none.
    const std::string& getString(std::string_view key) const;
    const StringTable& strings() const { return strings_; }

    void SaveRecord();
    void LoadRecord();
    // Merges the figures of one finished level into the kept record, reports new bests to the
    // leaderboards and stores the record.
    void addNewRecord(const stScoreRecord& level);

    // The string file for a two-letter language code.
    static const char* StringFileForLanguage(std::string_view code);
    // Fills table from the bytes of a string file: lines of key "||" value.
    static void ParseStrings(std::string_view bytes, StringTable& table);

private:
    KDataBase() = default;

    StringTable strings_;
};

// The text of key in the device language; points to "ERROR" for a missing key.
const char* KLocalizedString(const char* key);
// The picture a table names under a picture's own file name (its copy in the device language); the
// name itself when the table has no picture for it.
const char* KLocalizedPicture(const char* key);

// The leaderboard code of a level: the stage number in the tens and the level inside the stage in
// the units up to level 50; 10 L - 400 above (110 for every easy level above 50).
int LeaderboardStageCode(int level, bool easy);
