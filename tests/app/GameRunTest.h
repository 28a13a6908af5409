#pragma once

// The game executable (SW_GAME_EXE) run in a child process, as a user or a crash would leave it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

// A waited child's exit code, or minus the signal that ended it.
inline int ExitStatus(int raw) {
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -WTERMSIG(raw);
}

// Runs the game with args to its end and returns its ExitStatus. In the child, prepare runs first
// (its output, environment, current folder); a run still going after timeoutSeconds is ended by
// SIGALRM, so a game that hangs fails its test instead of holding it.
inline int RunGame(const std::vector<std::string>& args, unsigned timeoutSeconds,
                   const std::function<void()>& prepare = {}) {
    const pid_t pid = fork();
    if (pid == 0) {
        alarm(timeoutSeconds);
        if (prepare) {
            prepare();
        }
        std::vector<char*> argv{const_cast<char*>(SW_GAME_EXE)};
        for (const std::string& a : args) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int raw = 0;
    waitpid(pid, &raw, 0);
    return ExitStatus(raw);
}

// A test of game runs, with a folder of its own for their files, removed after the test.
class GameRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/sw-game-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string dir_;
};

}  // namespace testsupport
