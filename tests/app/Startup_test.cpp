// The game started with folders, files and options a hostile or careless user may give it: each
// refusal is one clear line and an exit status, nothing hangs, and nothing is replaced.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "GameRunTest.h"
#include "engine/core/FolderLock.h"

namespace {

namespace fsys = std::filesystem;

struct GameRun {
    int status = -1;  // exit status, or minus the signal that ended the run
    std::string errors;
};

// Runs the game with args, its standard error kept; a run that has not ended after 30 s is killed.
// prepare runs in the child before the game starts (its environment, its current folder).
GameRun RunGame(const std::vector<std::string>& args, const std::function<void()>& prepare = {}) {
    char errorsPath[] = "/tmp/sw-app-errors-XXXXXX";
    const int errorsFd = mkstemp(errorsPath);
    GameRun run;
    run.status = testsupport::RunGame(args, 30, [&] {
        dup2(errorsFd, 2);
        if (prepare) {
            prepare();
        }
    });
    std::ifstream in(errorsPath);
    run.errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    close(errorsFd);
    unlink(errorsPath);
    return run;
}

class StartupTest : public testsupport::GameRunTest {
protected:
    std::string path(const std::string& name) const { return dir_ + "/" + name; }
    void write(const std::string& name, const std::string& bytes) const {
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before a game is started on it.
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    // A headless run of a few frames with its own data folder.
    std::vector<std::string> headless(std::vector<std::string> more) const {
        std::vector<std::string> args{"--headless", "--data-dir", path("data")};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }
};

TEST_F(StartupTest, RefusalsAreOneClearLineAndNothingHangs) {
    fsys::create_directory(path("empty"));
    write("late.txt", "0.5 down 10 10\n1000000 up 10 10\n");
    // Opening a pipe that has no writer blocks a plain read, so a game that just opened it would
    // hang until the alarm.
    ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string line;
    };
    // Status 2 goes with options or a script refused before the run, 1 with an unusable asset
    // folder or a screenshot that could not be made. The limit of a day is 86400 s, which 1000000
    // s exceeds.
    const Case cases[] = {
        {{"--assets", path("missing")},
         1,
         "stonewright: the asset folder " + path("missing") + " does not exist\n"},
        {{"--assets", path("empty")}, 1, "stonewright: the asset folder " + path("empty") + " is empty\n"},
        {{"--screenshot-at", "1000000:" + path("shot.png")},
         2,
         "stonewright: the screenshot at 1000000.000 s lies more than a day of game time in; give --frames "
         "to run "
         "that long\n"},
        {{"--script", path("late.txt")},
         2,
         "stonewright: the script's last event at 1000000.000 s lies more than a day of game time in; give "
         "--frames to run that long\n"},
        {{"--script", path("fifo")}, 2, "stonewright: cannot read the script " + path("fifo") + "\n"},
        // Asked for explicitly, the frames are run; the late screenshot is then beyond them.
        {{"--frames", "3", "--screenshot-at", "1000000:" + path("shot.png")},
         1,
         "the screenshot at 1000000.000 s lies beyond the last frame\n"},
        {{"--frames", "3", "--screenshot-at", "0:" + path("fifo")},
         1,
         "could not write the screenshot " + path("fifo") + ": not a regular file\n"},
    };
    for (const Case& c : cases) {
        const GameRun run = RunGame(headless(c.args));
        EXPECT_EQ(run.status, c.status) << c.args.back();
        // Only the first line is compared. With no newline in the output, npos + 1 wraps to 0 and
        // the empty text fails the comparison.
        EXPECT_EQ(run.errors.substr(0, run.errors.find('\n') + 1), c.line) << c.args.back();
    }
    // The refused screenshot must leave the pipe in place, not put a picture where it was.
    EXPECT_TRUE(fsys::is_fifo(path("fifo")));
    EXPECT_FALSE(fsys::exists(path("shot.png")));
}

TEST_F(StartupTest, ASecondCopyOnTheSameDataFolderStops) {
    fsys::create_directory(path("data"));
    {
        engine::FolderLock held;
        ASSERT_EQ(held.take(path("data")), engine::FolderLock::Result::taken);
        engine::FolderLock second;
        EXPECT_EQ(second.take(path("data")), engine::FolderLock::Result::heldElsewhere);
        const GameRun run = RunGame(headless({"--frames", "2"}));
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.errors, "stonewright: another copy of the game is already running on the data folder " +
                                  path("data") + "\n");
    }
    // Started in a window with no terminal behind its standard error, the second copy says it in a
    // window of its own too; where none can be shown it still stops at once with its line.
    {
        engine::FolderLock held;
        ASSERT_EQ(held.take(path("data")), engine::FolderLock::Result::taken);
        const GameRun run = RunGame({"--data-dir", path("data"), "--frames", "2"}, [] {
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
        });
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.errors, "stonewright: another copy of the game is already running on the data folder " +
                                  path("data") + "\n");
    }
    // The copy that runs clears what a crashed write left behind.
    write("data/SaveGame.bin.tmpAb12Cd", "half a save");
    const GameRun run = RunGame(headless({"--frames", "2"}));
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_FALSE(fsys::exists(path("data/SaveGame.bin.tmpAb12Cd")));
}

