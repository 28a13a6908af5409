/*
 * Checks the file helpers in the fixture's own folder: how asset names become paths, reads with a
 * size limit, creation of the writable folder, atomic writes with backups, and checked reads that
 * fall back on a backup. Read errors are injected through the fixture's fs, whose operation 0 is
 * the open and operation 1 the first read. The language test at the end needs no folder, but it
 * changes LANG and the host setting. Tests that change the asset root or LANG put them back,
 * because the whole process shares them.
 */
#include "engine/core/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "PersistFixture.h"
#include "engine/core/DeviceLanguage.h"

namespace {

using Files = PersistFixture;

TEST_F(Files, AssetPaths) {
    engine::FileUtils& files = engine::FileUtils::shared();
    const std::string saved = files.assetRoot();
    EXPECT_NE(saved.find("/assets"), std::string::npos);
    files.setAssetRoot("/game/assets");
    EXPECT_EQ(files.fullPathForAsset("imgAll.plist"), "/game/assets/imgAll.plist");
    EXPECT_EQ(files.fullPathForAsset("sound/click.ogg"), "/game/assets/sound/click.ogg");
    // An absolute path is returned as it is, without the asset root in front.
    EXPECT_EQ(files.fullPathForAsset("/abs/file.png"), "/abs/file.png");
    EXPECT_EQ(engine::FileUtils::fullPath("a.fnt"), "/game/assets/a.fnt");
    files.setAssetRoot(saved);
}

TEST_F(Files, ReadingAWholeFileWithALimit) {
    const engine::FileUtils& files = engine::FileUtils::shared();
    write("f", std::string(40000, 'x'));
    EXPECT_EQ(files.readFile(path("f"), 40000)->size(), 40000u);
    // The limit is inclusive, and a file one byte over it is refused, not cut to fit.
    EXPECT_FALSE(files.readFile(path("f"), 39999));
    EXPECT_FALSE(files.readFile(path("missing"), 100));
    write("empty", "");
    // An empty file is a successful read of an empty string, which differs from the empty optional
    // of a failure.
    EXPECT_EQ(files.readFile(path("empty"), 0), std::string());
    std::string out = "old";
    EXPECT_FALSE(files.readFile(path("missing"), out, 100));
    // A failed read clears the caller's string, so old content cannot be taken for the file's.
    EXPECT_EQ(out, "");
    fs.failFrom(1, EIO, FaultyFileSystem::Mode::once);  // the first read
    EXPECT_FALSE(files.readFile(path("f"), 40000));
}

TEST_F(Files, TheWritableDirectoryIsCreatedOnFirstUse) {
    engine::FileUtils& files = engine::FileUtils::shared();
    files.setWritablePath(dir + "/a/b/c/");
    // The trailing slash is dropped, so joining a file name adds exactly one.
    EXPECT_EQ(files.writablePath(), dir + "/a/b/c");
    EXPECT_TRUE(std::filesystem::is_directory(dir + "/a/b/c"));
    EXPECT_EQ(files.writablePathFor("SaveGame.bin"), dir + "/a/b/c/SaveGame.bin");
    EXPECT_TRUE(files.writeFileAtomic(files.writablePathFor("x"), "1"));
}

TEST_F(Files, AtomicWritesReplaceWholeFilesAndKeepTheBackupOnRequest) {
    const engine::FileUtils& files = engine::FileUtils::shared();
    ASSERT_TRUE(files.writeFileAtomic(path("f"), "first", true));
    // The first write has no earlier file to keep, so asking for a backup creates none.
    EXPECT_FALSE(exists("f.bak"));
    ASSERT_TRUE(files.writeFileAtomic(path("f"), "second", true));
    EXPECT_EQ(read("f"), "second");
    EXPECT_EQ(read("f.bak"), "first");
    ASSERT_TRUE(files.writeFileAtomic(path("f"), "third"));
    // Without the flag the backup is left alone: it still holds "first", although "second" was
    // just replaced.
    EXPECT_EQ(read("f.bak"), "first");
    EXPECT_FALSE(files.writeFileAtomic(dir + "/no/such/folder/f", "x"));
}

TEST_F(Files, CheckedReadsPutDamagedFilesAsideAndUseTheBackup) {
    const engine::FileUtils& files = engine::FileUtils::shared();
    const auto fourBytes = [](std::string_view b) { return b.size() == 4; };
    write("f", "abc");
    write("f.bak", "good");
    // "abc" has 3 bytes and fails the check, so it is moved to f.bad and the backup is returned.
    // The backup is not copied back to f.
    EXPECT_EQ(files.readFileChecked(path("f"), 4, fourBytes), "good");
    EXPECT_EQ(read("f.bad"), "abc");
    EXPECT_FALSE(exists("f"));
    write("f", "much too long");
    EXPECT_EQ(files.readFileChecked(path("f"), 4, fourBytes), "good");
    // A file over the limit of 4 counts as damaged too, and it replaces the earlier f.bad.
    EXPECT_EQ(read("f.bad"), "much too long");
    // An unreadable file is not damaged: it stays where it is.
    write("f", "okay");
    // The error strikes once, on f, so the read of the backup that follows succeeds.
    fs.failFrom(1, EIO, FaultyFileSystem::Mode::once);
    EXPECT_EQ(files.readFileChecked(path("f"), 4, fourBytes), "good");
    EXPECT_TRUE(exists("f"));
    write("f.bak", "bad");
    write("f", "bad");
    EXPECT_FALSE(files.readFileChecked(path("f"), 4, fourBytes));
    // A damaged backup is not moved aside, even when nothing usable is left.
    EXPECT_TRUE(exists("f.bak"));
}

TEST(DeviceLanguage, HostSettingThenEnvironment) {
    const char* savedLang = std::getenv("LANG");
    // Copied because the setenv calls below may invalidate the pointer from getenv.
    const std::string saved = savedLang ? savedLang : "";
    const std::pair<const char*, const char*> fromEnvironment[] = {
        {"ko_KR.UTF-8", "ko"}, {"ja_JP", "ja"}, {"zh_CN.UTF-8", "zh"}, {"EN", "en"}, {"C", "en"},
        {"POSIX", "en"},       {"", "en"},      {"deu", "en"},
    };
    // An empty host setting lets LANG decide.
    engine::setDeviceLanguage("");
    for (const auto& [lang, code] : fromEnvironment) {
        setenv("LANG", lang, 1);
        EXPECT_EQ(engine::deviceLanguage(), code) << lang;
    }
    engine::setDeviceLanguage("ja");
    // The host setting wins: LANG still holds "deu" from the last case, which alone would give
    // "en".
    EXPECT_EQ(engine::deviceLanguage(), "ja");
    engine::setDeviceLanguage("");
    if (savedLang) {
        setenv("LANG", saved.c_str(), 1);
    } else {
        // A variable that was not set is removed again, not left as an empty string.
        unsetenv("LANG");
    }
}

}  // namespace
