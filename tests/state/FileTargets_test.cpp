// What the file utilities do with names that are not plain files, with two writers of one file at
// once, and with a data folder that disappears while the game runs.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "PersistFixture.h"

namespace {

namespace fsys = std::filesystem;
using FileTargets = PersistFixture;

// Binding creates the socket's entry in the folder, and the entry stays after the descriptor is
// closed. The path must fit in sun_path: strncpy copies at most one byte less than its size, and
// the zeroed struct supplies the terminator.
bool MakeSocket(const std::string& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    const bool bound = fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return bound;
}

// Nothing but the named entries is in the folder: no temporary file was left behind.
std::vector<std::string> Entries(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : fsys::directory_iterator(dir)) {
        names.push_back(e.path().filename().string());
    }
    // A directory is listed in no particular order. Sorting by byte value, capitals before small
    // letters, lets the tests compare with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

// Sets up a link to a file, a link to a missing file, a FIFO, a link to it, a folder and a socket,
// and writes to them by name. A write that simply renamed a temporary file over the name would
// replace the links and the special files.
TEST_F(FileTargets, WritesGoThroughLinksAndNeverReplaceWhatIsNotARegularFile) {
    const engine::FileUtils& files = engine::FileUtils::shared();
    write("real", "old");
    fsys::create_symlink("real", path("link"));
    // The target does not exist yet, so the write below has to create it and leave the link in
    // place.
    fsys::create_symlink(path("later"), path("dangling"));
    ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
    fsys::create_symlink("fifo", path("to-fifo"));
    fsys::create_directory(path("folder"));
    ASSERT_TRUE(MakeSocket(path("socket")));

    ASSERT_TRUE(files.writeFileAtomic(path("link"), "new", true));
    EXPECT_TRUE(fsys::is_symlink(path("link")));
    EXPECT_EQ(read("real"), "new");
    // The backup goes beside the link's target, not beside the link; the full listing at the end
    // has no link.bak.
    EXPECT_EQ(read("real.bak"), "old");
    ASSERT_TRUE(files.writeFileAtomic(path("dangling"), "made"));
    EXPECT_TRUE(fsys::is_symlink(path("dangling")));
    EXPECT_EQ(read("later"), "made");

    const std::pair<const char*, int> refused[] = {
        {"fifo", ENOTSUP}, {"to-fifo", ENOTSUP}, {"folder", EISDIR}, {"socket", ENOTSUP}};
    for (const auto& [name, error] : refused) {
        // Cleared so that a value left by an earlier call cannot satisfy the errno check.
        errno = 0;
        EXPECT_FALSE(files.writeFileAtomic(path(name), "x", true)) << name;
        EXPECT_EQ(errno, error) << name;
    }
    EXPECT_TRUE(fsys::is_fifo(path("fifo")));
    EXPECT_TRUE(fsys::is_symlink(path("to-fifo")));
    EXPECT_TRUE(fsys::is_directory(path("folder")));
    EXPECT_TRUE(fsys::is_socket(path("socket")));
    // The exact listing also shows that the refused writes made no .bak entries.
    EXPECT_EQ(Entries(dir), (std::vector<std::string>{"dangling", "fifo", "folder", "later", "link", "real",
                                                      "real.bak", "socket", "to-fifo"}))
        << "a temporary file was left behind";
}

// Opening a FIFO for reading normally blocks until a writer appears, and there is none here, so a
// reader that waits would hang this test.
TEST_F(FileTargets, ReadsRefuseWhatIsNotARegularFileWithoutWaitingOnIt) {
    const engine::FileUtils& files = engine::FileUtils::shared();
    // Accepts all content, so a refusal can come only from what the name refers to.
    const auto any = [](std::string_view) { return true; };
    ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
    fsys::create_directory(path("folder"));
    for (const char* name : {"fifo", "folder"}) {
        EXPECT_FALSE(files.readFile(path(name), 100)) << name;
        EXPECT_FALSE(files.readFileChecked(path(name), 100, any)) << name;
        // With a backup present the checked read falls back on it, while the entry itself stays
        // and gets no .bad copy.
        write(std::string(name) + ".bak", "backup");
        EXPECT_EQ(files.readFileChecked(path(name), 100, any), "backup") << name;
        EXPECT_FALSE(exists(std::string(name) + ".bad")) << name << " was moved aside as if damaged";
    }
    EXPECT_TRUE(fsys::is_fifo(path("fifo")));
    // A device that never reaches its end; reading it whole is not possible.
    EXPECT_FALSE(files.readFile("/dev/zero", 100));
}

TEST_F(FileTargets, TwoProcessesSavingOneFileNeverShowATornOrEmptyOne) {
    const engine::FileUtils& files = engine::FileUtils::shared();
    // The two contents differ in both letter and length, so a mixture, a shortened file or an
    // empty one equals neither.
    const std::string contents[2] = {std::string(3000, 'a'), std::string(5000, 'b')};
    ASSERT_TRUE(files.writeFileAtomic(path("save"), contents[0], true));
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w] = fork();
        if (writers[w] == 0) {
            int failed = 0;
            for (int i = 0; i < 300; ++i) {
                // The writers are out of step: at i = 0 writer 0 saves the a's and writer 1 the
                // b's, and they swap on each round.
                failed += !files.writeFileAtomic(path("save"), contents[(i + w) % 2], true);
            }
            // Passes the outcome to the parent and keeps the child from running the rest of the
            // test.
            _exit(failed == 0 ? 0 : 1);
        }
    }
    int reads = 0, bad = 0;
    for (int w = 0; w < 2; ++w) {
        int status = 0;
        // WNOHANG returns 0 while the writer is still running, so the parent keeps reading both
        // files until that writer ends.
        while (waitpid(writers[w], &status, WNOHANG) == 0) {
            for (const char* name : {"save", "save.bak"}) {
                const std::optional<std::string> got = files.readFile(path(name), 10000);
                // A file that cannot be read at this moment is not counted as bad, because
                // save.bak need not exist yet; only wrong content counts.
                bad += got && *got != contents[0] && *got != contents[1];
                reads += got.has_value();
            }
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save of writer " << w << " failed";
    }
    // Without one successful read the check for bad content would prove nothing.
    EXPECT_GT(reads, 0);
    EXPECT_EQ(bad, 0) << "of " << reads << " reads";
    RecordProperty("reads", reads);
    EXPECT_EQ(Entries(dir), (std::vector<std::string>{"save", "save.bak"}));
}

