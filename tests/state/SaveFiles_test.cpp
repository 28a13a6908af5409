/*
 * Runs the saving and loading of progress, game, settings and score records through files, with
 * the global g_Data as the state they share. The usual path is to load, change g_Data, save, then
 * reset the globals and reopen the settings to stand for a restart, and load again. Loading has to
 * come first, as saves refuse to write before it. Other tests damage files or make the file system
 * fail, and check that the backup or the defaults take over and that a failed save changes neither
 * the disk nor the fields that report success.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <random>

#include "PersistFixture.h"
#include "RandomRecords.h"
#include "rules/BoardSize.h"
#include "rules/KPuzzleBody_SinglePlay.h"
#include "state/StagePayment.h"

namespace {

using SaveFiles = PersistFixture;

// Passes the length along with the pointer, so zero bytes inside a record do not end the string
// and it can be compared with a whole file.
std::string AsString(const auto& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Comparing the encoded record compares all stored progress fields at once, including ones a test
// does not name.
std::string ProgressBytesOfData() {
    return AsString(EncodeProgress(ProgressOf(g_Data)));
}

TEST_F(SaveFiles, FirstStartGivesDefaultsAndTheFirstSaveWritesBothFiles) {
    g_Data.Load();
    EXPECT_FALSE(MyData_LoadGame());
    EXPECT_EQ(g_Data.progressLoaded, 1);
    // Finding no game still counts as a finished load. The flag tells that loading was tried, the
    // return value whether there is a game to continue.
    EXPECT_EQ(g_Data.gameLoadDone, 1);
    EXPECT_EQ(g_Data.level, 1);
    EXPECT_EQ(g_Data.gold, 0);
    EXPECT_EQ(g_Data.stageOpen[0], 1);
    EXPECT_EQ(g_Data.stageOpen[1], 0);
    EXPECT_EQ(g_Data.savedGameExists, 0);
    EXPECT_FLOAT_EQ(g_Data.screenScale, 1.5f);

    g_Data.Save();
    // The caller declares that a game is in progress; without this MyData_SaveGame would only
    // clear the settings flag and write no game file.
    g_Data.savedGameExists = 1;
    ASSERT_TRUE(MyData_SaveGame());
    EXPECT_EQ(read(kProgressFileName).size(), 489u);
    EXPECT_EQ(read(kGameFileName).size(), 752u);
    EXPECT_EQ(g_Data.saveGameVersion, 28);
    // Reopening the settings means the flag and the version checked next have to come from the
    // file, not from values still in memory.
    RestartSettings();
    EXPECT_TRUE(MyData_bHavePlayingGame());
    EXPECT_EQ(engine::SettingsStore::shared().getInt("Version"), 28);
}

TEST_F(SaveFiles, NothingIsWrittenBeforeTheLoad) {
    EXPECT_FALSE(MyData_SaveGData());
    // With no game in progress a save has nothing to put in the game file, so the flag is set to
    // make sure that the refusal comes from the missing load. Writing at this point would replace
    // a player's files with defaults.
    g_Data.savedGameExists = 1;
    EXPECT_FALSE(MyData_SaveGame());
    EXPECT_FALSE(exists(kProgressFileName));
    EXPECT_FALSE(exists(kGameFileName));
}

TEST_F(SaveFiles, ProgressComesBackAfterARestartAndSetsDifficultyAndScale) {
    g_Data.Load();
    g_Data.gold = 98765;
    g_Data.level = 17;
    g_Data.difficulty = DIFFICULTY_EASY;
    g_Data.easyLevel = 12;
    g_Data.lowTextures = 1;
    g_Data.reservedSlots[4][7] = 'x';
    g_Data.Save();
    // The record holds savedDifficulty, not difficulty: Save copies the one into the other, and
    // Load sets difficulty from it again.
    EXPECT_EQ(g_Data.savedDifficulty, DIFFICULTY_EASY);
    // Taken after the save, because saving itself changes fields of the record.
    const std::string saved = ProgressBytesOfData();

    ResetGlobalData();
    g_Data.Load();
    EXPECT_EQ(ProgressBytesOfData(), saved);
    EXPECT_EQ(g_Data.difficulty, DIFFICULTY_EASY);
    // The scale follows lowTextures: 1.0 with the flag set, against 1.5 on a first start.
    EXPECT_FLOAT_EQ(g_Data.screenScale, 1.0f);
}

TEST_F(SaveFiles, NoGameInProgressClearsTheFlagAndLeavesTheGameFile) {
    g_Data.Load();
    MyData_LoadGame();
    g_Data.savedGameExists = 1;
    g_Data.savedBody.level = 9;
    ASSERT_TRUE(MyData_SaveGame());
    const std::string gameFile = read(kGameFileName);

    g_Data.savedGameExists = 0;
    // A changed level would show in the file if it were written, so equal contents below prove
    // that this save touched only the flag.
    g_Data.savedBody.level = 10;
    ASSERT_TRUE(MyData_SaveGame());
    EXPECT_EQ(read(kGameFileName), gameFile);
    RestartSettings();
    EXPECT_FALSE(MyData_bHavePlayingGame());
    ResetGlobalData();
    // The game file is still there and intact; the cleared flag alone keeps it from being offered.
    EXPECT_FALSE(MyData_LoadGame());
    EXPECT_EQ(g_Data.savedGameExists, 0);
}

// Files of older builds: the settings flag says whether the game file holds a game; settings that
// lost the flag (damaged without a backup) trust a game file that loads and checks.
TEST_F(SaveFiles, AnOldGameFileIsTakenUnlessTheSettingsSayNoGame) {
    std::mt19937 rng(3);
    const stPuzzleBody body = RandomBody(rng);
    write(kGameFileName, AsString(EncodeBody(body)));
    // The file holds a usable game, but an explicit "no" in the settings wins over it.
    engine::SettingsStore::shared().setBool("bPlayingGame", false);
    EXPECT_FALSE(MyData_LoadGame());
    EXPECT_EQ(g_Data.savedGameExists, 0);
    EXPECT_EQ(g_Data.gameLoadDone, 1);

    write("Settings.xml", "<damaged");
    // The game bytes written above carry no difficulty of their own. With a readable progress file
    // beside them the game can be taken, whereas the test of lost progress further down expects
    // such a game to be withheld.
    write(kProgressFileName, AsString(EncodeProgress(stProgress{})));
    RestartSettings();
    g_Data.Load();
    EXPECT_TRUE(MyData_LoadGame());
    EXPECT_EQ(AsString(EncodeBody(g_Data.savedBody)), AsString(EncodeBody(body)));
}

TEST_F(SaveFiles, EachSaveKeepsThePreviousFileAsBackup) {
    g_Data.Load();
    g_Data.gold = 1;
    g_Data.Save();
    const std::string first = read(kProgressFileName);
    g_Data.gold = 2;
    g_Data.Save();
    // The second save turns the file of the first into the backup, byte for byte, and the
    // temporary file it was written through is gone afterwards.
    EXPECT_EQ(read(std::string(kProgressFileName) + ".bak"), first);
    EXPECT_NE(read(kProgressFileName), first);
    EXPECT_FALSE(exists(std::string(kProgressFileName) + ".tmp"));
}

// A damaged file of any size or content is put aside; the backup (or, without one, the defaults)
// is loaded instead.
class DamagedFiles : public PersistFixture, public ::testing::WithParamInterface<bool> {
protected:
    // Loads progress from bytes in the file; returns the loaded progress bytes.
    std::string LoadProgressFrom(const std::string& bytes) {
        write(kProgressFileName, bytes);
        // Clears what the previous case loaded, so the result can only come from the files or the
        // defaults.
        ResetGlobalData();
        MyData_LoadGData();
        return ProgressBytesOfData();
    }
    // Returns whether a game was loaded, from the file or its backup; the body is then in
    // g_Data.savedBody.
    bool LoadGameFrom(const std::string& bytes) {
        write(kGameFileName, bytes);
        ResetGlobalData();
        return MyData_LoadGame();
    }
};

TEST_P(DamagedFiles, WrongSizesAndRandomContentsFallBack) {
    const bool withBackup = GetParam();
    std::mt19937 rng(11);
    // Read before the first load, while g_Data still holds its defaults.
    const std::string defaults = ProgressBytesOfData();
    const stProgress good = RandomProgress(rng);
    const stPuzzleBody goodBody = RandomBody(rng);
    const std::string goodProgressBytes = AsString(EncodeProgress(good));
    const std::string goodBodyBytes = AsString(EncodeBody(goodBody));
    // The backups are written once and have to serve all the cases below, so putting a damaged
    // file aside must leave them as they are.
    if (withBackup) {
        write(std::string(kProgressFileName) + ".bak", goodProgressBytes);
        write(std::string(kGameFileName) + ".bak", goodBodyBytes);
    }
    // With the flag set, the settings cannot be the reason for refusing a game; the outcome rests
    // on the files.
    engine::SettingsStore::shared().setBool("bPlayingGame", true);
    const std::string expectedProgress = withBackup ? goodProgressBytes : defaults;

    int cases = 0;
    for (size_t size = 0; size <= 2 * kProgressFileSize; ++size) {
        // Random bytes of the right length might form a usable record, so that length is left to
        // the last loop, which checks both outcomes.
        if (size == kProgressFileSize)
            continue;
        const std::string bytes = AsString(RandomBytes<2 * kProgressFileSize>(rng)).substr(0, size);
        ASSERT_EQ(LoadProgressFrom(bytes), expectedProgress) << size;
        // The damaged file is kept whole under the .bad name, even when it is empty, and replaces
        // the one put aside before it.
        ASSERT_EQ(read(std::string(kProgressFileName) + ".bad"), bytes);
        ++cases;
    }
    for (size_t size = 0; size <= 2 * kBodyRecordSize; ++size) {
        if (size == kBodyRecordSize)
            continue;
        const std::string bytes = AsString(RandomBytes<2 * kBodyRecordSize>(rng)).substr(0, size);
        ASSERT_EQ(LoadGameFrom(bytes), withBackup) << size;
        ASSERT_EQ(read(std::string(kGameFileName) + ".bad"), bytes);
        if (withBackup) {
            ASSERT_EQ(AsString(EncodeBody(g_Data.savedBody)), goodBodyBytes);
        }
        ++cases;
    }
    // Random records of the right size: either usable, and loaded as they are, or put aside.
    for (int i = 0; i < 1000; ++i) {
        const std::string progress = AsString(RandomBytes<kProgressFileSize>(rng));
        stProgress decoded;
        // Decoding the same bytes here tells in advance which outcome to expect: the record itself
        // if it is usable, otherwise the fallback.
        DecodeProgress(BytesOf(progress), decoded);
        ASSERT_EQ(LoadProgressFrom(progress), IsUsableProgress(decoded) ? progress : expectedProgress);
        const std::string body = AsString(RandomBytes<kBodyRecordSize>(rng));
        stPuzzleBody decodedBody{};
        DecodeBody(BytesOf(body), decodedBody);
        const bool usable = IsUsableBody(decodedBody);
        ASSERT_EQ(LoadGameFrom(body), usable || withBackup);
        // Checked only after a refusal: when the record was usable, the .bad file still belongs to
        // an earlier case.
        if (!usable) {
            ASSERT_EQ(read(std::string(kGameFileName) + ".bad"), body);
        }
        cases += 2;
    }
    // Each run counts 978 progress sizes, 1504 body sizes and 2 * 1000 random records, 4482 cases
    // in all.
    RecordProperty("damaged_files", cases);
}

// Bool() runs the test twice, with GetParam() false and then true.
INSTANTIATE_TEST_SUITE_P(WithAndWithoutBackup, DamagedFiles, ::testing::Bool());

TEST_F(SaveFiles, DamagedValuesInARightSizedFileAreNotTakenHalfWay) {
    g_Data.Load();
    g_Data.gold = 500;
    g_Data.Save();
    g_Data.gold = 600;
    g_Data.Save();  // the backup now holds gold 500
    stProgress damaged = ProgressOf(g_Data);
    damaged.normal.level = 0;
    // A gold of 999 is acceptable by itself. Getting 500 back shows that one bad field rejects the
    // record as a whole and that nothing was copied before the check.
    damaged.normal.gold = 999;
    write(kProgressFileName, AsString(EncodeProgress(damaged)));
    ResetGlobalData();
    g_Data.Load();
    EXPECT_EQ(g_Data.gold, 500);
    EXPECT_EQ(g_Data.level, 1);
    EXPECT_TRUE(exists(std::string(kProgressFileName) + ".bad"));

    // The next save writes a fresh file and keeps the good backup.
    g_Data.gold = 700;
    g_Data.Save();
    ResetGlobalData();
    g_Data.Load();
    // The fresh file takes precedence over the backup, which would have given 500.
    EXPECT_EQ(g_Data.gold, 700);
}

// Makes a folder read-only for as long as it lives: by its mode, or for the superuser (whom modes do
// not stop) by the immutable flag where the file system has one.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const std::string& dir) : dir_(dir) {
        if (geteuid() != 0) {
            // Mode 0500 allows listing and entering the folder but not creating, renaming or
            // removing entries, which a save through a temporary file needs.
            active_ = chmod(dir.c_str(), 0500) == 0;
            return;
        }
        // This can fail, for lack of the privilege or on a file system without the flag. active()
        // then stays false, and the test has to skip its checks.
        active_ = SetImmutable(true);
    }
    // Undoes only what the constructor managed to set. It has to run before the folder is deleted,
    // as a locked folder cannot be emptied.
    ~ReadOnlyFolder() {
        if (active_ && geteuid() != 0) {
            chmod(dir_.c_str(), 0700);
        } else if (active_) {
            SetImmutable(false);
        }
    }
    bool active() const { return active_; }

private:
    // FS_IOC_SETFLAGS replaces the whole set of flags, so the present ones are read first and only
    // the immutable bit is changed. If the open or the read fails, the later calls are skipped
    // through done and the result is false.
    bool SetImmutable(bool on) {
        const int fd = open(dir_.c_str(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        bool done = fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        // Closes the descriptor also when one of the ioctl calls failed.
        if (fd >= 0) {
            close(fd);
        }
        return done;
    }

    std::string dir_;
    bool active_ = false;
};

TEST_F(SaveFiles, AReadOnlyDirectoryLeavesFilesAndMemoryAsTheyWere) {
    // On a disk folder: the memory file system has no immutable flag.
    std::string diskDir = (std::filesystem::temp_directory_path() / "sw-readonly-XXXXXX").string();
    // mkdtemp writes the final name over the X characters in place, so diskDir is the real path
    // from here on.
    ASSERT_NE(mkdtemp(diskDir.data()), nullptr);
    engine::FileUtils::shared().setWritablePath(diskDir);
    engine::SettingsStore::shared().open(diskDir + "/Settings.xml");
    g_Data.Load();
    MyData_LoadGame();
    g_Data.gold = 10;
    g_Data.savedGameExists = 1;
    g_Data.Save();
    ASSERT_TRUE(MyData_SaveGame());
    // A file that cannot be opened adds nothing but its "|". The separator keeps bytes moving from
    // one file to the next from looking like no change.
    const auto contents = [&] {
        std::string all;
        for (const char* name : {kProgressFileName, kGameFileName, "Settings.xml"}) {
            std::ifstream in(diskDir + "/" + name, std::ios::binary);
            all += std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()) + "|";
        }
        return all;
    };
    const std::string before = contents();
    bool tested = false;
    {
        // The inner block ends the lock before the clean-up below.
        ReadOnlyFolder readOnly(diskDir);
        tested = readOnly.active();
        if (tested) {
            g_Data.gold = 20;
            g_Data.difficulty = DIFFICULTY_EASY;
            EXPECT_FALSE(MyData_SaveGData());
            g_Data.Save();
            // The failed save must not leave the new difficulty in savedDifficulty, which would
            // claim something the disk does not hold.
            EXPECT_EQ(g_Data.savedDifficulty, DIFFICULTY_NORMAL);
            g_Data.savedBody.level = 8;
            EXPECT_FALSE(MyData_SaveGame());
            g_Data.savedGameExists = 0;
            EXPECT_FALSE(MyData_SaveGame());
            // Clearing the flag needs a write to the settings. As that failed, the answer must
            // still agree with the file, which says there is a game.
            EXPECT_TRUE(MyData_bHavePlayingGame());
            EXPECT_FALSE(MyData_SaveRecord(stScoreRecord{.recTotalMove = 5}));
        }
    }
    const std::string after = contents();
    // The settings store is shared between tests, so it goes back to the fixture's folder before
    // this one is deleted.
    engine::SettingsStore::shared().open(path("Settings.xml"));
    std::filesystem::remove_all(diskDir);
    EXPECT_EQ(after, before);
    // Comes last, so that the folder is removed and the contents are compared even when the lock
    // could not be set.
    if (!tested) {
        GTEST_SKIP() << "this file system cannot make a folder read-only";
    }
}

// A folder that refuses every write (read-only file system) loses nothing and claims nothing.
TEST_F(SaveFiles, ARefusingFileSystemLeavesFilesAndMemoryAsTheyWere) {
    g_Data.Load();
    MyData_LoadGame();
    g_Data.gold = 10;
    g_Data.savedGameExists = 1;
    g_Data.savedBody.level = 4;
    g_Data.Save();
    ASSERT_TRUE(MyData_SaveGame());
    const std::string progressBefore = read(kProgressFileName);
    const std::string gameBefore = read(kGameFileName);
    const std::string settingsBefore = read("Settings.xml");

    fs.onlyKinds = "wnm";  // writes, renames and new folders fail, as on a read-only mount
    // The permanent mode fails each matching operation from the first one on, until heal().
    fs.failFrom(0, EROFS, FaultyFileSystem::Mode::permanent);
    g_Data.gold = 20;
    g_Data.difficulty = DIFFICULTY_EASY;
    g_Data.Save();
    EXPECT_EQ(g_Data.savedDifficulty, DIFFICULTY_NORMAL);
    g_Data.savedBody.level = 5;
    // A successful save would set this to 28, so a 3 that survives shows the failed one did not
    // touch it.
    g_Data.saveGameVersion = 3;
    EXPECT_FALSE(MyData_SaveGame());
    EXPECT_EQ(g_Data.saveGameVersion, 3);
    g_Data.savedGameExists = 0;
    EXPECT_FALSE(MyData_SaveGame());
    EXPECT_TRUE(MyData_bHavePlayingGame());
    fs.heal();
    fs.onlyKinds.clear();

    EXPECT_EQ(read(kProgressFileName), progressBefore);
    EXPECT_EQ(read(kGameFileName), gameBefore);
    EXPECT_EQ(read("Settings.xml"), settingsBefore);
    // A failed save must not leave a half-written temporary file behind either.
    for (const char* name : {"SaveGData.bin.tmp", "SaveGame.bin.tmp", "Settings.xml.tmp"}) {
        EXPECT_FALSE(exists(name)) << name;
    }
}

TEST_F(SaveFiles, RandomProgressGamesAndRecordsRoundTripThroughTheFiles) {
    std::mt19937 rng(5);
    g_Data.Load();
    MyData_LoadGame();
    int differences = 0;
    for (int i = 0; i < 10000; ++i) {
        const stProgress progress = RandomProgress(rng);
        SetProgress(g_Data, progress);
        // Save copies difficulty into savedDifficulty, so without this line the random value would
        // be overwritten by the one from the previous round.
        g_Data.difficulty = progress.normal.savedDifficulty;
        g_Data.savedBody = RandomBody(rng);
        g_Data.savedGameExists = 1;
        stScoreRecord record;
        // Walks the record as one run of int32_t from its first named field to its last. A field
        // placed outside that range would keep its default and go untested.
        for (int32_t* f = &record.recBestStage; f <= &record.recTempData3; ++f)
            *f = static_cast<int32_t>(rng());
        // Taken before the save, unlike the progress bytes, so the body has to pass through saving
        // and loading unchanged.
        const std::string body = AsString(EncodeBody(g_Data.savedBody));
        g_Data.Save();
        ASSERT_TRUE(MyData_SaveGame());
        ASSERT_TRUE(MyData_SaveRecord(record));
        // With the generation and the mark the saves gave it.
        const std::string saved = ProgressBytesOfData();

        ResetGlobalData();
        RestartSettings();
        g_Data.Load();
        MyData_LoadGame();
        stScoreRecord loaded;
        MyData_LoadRecord(loaded);
        // Each comparison adds 1 when it fails, so the total over all rounds must stay 0.
        differences += (ProgressBytesOfData() != saved) + (AsString(EncodeBody(g_Data.savedBody)) != body) +
                       (g_Data.savedGameExists != 1) + !(loaded == record);
    }
    EXPECT_EQ(differences, 0);
}

// The running body, saved through the game file and continued after a restart.
TEST_F(SaveFiles, AContinuedGameHasTheSavedBodyWithWholeMana) {
    g_Data.Load();
    MyData_LoadGame();
    KPuzzleBody_SinglePlay body;
    body.M__Init(kBoardColumns, kBoardRows);
    body.level = 12;
    // The record stores mana as a whole number, and the fraction is cut off, not rounded: 12.9
    // comes back as 12.
    body.mana = 12.9f;
    body.moves = 31;
    // Fills only the copy in memory; the file is written by MyData_SaveGame, once savedGameExists
    // is set.
    body.Save(g_Data.savedBody);
    g_Data.savedGameExists = 1;
    ASSERT_TRUE(MyData_SaveGame());

    ResetGlobalData();
    RestartSettings();
    ASSERT_TRUE(MyData_LoadGame());
    KPuzzleBody_SinglePlay continued;
    continued.M__Init(kBoardColumns, kBoardRows);
    EXPECT_TRUE(continued.Load(g_Data.savedBody));
    EXPECT_EQ(continued.level, 12);
    EXPECT_EQ(continued.mana, 12.0f);
    EXPECT_EQ(continued.moves, 31);
}

}  // namespace

// Both copies of the progress damaged: a game that knows its difficulty is resumed in it (never under
// another mode's rules); one from an older build, which does not, is not offered.
TEST_F(SaveFiles, AGameWhoseProgressIsLostKeepsItsOwnDifficultyOrIsNotOffered) {
    std::mt19937 rng(12);
    const stPuzzleBody body = RandomBody(rng);
    for (const bool stamped : {true, false}) {
        ResetGlobalData();
        g_Data.Load();
        MyData_LoadGame();
        g_Data.difficulty = DIFFICULTY_EASY;
        g_Data.savedBody = body;
        g_Data.savedGameExists = 1;
        ASSERT_TRUE(MyData_SaveProgressAndGame());
        // MyData_SaveProgressAndGame writes the difficulty into the game file; the plain encoded
        // body does not have it. Both copies are replaced, so no stamped one is left to fall back
        // on.
        if (!stamped) {
            write(kGameFileName, AsString(EncodeBody(body)));
            write(std::string(kGameFileName) + ".bak", AsString(EncodeBody(body)));
        }
        write(kProgressFileName, "damaged");
        write(std::string(kProgressFileName) + ".bak", "damaged too");

        ResetGlobalData();
        RestartSettings();
        g_Data.Load();
        EXPECT_EQ(MyData_LoadGame(), stamped);
        if (stamped) {
            EXPECT_EQ(g_Data.difficulty, DIFFICULTY_EASY);
            // The loaded body equals the one before saving, so the stamp does not show up in the
            // running game's data.
            EXPECT_EQ(AsString(EncodeBody(g_Data.savedBody)), AsString(EncodeBody(body)));
        }
    }
}

// The level preparation takes the gold before the game scene begins the stage: until the stage's
// start is saved with its loadout, stored progress keeps the gold unpaid.
TEST_F(SaveFiles, APaymentIsStoredOnlyWithTheStageItPaidFor) {
    g_Data.Load();
    MyData_LoadGame();
    g_Data.gold = 5000;
    ASSERT_TRUE(MyData_SaveProgressAndGame());
    g_Data.gold -= 1000;
    // While a payment is held, a save stores the gold with the payment added back: 4000 in memory
    // plus 1000 held gives 5000 in the file.
    holdStagePayment(1000);
    // Reads the file itself, as g_Data.gold already shows the reduced amount. A file that does not
    // decode gives -1, which matches none of the expected sums.
    const auto storedGold = [this] {
        stProgress p;
        return DecodeProgress(BytesOf(read(kProgressFileName)), p) ? p.normal.gold : -1;
    };
    g_Data.Save();
    EXPECT_EQ(storedGold(), 5000);
    EXPECT_TRUE(MyData_SaveProgressAndGame());
    EXPECT_EQ(storedGold(), 5000);

    g_Data.savedGameExists = 1;
    // Saving the stage start settles the payment: the stored gold drops to 4000 and the held
    // amount returns to 0, so it cannot be added back again later.
    ASSERT_TRUE(MyData_SaveStageStart());
    EXPECT_EQ(storedGold(), 4000);
    EXPECT_EQ(heldStagePayment(), 0);
    EXPECT_EQ(g_Data.gold, 4000);
}

// Every save of the progress stores the difficulty being played: a game continued after any of
// them plays by its own mode's rules.
TEST_F(SaveFiles, EverySaveStoresTheDifficultyBeingPlayed) {
    const std::function<bool()> saves[] = {MyData_SaveProgressAndGame, MyData_SaveStageStart, MyData_SaveGame,
                                           MyData_SaveGData};
    for (const auto& save : saves) {
        ResetGlobalData();
        g_Data.Load();
        MyData_LoadGame();
        // Makes MyData_SaveGame write a game, not just clear the flag.
        g_Data.savedGameExists = 1;
        g_Data.difficulty = DIFFICULTY_EASY;
        ASSERT_TRUE(save());
        ResetGlobalData();
        RestartSettings();
        g_Data.Load();
        EXPECT_EQ(g_Data.difficulty, DIFFICULTY_EASY);
    }
}

// A folder that refuses every write (read-only, or a full disk): the player is told once, with the
// reason, however many saves fail after it.
TEST_F(SaveFiles, ASaveThatCannotReachTheDiskIsToldOnce) {
    g_Data.Load();
    MyData_LoadGame();
    std::vector<std::string> told;
    MyData_SetSaveFailureListener([&told](const std::string& reason) { told.push_back(reason); });
    // A save that works must not call the listener; a call here would make the count at the end
    // too high.
    ASSERT_TRUE(MyData_SaveProgressAndGame());
    fs.failFrom(0, ENOSPC, FaultyFileSystem::Mode::permanent);
    g_Data.gold = 7;
    EXPECT_FALSE(MyData_SaveProgressAndGame());
    g_Data.Save();
    EXPECT_FALSE(MyData_SaveRecord(stScoreRecord{.recTotalMove = 5}));
    fs.heal();
    // The listener refers to the local vector told, so it has to be removed before the test
    // returns and the vector is destroyed.
    MyData_SetSaveFailureListener({});
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("space"), std::string::npos) << told[0];
}
