// The daily records: first attempt only, streak and best, and a file that only a whole, valid copy
// of gets in, with the backup behind it and the saves left alone.
#include <gtest/gtest.h>

#include "PersistFixture.h"
#include "state/KDailyRecords.h"

namespace {

// cleared is an int so that a test can pass a value out of range, such as 7. The default moves and
// level are within the file's bounds.
stDailyRecord rec(int32_t day, int cleared, int32_t mana, int32_t moves = 10, int16_t level = 5) {
    stDailyRecord r;
    r.day = day;
    r.level = level;
    r.cleared = static_cast<uint8_t>(cleared);
    r.moves = moves;
    r.mana = mana;
    return r;
}

// Goes through addFirst, so a day given twice keeps its first record and the order of the list
// does not matter.
KDailyRecords recordsOf(std::initializer_list<stDailyRecord> list) {
    KDailyRecords records;
    for (const stDailyRecord& r : list) {
        records.addFirst(r);
    }
    return records;
}

TEST(DailyRecords, OnlyTheFirstFinishedAttemptOfADayCounts) {
    KDailyRecords records;
    EXPECT_TRUE(records.addFirst(rec(100, 0, 900)));
    // Refused although it is the better result: day 100 keeps its 900 mana.
    EXPECT_FALSE(records.addFirst(rec(100, 1, 5000)));  // practice
    EXPECT_TRUE(records.addFirst(rec(98, 1, 4000)));
    ASSERT_EQ(records.records().size(), 2u);
    EXPECT_EQ(records.records()[0].day, 98);  // kept in day order
    EXPECT_EQ(records.find(100)->mana, 900);
    EXPECT_EQ(records.find(99), nullptr);
    // Figures beyond the file's bounds are clamped, not refused.
    EXPECT_TRUE(records.addFirst(rec(101, 7, -5, KDailyRecords::kMaxMoves + 1, 300)));
    // 7 becomes 1, mana -5 becomes 0, moves drop by one to kMaxMoves and level 300 becomes 99.
    EXPECT_EQ(*records.find(101), rec(101, 1, 0, KDailyRecords::kMaxMoves, 99));
}

TEST(DailyRecords, StreakCountsBackFromTodayOrYesterday) {
    struct Case {
        std::vector<int32_t> days;
        int32_t today;
        int streak;
    };
    // The count starts at today, or at yesterday if today has no record, and ends at the first
    // gap: 47, 49, 50 gives 2. Days after today are left out, so 10 to 13 seen from day 12 gives
    // 3.
    const Case cases[] = {
        {{}, 50, 0},
        {{50}, 50, 1},
        {{48, 49, 50}, 50, 3},
        {{48, 49}, 50, 2},  // today still to be played
        {{47, 49, 50}, 50, 2},
        {{47, 48}, 50, 0},  // yesterday missed
        {{10, 11, 12, 13}, 12, 3},
    };
    for (const Case& c : cases) {
        KDailyRecords records;
        for (int32_t day : c.days) {
            records.addFirst(rec(day, 1, 1));
        }
        EXPECT_EQ(records.streak(c.today), c.streak) << "today " << c.today;
    }
}

TEST(DailyRecords, BestPrefersClearedThenManaThenMovesThenEarliest) {
    EXPECT_EQ(KDailyRecords().best(), nullptr);
    // Clearing outweighs any mana here: 100 with the level cleared beats 9000 without.
    EXPECT_EQ(recordsOf({rec(1, 0, 9000), rec(2, 1, 100)}).best()->day, 2);
    EXPECT_EQ(recordsOf({rec(1, 1, 100), rec(2, 1, 300), rec(3, 1, 200)}).best()->day, 2);
    EXPECT_EQ(recordsOf({rec(1, 1, 300, 20), rec(2, 1, 300, 12)}).best()->day, 2);
    // Equal in all three figures, so the earlier day stays the best.
    EXPECT_EQ(recordsOf({rec(1, 1, 300, 12), rec(2, 1, 300, 12)}).best()->day, 1);
}

TEST(DailyRecords, FullRecordsDropTheOldestDay) {
    KDailyRecords records;
    // Adds days 0 to kMaxRecords + 1, two more than fit, so days 0 and 1 drop out and day 2 comes
    // first.
    for (int32_t day = 0; day < static_cast<int32_t>(KDailyRecords::kMaxRecords) + 2; ++day) {
        records.addFirst(rec(day, 1, day));
    }
    EXPECT_EQ(records.records().size(), KDailyRecords::kMaxRecords);
    EXPECT_EQ(records.records().front().day, 2);
    KDailyRecords back;
    // A full set must also pass the decoder's own count check.
    ASSERT_TRUE(KDailyRecords::decode(records.encode(), back));
    EXPECT_EQ(back.records(), records.records());
}

TEST(DailyRecords, DecodeRefusesEveryBrokenFile) {
    const std::string good = recordsOf({rec(5, 1, 100), rec(9, 0, 50)}).encode();
    // The offsets below rely on this layout: a header, then records of fixed size.
    ASSERT_EQ(good.size(), KDailyRecords::kHeaderSize + 2 * KDailyRecords::kRecordSize);
    // Changes one byte in a copy of the good file, so each such case is refused for that byte
    // alone.
    const auto with = [&good](size_t at, char byte) {
        std::string bytes = good;
        bytes[at] = byte;
        return bytes;
    };
    // The damage goes into the second record, behind a valid first one, so checking only the first
    // would not be enough. Numbers are stored low byte first: byte 0 of the day turns 9 into 5,
    // and '\x80' in byte 3 sets the sign.
    const size_t second = KDailyRecords::kHeaderSize + KDailyRecords::kRecordSize;
    const std::string broken[] = {
        "",
        good.substr(0, 7),
        good.substr(0, good.size() - 1),
        good + '\0',
        with(0, 'X'),               // magic
        with(4, 2),                 // version
        with(6, 3),                 // count beyond the bytes
        with(second, 5),            // day not rising (5 after 5)
        with(second + 3, '\x80'),   // negative day
        with(second + 4, 0),        // level 0
        with(second + 4, 100),      // level 100
        with(second + 6, 2),        // cleared neither 0 nor 1
        with(second + 11, '\x7f'),  // moves beyond the bound
        with(second + 15, '\x80'),  // negative mana
    };
    for (const std::string& bytes : broken) {
        // Starts with one record, so a decoder that cleared or partly filled its output before
        // failing would be noticed.
        KDailyRecords out = recordsOf({rec(1, 1, 1)});
        EXPECT_FALSE(KDailyRecords::decode(bytes, out)) << bytes.size();
        EXPECT_EQ(out.records().size(), 1u);
    }
    KDailyRecords empty;
    // No records at all is a valid file, unlike the empty string refused above.
    EXPECT_TRUE(KDailyRecords::decode(KDailyRecords().encode(), empty));
}

class DailyRecordsFile : public PersistFixture {};

TEST_F(DailyRecordsFile, SavesAtomicallyWithABackupAndFallsBackToIt) {
    KDailyRecords records = recordsOf({rec(3, 1, 100)});
    ASSERT_TRUE(records.save());
    records.addFirst(rec(4, 0, 20));
    ASSERT_TRUE(records.save());
    // The second save kept the file it replaced: the backup has day 3 only, while the main file
    // has days 3 and 4.
    EXPECT_EQ(read(std::string(KDailyRecords::kFileName) + ".bak"), recordsOf({rec(3, 1, 100)}).encode());

    KDailyRecords loaded;
    ASSERT_TRUE(loaded.load());
    EXPECT_EQ(loaded.records(), records.records());

    write(KDailyRecords::kFileName, "SWDR torn");
    KDailyRecords fallback;
    // The torn main file is passed over and the backup loaded, so day 4 is lost and one record
    // remains.
    ASSERT_TRUE(fallback.load());
    EXPECT_EQ(fallback.records().size(), 1u);

    std::filesystem::remove(path(std::string(KDailyRecords::kFileName) + ".bak"));
    write(KDailyRecords::kFileName, "junk");
    // With neither file usable load must fail, and the record put in here shows that it leaves
    // memory alone.
    KDailyRecords none = recordsOf({rec(1, 1, 1)});
    EXPECT_FALSE(none.load());
    EXPECT_EQ(none.records().size(), 1u);  // a failed load changes nothing
    // The saves are not the daily records' to write.
    EXPECT_FALSE(exists(kProgressFileName));
    EXPECT_FALSE(exists(kGameFileName));
}

TEST_F(DailyRecordsFile, AFailedWriteKeepsThePreviousFile) {
    ASSERT_TRUE(recordsOf({rec(3, 1, 100)}).save());
    const std::string before = read(KDailyRecords::kFileName);
    // Every file operation from the first one on fails with EIO until heal().
    fs.failFrom(0, EIO, FaultyFileSystem::Mode::permanent);
    EXPECT_FALSE(recordsOf({rec(3, 1, 100), rec(4, 1, 5)}).save());
    fs.heal();
    EXPECT_EQ(read(KDailyRecords::kFileName), before);
}

}  // namespace
