#pragma once

// An X server for a test that opens the real desktop window.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace testsupport {

// An X server of the test's own. Xvfb picks a free display itself (-displayfd) and reports its
// number once it accepts connections, so tests running side by side never share one.
class Xvfb {
public:
    Xvfb() {
        int fds[2];
        if (access("/usr/bin/Xvfb", X_OK) != 0 || pipe(fds) != 0) {
            return;
        }
        std::string fd = std::to_string(fds[1]);
        // -noreset: the server does not reset when its last client goes, so a test that closes one
        // window and opens the next never meets a server in the middle of its reset.
        std::vector<std::string> args = {"Xvfb",        "-displayfd", fd,    "-screen", "0",
                                         "1280x800x24", "-nolisten",  "tcp", "-noreset"};
        std::vector<char*> argv;
        for (auto& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        pid_t pid = 0;
        const bool spawned = posix_spawn(&pid, "/usr/bin/Xvfb", &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (spawned) {
            pid_ = pid;
            std::string number;
            char c = 0;
            // Blocks until the server is up, or returns nothing when it died.
            while (read(fds[0], &c, 1) == 1 && c != '\n') {
                number += c;
            }
            if (number.empty()) {
                stop();
            } else {
                display_ = ":" + number;
            }
        }
        close(fds[0]);
    }
    ~Xvfb() { stop(); }
    bool running() const { return pid_ > 0; }
    const std::string& display() const { return display_; }

private:
    void stop() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }
    pid_t pid_ = -1;
    std::string display_;
};

// Points SDL at the server for the life of the object and back at what it was before.
class XvfbDisplay {
public:
    explicit XvfbDisplay(const Xvfb& server) {
        oldDisplay_ = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
        oldDriver_ = std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "";
        setenv("DISPLAY", server.display().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
    }
    ~XvfbDisplay() {
        setenv("DISPLAY", oldDisplay_.c_str(), 1);
        setenv("SDL_VIDEODRIVER", oldDriver_.c_str(), 1);
    }
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

private:
    std::string oldDisplay_, oldDriver_;
};

}  // namespace testsupport
