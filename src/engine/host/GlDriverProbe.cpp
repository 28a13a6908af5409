/*
 * Forks a child that opens a hidden OpenGL window and writes the driver's name into a pipe, which
 * the parent reads later. start() keeps the child's pid and the pipe's read end; finish() collects
 * the name, reaps the child and resets both, so a second call just returns an empty name. The name
 * has no length or terminator: the pipe's closing marks its end.
 */
#include "engine/host/GlDriverProbe.h"

#include <SDL.h>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>

namespace engine {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER
// Bounds what the child writes and what finish() returns. So short a write fits an empty pipe, so
// the child need not wait for a parent that reads late.
constexpr size_t kMaxName = 256;

// Counts the entries under /proc/self/task, one per thread. If the directory cannot be opened the
// answer is false, so start() declines to fork: a lock held by another thread would stay locked in
// the child.
bool singleThreaded() {
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks) {
        return false;
    }
    int count = 0;
    while (const dirent* entry = readdir(tasks)) {
        count += entry->d_name[0] != '.';
    }
    closedir(tasks);
    return count == 1;
}

// The child's whole life: report the name on `fd` and leave without running the parent's exit
// handlers.
[[noreturn]] void probeInChild(int fd) {
    // What a driver says while it loads is not the game's to show.
    if (const int quiet = open("/dev/null", O_WRONLY); quiet >= 0) {
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
    }
    std::string name;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        SDL_Window* window =
            SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS);
        SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
        using GetString = const unsigned char* (*)(unsigned);
        const auto getString =
            context ? reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")) : nullptr;
        const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
        if (text) {
            name.assign(reinterpret_cast<const char*>(text));
        }
    }
    // With no driver name this writes zero bytes, which still counts as success, and the parent
    // reads an empty name.
    name.resize(std::min(name.size(), kMaxName));
    const ssize_t written = write(fd, name.data(), name.size());
    _exit(written == static_cast<ssize_t>(name.size()) ? 0 : 1);
}

}  // namespace

GlDriverProbe::~GlDriverProbe() {
    // A zero timeout takes only what is already there; a child still at work is killed and reaped,
    // so none is left behind as a zombie.
    finish(0.0);
}

bool GlDriverProbe::start() {
    if (pid_ > 0 || SDL_WasInit(SDL_INIT_VIDEO) || !singleThreaded()) {
        return false;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        return false;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        probeInChild(fds[1]);
    }
    // The parent must drop its write end, or the read in finish() would never see the end of the
    // pipe.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return false;
    }
    pid_ = pid;
    pipe_ = fds[0];
    return true;
}

std::string GlDriverProbe::finish(double timeout) {
    std::string name;
    if (pid_ <= 0) {
        return name;
    }
    using Clock = std::chrono::steady_clock;
    // One deadline covers all the reads, so a name arriving in pieces cannot stretch the wait.
    const auto deadline = Clock::now() + std::chrono::duration<double>(timeout);
    char buffer[kMaxName];
    bool ended = false;
    while (!ended) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // poll() also wakes on a hang-up, though only POLLIN is asked for; read() then returns 0
        // and ends the loop.
        pollfd p{pipe_, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(std::max<long long>(0, left.count()))) <= 0) {
            break;  // too late: whatever came is not the whole name
        }
        const ssize_t got = read(pipe_, buffer, sizeof buffer);
        if (got > 0) {
            name.append(buffer, static_cast<size_t>(got));
        }
        ended = got <= 0;
    }
    if (!ended) {
        name.clear();
        kill(pid_, SIGKILL);
    }
    int status = 0;
    waitpid(pid_, &status, 0);
    // A child that crashed or exited with 1 may have sent part of a name, so its text is dropped.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        name.clear();
    }
    close(pipe_);
    pid_ = -1;
    pipe_ = -1;
    return name.substr(0, kMaxName);
}

bool isSoftwareGl(std::string_view glRenderer) {
    std::string lower(glRenderer);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    constexpr std::string_view kSoftware[] = {"llvmpipe", "softpipe", "swrast", "software rasterizer"};
    // Matches anywhere in the lowered text, so words around the name do not matter.
    return lower.empty() || std::any_of(std::begin(kSoftware), std::end(kSoftware), [&](std::string_view s) {
               return lower.find(s) != std::string::npos;
           });
}

}  // namespace engine
