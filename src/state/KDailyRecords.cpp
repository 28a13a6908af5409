/*
 * Keeps one result per day in a vector sorted by day and turns it into a checked binary file and
 * back. The order is what the methods share: addFirst inserts in place, find searches by halves,
 * and decode refuses bytes whose days don't rise. Saving passes encode's bytes to an atomic write;
 * loading lets decode judge the bytes, and the object changes once they have passed. addFirst
 * writes nothing to disk, so a caller must call save afterwards to keep a new record.
 */
#include "state/KDailyRecords.h"

#include <algorithm>
#include <cstring>

#include "engine/core/FileUtils.h"
#include "state/DailyRule.h"

namespace {

constexpr char kMagic[4] = {'S', 'W', 'D', 'R'};
constexpr uint16_t kVersion = 1;

void put16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}

void put32(std::string& out, uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<char>((v >> shift) & 0xff));
    }
}

// Builds a number from its lowest byte up, so the bytes 02 01 give 258. The cast to uint8_t stops
// a negative char from spreading its sign over the higher bits. The caller must have checked that
// at + count lies within bytes, and count may be 4 at most.
uint32_t get(std::string_view bytes, size_t at, size_t count) {
    uint32_t v = 0;
    for (size_t i = 0; i < count; ++i) {
        v |= uint32_t{static_cast<uint8_t>(bytes[at + i])} << (8 * i);
    }
    return v;
}

bool inRange(const stDailyRecord& r) {
    return r.day >= kFirstDailyDay && r.day <= kLastDailyDay && r.level >= 1 && r.level <= 99 &&
           r.cleared <= 1 && r.moves >= 0 && r.moves <= KDailyRecords::kMaxMoves && r.mana >= 0 &&
           r.mana <= KDailyRecords::kMaxMana;
}

// True when a is the better day.
bool better(const stDailyRecord& a, const stDailyRecord& b) {
    if (a.cleared != b.cleared) {
        return a.cleared > b.cleared;
    }
    if (a.mana != b.mana) {
        return a.mana > b.mana;
    }
    if (a.moves != b.moves) {
        return a.moves < b.moves;
    }
    // No two kept records share a day, so this last step leaves no ties.
    return a.day < b.day;
}

std::string path() {
    return engine::FileUtils::shared().writablePathFor(KDailyRecords::kFileName);
}

// The order the records are kept in: by day.
bool dayBefore(const stDailyRecord& r, int32_t day) {
    return r.day < day;
}

}  // namespace

const stDailyRecord* KDailyRecords::find(int32_t day) const {
    const auto it = std::lower_bound(records_.begin(), records_.end(), day, dayBefore);
    return it != records_.end() && it->day == day ? &*it : nullptr;
}

bool KDailyRecords::addFirst(stDailyRecord record) {
    const auto it = std::lower_bound(records_.begin(), records_.end(), record.day, dayBefore);
    if ((it != records_.end() && it->day == record.day) || record.day < kFirstDailyDay ||
        record.day > kLastDailyDay) {
        return false;
    }
    record.level = std::clamp<int16_t>(record.level, 1, 99);
    record.cleared = record.cleared ? 1 : 0;
    record.reserved = 0;
    record.moves = std::clamp(record.moves, 0, kMaxMoves);
    record.mana = std::clamp(record.mana, 0, kMaxMana);
    records_.insert(it, record);
    // One record was added, so taking off one, the earliest day, restores the limit.
    if (records_.size() > kMaxRecords) {
        records_.erase(records_.begin());
    }
    return true;
}

int KDailyRecords::streak(int32_t today) const {
    // An unplayed today doesn't break the run: with days 10, 11 and 12 kept, the streak is 3 on
    // day 12 and still 3 on day 13, but 0 on day 14.
    int32_t day = find(today) ? today : today - 1;
    int count = 0;
    while (find(day)) {
        ++count;
        --day;
    }
    return count;
}

const stDailyRecord* KDailyRecords::best() const {
    const stDailyRecord* found = nullptr;
    for (const stDailyRecord& r : records_) {
        if (!found || better(r, *found)) {
            found = &r;
        }
    }
    return found;
}

std::string KDailyRecords::encode() const {
    std::string out(kMagic, sizeof kMagic);
    put16(out, kVersion);
    put16(out, static_cast<uint16_t>(records_.size()));
    for (const stDailyRecord& r : records_) {
        put32(out, static_cast<uint32_t>(r.day));
        put16(out, static_cast<uint16_t>(r.level));
        out.push_back(static_cast<char>(r.cleared));
        out.push_back(static_cast<char>(r.reserved));
        put32(out, static_cast<uint32_t>(r.moves));
        put32(out, static_cast<uint32_t>(r.mana));
    }
    return out;
}

bool KDailyRecords::decode(std::string_view bytes, KDailyRecords& out) {
    // The size test comes first because the magic and the version are then read without further
    // bounds checks.
    if (bytes.size() < kHeaderSize || bytes.size() > kMaxFileSize ||
        std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0 || get(bytes, 4, 2) != kVersion) {
        return false;
    }
    const size_t count = get(bytes, 6, 2);
    // The length must match exactly: 3 records need 8 + 3 * 16 = 56 bytes. This also keeps the
    // reads in the loop inside the bytes.
    if (count > kMaxRecords || bytes.size() != kHeaderSize + count * kRecordSize) {
        return false;
    }
    KDailyRecords read;
    read.records_.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const size_t at = kHeaderSize + i * kRecordSize;
        stDailyRecord r;
        r.day = static_cast<int32_t>(get(bytes, at, 4));
        r.level = static_cast<int16_t>(get(bytes, at + 4, 2));
        r.cleared = static_cast<uint8_t>(get(bytes, at + 6, 1));
        r.reserved = static_cast<uint8_t>(get(bytes, at + 7, 1));
        r.moves = static_cast<int32_t>(get(bytes, at + 8, 4));
        r.mana = static_cast<int32_t>(get(bytes, at + 12, 4));
        // Equal days fail too, since find and addFirst rely on one record per day.
        if (!inRange(r) || (!read.records_.empty() && r.day <= read.records_.back().day)) {
            return false;
        }
        read.records_.push_back(r);
    }
    // Handed over after the last record has passed, so a refused file leaves out as it was.
    out = std::move(read);
    return true;
}

bool KDailyRecords::load() {
    KDailyRecords read;
    const auto accept = [&read](std::string_view bytes) { return decode(bytes, read); };
    if (!engine::FileUtils::shared().readFileChecked(path(), kMaxFileSize, accept)) {
        return false;
    }
    *this = std::move(read);
    return true;
}

bool KDailyRecords::save() const {
    return engine::FileUtils::shared().writeFileAtomic(path(), encode(), true);
}
