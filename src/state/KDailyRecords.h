#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "state/stDailyRecord.h"

// The daily records, a file of their own in the writable directory ("Daily.bin", with the previous
// contents kept as "Daily.bin.bak"). They never touch the saved game or the progress.
//
// File layout, little-endian: "SWDR", version (uint16, 1), count (uint16), then count records of 16
// bytes (day int32, level int16, cleared uint8, reserved uint8, moves int32, mana int32), days
// strictly rising. A file that breaks any of this is refused whole, and its backup is tried.
class KDailyRecords {
public:
    static constexpr const char* kFileName = "Daily.bin";
    static constexpr size_t kHeaderSize = 8;
    static constexpr size_t kRecordSize = 16;
    // About eleven years of days; older days go first when it is full.
    static constexpr size_t kMaxRecords = 4096;
    static constexpr size_t kMaxFileSize = kHeaderSize + kMaxRecords * kRecordSize;
    // Bounds a record must keep to be read.
    static constexpr int32_t kMaxMoves = 1000000;
    static constexpr int32_t kMaxMana = 1000000000;

    const std::vector<stDailyRecord>& records() const { return records_; }
    const stDailyRecord* find(int32_t day) const;
    // Keeps the first finished attempt of its day; false (nothing changes) when the day has its
    // record already, which makes the attempt practice. Out-of-range figures are clamped.
    bool addFirst(stDailyRecord record);

    // Consecutive days played up to today, or up to yesterday while today is still to be played.
    int streak(int32_t today) const;
    // The best day: a cleared one before any other, then the most mana, then the fewest moves, then
    // the earliest; null without records.
    const stDailyRecord* best() const;

    std::string encode() const;
    // The records of the bytes; false (out untouched) for anything but a whole, valid file.
    static bool decode(std::string_view bytes, KDailyRecords& out);

    // From the writable directory (the file, else its backup, else none): false when neither reads.
    bool load();
    // To the writable directory, atomically, the previous file kept as the backup.
    bool save() const;

private:
    std::vector<stDailyRecord> records_;
};
