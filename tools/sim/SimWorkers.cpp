/*
 * Splits a run over forked processes and joins their results. Each worker plays its share and
 * sends its SimReport as raw bytes through a pipe of its own; the parent reads the pipes in job
 * order, reaps each worker and merges. The raw copy works because both ends are the same program,
 * and only while SimReport holds no pointers.
 */
#include "SimWorkers.h"

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Moves exactly size bytes through read or write, again after an interruption; false on an error
// or a short transfer (the worker died).
template <typename Byte, typename Io>
bool TransferAll(int fd, Byte* p, size_t size, Io io) {
    while (size > 0) {
        const ssize_t n = io(fd, p, size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // For read, 0 means that every write end is closed and no more bytes will come.
        if (n <= 0) {
            return false;
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool WriteAll(int fd, const void* data, size_t size) {
    return TransferAll(fd, static_cast<const char*>(data), size, ::write);
}

bool ReadAll(int fd, void* data, size_t size) {
    return TransferAll(fd, static_cast<char*>(data), size, ::read);
}

void MergeReport(SimReport& merged, const SimReport& part) {
    merged.totals.Merge(part.totals);
    // Only the first message is kept, so calling this in job order is what makes the earliest
    // game's violation win.
    if (part.violated != 0 && merged.violated == 0) {
        merged.violated = 1;
        std::memcpy(merged.message, part.message, sizeof merged.message);
        merged.message[sizeof merged.message - 1] = '\0';
    }
}

}  // namespace

bool RunJobs(const SimOptions& options, SimReport& merged, std::string& error, SimProgress* progress) {
    merged = SimReport{};
    // With no more jobs than games, no worker gets an empty share; 0 games take the single-process
    // path.
    const int64_t jobs = std::min<int64_t>(options.jobs, options.games);
    if (jobs <= 1) {
        if (progress != nullptr) {
            progress->Start();
        }
        PlayGames(options, 0, options.games, merged,
                  progress != nullptr ? progress->CountersFor(0) : nullptr);
        if (progress != nullptr) {
            progress->Stop();
        }
        return true;
    }
    struct Worker {
        pid_t pid = -1;
        int fd = -1;
    };
    std::vector<Worker> workers(static_cast<size_t>(jobs));
    const pid_t parent = getpid();
    bool ok = true;
    for (int64_t j = 0; j < jobs && ok; ++j) {
        // Rounding down at both ends leaves no gap or overlap: 10 games in 3 jobs start at 0, 3
        // and 6, with 3, 3 and 4 games.
        const int64_t first = options.games * j / jobs;
        const int64_t count = options.games * (j + 1) / jobs - first;
        int fds[2];
        if (pipe(fds) != 0) {
            error = std::string("pipe: ") + std::strerror(errno);
            ok = false;
            break;
        }
        // Text still buffered would be copied into the child and could be printed twice.
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid < 0) {
            error = std::string("fork: ") + std::strerror(errno);
            close(fds[0]);
            close(fds[1]);
            ok = false;
            break;
        }
        if (pid == 0) {
            // A worker ends with its parent (killed or not): nobody would read its report.
            if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) {
                _exit(1);
            }
            close(fds[0]);
            for (int64_t k = 0; k < j; ++k) {
                close(workers[static_cast<size_t>(k)].fd);
            }
            auto report = std::make_unique<SimReport>();
            PlayGames(options, first, count, *report,
                      progress != nullptr ? progress->CountersFor(static_cast<int>(j)) : nullptr);
            // _exit leaves without running the exit handlers and destructors inherited from the
            // parent.
            _exit(WriteAll(fds[1], report.get(), sizeof *report) ? 0 : 1);
        }
        // While the parent held this end open, ReadAll would never see the end of a dead worker's
        // pipe.
        close(fds[1]);
        workers[static_cast<size_t>(j)] = {pid, fds[0]};
    }
    if (progress != nullptr) {
        progress->Start();
    }
    auto part = std::make_unique<SimReport>();
    for (Worker& w : workers) {
        // Not started, because the fork loop broke off; waitpid with -1 would take any child.
        if (w.pid < 0) {
            continue;
        }
        // Read before waiting: the report's bins alone take 100 * 1024 * 8 = 819,200 bytes, more
        // than a pipe holds by default, so an unread worker would block in write and never exit.
        const bool got = ReadAll(w.fd, part.get(), sizeof *part);
        close(w.fd);
        int status = 0;
        while (waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            // Keeps the first error. The remaining workers are still read and reaped, but no
            // longer merged.
            if (ok) {
                error = "a worker process failed";
            }
            ok = false;
            continue;
        }
        if (ok) {
            MergeReport(merged, *part);
        }
    }
    if (progress != nullptr) {
        progress->Stop();
    }
    return ok;
}