// Without HOME and XDG_DATA_HOME there is nowhere to keep the data: the game says so and plays on
// without saving, rather than make the folder wherever it was started.
TEST_F(StartupTest, WithoutAHomeNothingIsSavedAndNoFolderIsMade) {
    fsys::create_directory(path("cwd"));
    const std::string cwd = path("cwd");
    const GameRun run = RunGame({"--headless", "--frames", "90"}, [cwd] {
        unsetenv("HOME");
        unsetenv("XDG_DATA_HOME");
        if (chdir(cwd.c_str()) != 0) {
            _exit(126);
        }
    });
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(
        run.errors,
        "stonewright: neither HOME nor XDG_DATA_HOME is set, so there is no data folder; nothing will be "
        "saved\n");
    EXPECT_TRUE(fsys::is_empty(cwd));
}

// An asset folder of links to the built assets, with some entries replaced.
class DamagedAssetsRun : public StartupTest {
protected:
    void SetUp() override {
        // Must come first: path() needs the folder that the base class makes.
        StartupTest::SetUp();
        // The empty name comes first, so that assets exists before assets/fonts is created inside
        // it.
        for (const std::string sub : {"", "fonts/"}) {
            fsys::create_directory(path("assets/" + sub));
            for (const auto& e : fsys::directory_iterator(SW_ASSET_DIR + ("/" + sub))) {
                const std::string name = "assets/" + sub + e.path().filename().string();
                // A link named fonts would take the place of the real folder that the second round
                // creates and fills with links of its own.
                if (name != "assets/fonts") {
                    fsys::create_symlink(e.path(), path(name));
                }
            }
        }
    }
    void replace(const std::string& name, const std::string& bytes) const {
        // The entry is a link, so writing without removing it first would overwrite the built
        // asset it points to.
        fsys::remove(path("assets/" + name));
        write("assets/" + name, bytes);
    }
    std::string firstBytesOf(const std::string& name, size_t n) const {
        // Reads the built asset itself, so the result does not depend on what has been replaced.
        // If the file is shorter than n, the rest stays zero bytes.
        std::ifstream in(std::string(SW_ASSET_DIR) + "/" + name, std::ios::binary);
        std::string bytes(n, '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(n));
        return bytes;
    }
    static std::string noise(size_t n) {
        // The fixed seed gives the same bytes on every run, so a failure can be repeated.
        std::mt19937 random(11);
        std::string bytes(n, '\0');
        for (char& c : bytes) {
            c = static_cast<char>(random());
        }
        return bytes;
    }
    // Past the start-up scene: by then the game has loaded its sheet, fonts, pages and screens.
    GameRun runOnAssets() const { return RunGame(headless({"--frames", "90", "--assets", path("assets")})); }
};

TEST_F(DamagedAssetsRun, TheGameSaysWhichAssetIsBrokenAndStopsWithoutTheSheetOrTheFonts) {
    const std::string assets = path("assets") + "/";
    {
        // With nothing replaced the run is silent, so the messages below come from the damage done
        // there.
        const GameRun run = runOnAssets();
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.errors, "");
    }
    // A picture cut short costs one line and the game still ends with 0. It is not put back, so
    // the runs further down report it too, which is why they search the output and do not compare
    // all of it.
    replace("ui_page_back.png", firstBytesOf("ui_page_back.png", 40));
    {
        const GameRun run = runOnAssets();
        EXPECT_EQ(run.status, 0);
        // rfind from position 0 returns 0 only when the output begins with this text.
        EXPECT_EQ(run.errors.rfind("cannot load " + assets + "ui_page_back.png: ", 0), 0u) << run.errors;
        EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
    }
    struct Case {
        std::string replaced;
        std::string bytes;
        std::string named;
        std::string last;
    };
    // These assets stop the game. The message names the file that failed to load, while the
    // closing line names what is missing as a whole: a broken imgAll.png therefore ends with the
    // sheet's imgAll.plist.
    const Case fatal[] = {
        {"imgAll.plist", firstBytesOf("imgAll.plist", 300), "imgAll.plist",
         "stonewright: cannot start without the sprite sheet imgAll.plist"},
        {"imgAll.png", noise(5000), "imgAll.png",
         "stonewright: cannot start without the sprite sheet imgAll.plist"},
        {"fonts/LiberationSans-Regular.ttf", noise(5000), "fonts/LiberationSans-Regular.ttf",
         "stonewright: cannot start without the fonts"},
    };
    for (const Case& c : fatal) {
        SCOPED_TRACE(c.replaced);
        const std::string saved = path("saved");
        // Copies the link, not the file behind it, to a place outside the asset folder. Moving it
        // back at the end of the round leaves the next case with only its own damage and the cut
        // page.
        fsys::copy(path("assets/" + c.replaced), saved, fsys::copy_options::copy_symlinks);
        replace(c.replaced, c.bytes);
        const GameRun run = runOnAssets();
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.errors.find("cannot load " + assets + c.named + ": "), std::string::npos) << run.errors;
        EXPECT_NE(run.errors.find(c.last + "\n"), std::string::npos) << run.errors;
        fsys::remove(path("assets/" + c.replaced));
        fsys::rename(saved, path("assets/" + c.replaced));
    }
}

}  // namespace
