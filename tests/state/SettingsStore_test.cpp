/*
 * Writes settings to a file in the fixture's directory and reads them back through a fresh store,
 * so that a check sees the file and not the values in memory. A setter changes the store, flush
 * writes it out, and dirty tells whether changes are still unsaved. Other tests damage the file or
 * make a write fail, and check which values survive. The last one feeds altered text straight to
 * parse.
 */
#include "engine/core/SettingsStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "PersistFixture.h"

namespace {

using Settings = PersistFixture;

TEST_F(Settings, ValuesComeBackExactlyAfterARestart) {
    {
        engine::SettingsStore store(path("s.xml"));
        store.setBool("bPlayingGame", true);
        store.setInt("Version", 28);
        store.setInt("min", std::numeric_limits<int>::min());
        store.setFloat("soundFxVol", 0.7f);
        // Negative zero equals 0.0f and NaN does not equal itself, so the two are checked below
        // with signbit and isnan instead of EXPECT_EQ.
        store.setFloat("negativeZero", -0.0f);
        store.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store.setFloat("tiny", std::numeric_limits<float>::denorm_min());
        // These characters have a meaning in XML, so the key survives only if it is escaped on
        // writing.
        store.setBool("odd <key> & \"quoted\"", false);
        ASSERT_TRUE(store.flush());
        EXPECT_FALSE(store.dirty());
    }
    engine::SettingsStore store(path("s.xml"));
    EXPECT_TRUE(store.getBool("bPlayingGame"));
    EXPECT_EQ(store.getInt("Version"), 28);
    EXPECT_EQ(store.getInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(store.getFloat("soundFxVol"), 0.7f);
    EXPECT_TRUE(std::signbit(store.getFloat("negativeZero")));
    EXPECT_TRUE(std::isnan(store.getFloat("nan")));
    EXPECT_EQ(store.getFloat("tiny"), std::numeric_limits<float>::denorm_min());
    // The default is the opposite of the stored value, so a lost key would fail here.
    EXPECT_FALSE(store.getBool("odd <key> & \"quoted\"", true));
}

TEST_F(Settings, MissingKeysAndOtherTypesGiveTheDefault) {
    engine::SettingsStore store(path("s.xml"));
    store.setInt("n", 3);
    EXPECT_EQ(store.getInt("absent", 9), 9);
    // The stored 3 is not converted: a getter of another type behaves as if the key were absent.
    EXPECT_EQ(store.getFloat("n", 0.5f), 0.5f);
    EXPECT_TRUE(store.getBool("n", true));
    // A key holds one value of one type, so this replaces the integer and getInt falls back to its
    // default.
    store.setFloat("n", 2.0f);
    EXPECT_EQ(store.getFloat("n"), 2.0f);
    EXPECT_EQ(store.getInt("n", -1), -1);
}

TEST_F(Settings, OnlyChangesAreWritten) {
    engine::SettingsStore store(path("s.xml"));
    // With nothing to save, flush succeeds and does not even create the file.
    EXPECT_TRUE(store.flush());
    EXPECT_FALSE(exists("s.xml"));
    store.setInt("a", 1);
    ASSERT_TRUE(store.flush());
    store.setInt("a", 1);
    EXPECT_FALSE(store.dirty());
}

TEST_F(Settings, DamagedFilesReadAsDefaultsAndTheNextFlushReplacesThem) {
    // One bad entry rejects the whole file. That includes an integer beyond the range of int and a
    // float in plain decimal form. The last case passes its length because a plain literal would
    // end at the first zero byte.
    const std::string damaged[] = {
        "",
        "<settings><int key=\"a\" value=\"1\"/>",               // cut short
        "<settings><int key=\"a\" value=\"12x\"/></settings>",  // bad number
        "<settings><int key=\"a\" value=\"99999999999\"/></settings>",
        "<settings><float key=\"a\" value=\"1.5\"/></settings>",
        "<settings><bool key=\"a\" value=\"yes\"/></settings>",
        "<settings><int value=\"1\"/></settings>",
        "<other/>",
        std::string("\0\0\0\xff", 4),
    };
    for (const std::string& bytes : damaged) {
        write("s.xml", bytes);
        engine::SettingsStore store(path("s.xml"));
        EXPECT_EQ(store.getInt("a", -7), -7) << bytes;
        // The unreadable bytes are kept beside the settings, so the flush that follows does not
        // destroy them.
        EXPECT_EQ(read("s.xml.bad"), bytes);
        store.setInt("b", 2);
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(engine::SettingsStore(path("s.xml")).getInt("b"), 2);
        // Each round starts without a backup, so a damaged file has nothing to fall back to.
        // Removing a file that does not exist is no error.
        std::filesystem::remove(path("s.xml.bak"));
    }
}

TEST_F(Settings, ADamagedFileFallsBackToTheBackup) {
    {
        engine::SettingsStore store(path("s.xml"));
        store.setInt("a", 1);
        ASSERT_TRUE(store.flush());
        // The second flush keeps the previous file as the backup. After the damage below the store
        // therefore reads 1, and the newer 2 is lost.
        store.setInt("a", 2);
        ASSERT_TRUE(store.flush());
    }
    write("s.xml", "<settings><int key=");
    EXPECT_EQ(engine::SettingsStore(path("s.xml")).getInt("a"), 1);
}

TEST_F(Settings, AFailedFlushKeepsTheValuesUnsaved) {
    engine::SettingsStore store(path("s.xml"));
    store.setInt("a", 1);
    ASSERT_TRUE(store.flush());
    const std::string before = read("s.xml");
    store.setInt("a", 2);
    fs.failFrom(1, ENOSPC, FaultyFileSystem::Mode::once);  // the write of the temporary file
    EXPECT_FALSE(store.flush());
    // Staying dirty is what lets the later flush write the value again; a store marked as saved
    // would skip it.
    EXPECT_TRUE(store.dirty());
    EXPECT_EQ(read("s.xml"), before);
    EXPECT_FALSE(exists("s.xml.tmp"));
    fs.heal();
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(engine::SettingsStore(path("s.xml")).getInt("a"), 2);
}

TEST_F(Settings, RandomFilesNeverCrashAndLeaveAWorkingStore) {
    // The fixed seed repeats the same sequence on each run, so a failure can be reproduced.
    std::mt19937 rng(4);
    const std::string good = engine::SettingsStore::serialize({{"a", 1}, {"b", true}, {"c", 0.25f}});
    for (int i = 0; i < 1000; ++i) {
        std::string bytes = good;
        // Flip, cut or grow the good text, or replace it by noise.
        switch (i % 4) {
            case 0:
                bytes[rng() % bytes.size()] = static_cast<char>(rng());
                break;
            case 1:
                // The remainder is below the current size, so at least one byte is cut off.
                bytes.resize(rng() % bytes.size());
                break;
            case 2:
                bytes.insert(rng() % bytes.size(), std::string(1 + rng() % 40, static_cast<char>(rng())));
                break;
            default:
                bytes.assign(rng() % 300, '\0');
                for (char& c : bytes)
                    c = static_cast<char>(rng());
        }
        engine::SettingsStore::Values values;
        // Rejecting the text is a valid result. Text that is accepted must survive being written
        // and parsed again with the same number of entries.
        if (engine::SettingsStore::parse(bytes, values)) {
            engine::SettingsStore::Values again;
            ASSERT_TRUE(engine::SettingsStore::parse(engine::SettingsStore::serialize(values), again));
            ASSERT_EQ(again.size(), values.size());
        }
    }
}

}  // namespace