// Only a regular file whose name ends in .tmp and exactly six letters or digits is removed. Five
// or seven characters, a '!' among the six, a folder or a link all keep the entry.
TEST_F(FileTargets, LeftoverTemporaryFilesAreRemovedAndNothingElse) {
    const engine::FileUtils& files = engine::FileUtils::shared();
    for (const char* name : {"SaveGame.bin.tmpAb12Cd", "Settings.xml.tmpzzzzzz", "SaveGame.bin",
                             "SaveGame.bin.tmp", "notes.tmpAb12C", "notes.tmpAb12C!", "x.tmpABCDEFG"}) {
        write(name, "x");
    }
    fsys::create_directory(path("folder.tmpAAAAAA"));
    fsys::create_symlink("SaveGame.bin", path("link.tmpBBBBBB"));
    files.removeLeftoverTemporaries(dir);
    EXPECT_EQ(Entries(dir), (std::vector<std::string>{"SaveGame.bin", "SaveGame.bin.tmp", "folder.tmpAAAAAA",
                                                      "link.tmpBBBBBB", "notes.tmpAb12C", "notes.tmpAb12C!",
                                                      "x.tmpABCDEFG"}));
}

TEST_F(FileTargets, TheDataFolderRemovedWhileRunningIsMadeAgainBySaves) {
    engine::FileUtils& files = engine::FileUtils::shared();
    files.setWritablePath(dir + "/data");
    engine::SettingsStore store(files.writablePathFor("Settings.xml"));
    fsys::remove_all(dir + "/data");
    EXPECT_TRUE(files.writeFileAtomic(files.writablePathFor("SaveGame.bin"), "game", true));
    // The save above made the folder again, so it is removed a second time to test the settings
    // store by itself.
    fsys::remove_all(dir + "/data");
    store.setInt("k", 1);
    EXPECT_TRUE(store.flush());
    EXPECT_TRUE(fsys::is_regular_file(dir + "/data/Settings.xml"));
    // Only the data folder is made again, not any missing folder a path names.
    EXPECT_FALSE(files.writeFileAtomic(dir + "/elsewhere/f", "x"));
    EXPECT_FALSE(fsys::exists(dir + "/elsewhere"));
}

}  // namespace
