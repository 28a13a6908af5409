#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

// The progress of a long run on standard error: the games done, the moves per second and the time
// left, redrawn in one line a few times a second while the run waits for its games. Every process of
// the run counts into memory they share, so the line covers the worker processes too. Shown only when
// standard error is a terminal and the run did not ask for quiet; otherwise every call does nothing.
class SimProgress {
public:
    struct Counters {
        std::atomic<int64_t> games{0};
        std::atomic<int64_t> moves{0};
    };
    static constexpr int kMaxSlots = 64;

    SimProgress(int64_t totalGames, bool wanted);
    ~SimProgress();
    SimProgress(const SimProgress&) = delete;
    SimProgress& operator=(const SimProgress&) = delete;

    // The counters of the process playing share `job` of a run; nullptr when nothing is shown.
    Counters* CountersFor(int job);
    // Redraws the line until Stop; only between the forks of a run and their end, so that no worker
    // process is forked while the drawing thread runs.
    void Start();
    void Stop();
    // Takes the line away, before the run prints its results.
    void Finish();

private:
    void Draw();

    Counters* slots_ = nullptr;  // kMaxSlots of them, shared with the workers
    int64_t totalGames_;
    std::chrono::steady_clock::time_point start_;
    std::thread ticker_;
    std::mutex mutex_;
    std::condition_variable wake_;
    size_t columns_ = 200;  // the terminal's width less one
    bool stopping_ = false;
    bool drawn_ = false;
};

// The text of the line (without the carriage return), e.g.
// "[#####...............]   250/1000 games   12,346 moves/s   1:15 left".
std::string ProgressLine(int64_t done, int64_t total, double movesPerSecond, double secondsLeft);
