/*
 * Draws a progress line on standard error while worker processes play. The counters lie in shared
 * memory, one slot per job; workers add to their slot, and a ticker thread sums the slots and
 * redraws the line. Without a terminal or the shared memory slots_ stays null, and then
 * CountersFor returns null and Start does nothing. The object has to exist before the workers are
 * forked, or they would not share its memory.
 */
#include "SimProgress.h"

#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

namespace {

constexpr int kBarCells = 20;
constexpr auto kRedraw = std::chrono::milliseconds(200);

// Expects a value of 0 or more. A comma goes in wherever the digits left are a multiple of three:
// 1234567 becomes 1,234,567.
std::string Thousands(int64_t v) {
    const std::string digits = std::to_string(v);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            out += ',';
        }
        out += digits[i];
    }
    return out;
}

void WriteErr(const std::string& text) {
    // Straight to the descriptor: standard error's buffer may hold a line of the run's own.
    const char* p = text.data();
    size_t left = text.size();
    // write may take only part of the text, so the rest is sent in further rounds.
    while (left > 0) {
        const ssize_t n = ::write(STDERR_FILENO, p, left);
        if (n <= 0) {
            return;  // a progress line that cannot be shown is not worth failing the run for
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
}

}  // namespace

std::string ProgressLine(int64_t done, int64_t total, double movesPerSecond, double secondsLeft) {
    // Clamping keeps the number of full cells within 0..20, so the count of dots below cannot turn
    // negative. With 37 of 100 games, 37 * 20 / 100 gives 7 full cells and 13 dots.
    const int64_t shown = std::clamp<int64_t>(done, 0, std::max<int64_t>(total, 0));
    const int full = total > 0 ? static_cast<int>(shown * kBarCells / total) : 0;
    std::string line = "[";
    line.append(static_cast<size_t>(full), '#');
    line.append(static_cast<size_t>(kBarCells - full), '.');
    line += "] ";
    char text[160];
    std::snprintf(text, sizeof text, "%lld/%lld games   ", static_cast<long long>(shown),
                  static_cast<long long>(total));
    line += text;
    line += Thousands(std::llround(std::max(0.0, movesPerSecond))) + " moves/s   ";
    if (done > 0 && std::isfinite(secondsLeft)) {
        // Minutes are not split into hours: 125 seconds show as 2:05 and 3700 as 61:40.
        const int64_t s = std::llround(std::max(0.0, secondsLeft));
        std::snprintf(text, sizeof text, "%lld:%02lld left", static_cast<long long>(s / 60),
                      static_cast<long long>(s % 60));
        line += text;
    } else {
        line += "-:-- left";
    }
    return line;
}

SimProgress::SimProgress(int64_t totalGames, bool wanted)
    : totalGames_(totalGames), start_(std::chrono::steady_clock::now()) {
    if (!wanted || isatty(STDERR_FILENO) != 1) {
        return;
    }
    void* shared = mmap(nullptr, sizeof(Counters) * kMaxSlots, PROT_READ | PROT_WRITE,
                        MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) {
        return;
    }
    slots_ = static_cast<Counters*>(shared);
    winsize size{};
    if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 1) {
        // One column stays free, so an 80-column terminal gets at most 79 characters.
        columns_ = size.ws_col - 1;
    }
    for (int i = 0; i < kMaxSlots; ++i) {
        new (&slots_[i]) Counters();
    }
}

SimProgress::~SimProgress() {
    // The order matters: the ticker reads the slots and sets drawn_, so it must have ended before
    // the line is erased and the memory unmapped.
    Stop();
    Finish();
    if (slots_ != nullptr) {
        munmap(slots_, sizeof(Counters) * kMaxSlots);
    }
}

SimProgress::Counters* SimProgress::CountersFor(int job) {
    return slots_ != nullptr && job >= 0 && job < kMaxSlots ? &slots_[job] : nullptr;
}

void SimProgress::Start() {
    if (slots_ == nullptr || ticker_.joinable()) {
        return;
    }
    stopping_ = false;
    ticker_ = std::thread([this] {
        std::unique_lock<std::mutex> lock(mutex_);
        // Draws at once, then every 200 ms until stopping_ is set, and once more so that the last
        // figures show. The wait releases the mutex, which lets Stop set the flag.
        do {
            Draw();
        } while (!wake_.wait_for(lock, kRedraw, [this] { return stopping_; }));
        Draw();
    });
}

void SimProgress::Stop() {
    if (!ticker_.joinable()) {
        return;
    }
    {
        // Setting the flag under the mutex keeps the wake-up from falling between the ticker's
        // test of stopping_ and its wait.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    ticker_.join();
}

void SimProgress::Finish() {
    if (drawn_) {
        WriteErr("\r\033[K");
        drawn_ = false;
    }
}

void SimProgress::Draw() {
    int64_t games = 0;
    int64_t moves = 0;
    for (int i = 0; i < kMaxSlots; ++i) {
        games += slots_[i].games.load(std::memory_order_relaxed);
        moves += slots_[i].moves.load(std::memory_order_relaxed);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    const double rate = seconds > 0 ? static_cast<double>(moves) / seconds : 0.0;
    // Assumes the remaining games take as long as the finished ones: 25 of 100 games in 10 seconds
    // leave 10 * 75 / 25 = 30 seconds. Before the first game ends it is NAN, which ProgressLine
    // shows as "-:--".
    const double left =
        games > 0 ? seconds * static_cast<double>(totalGames_ - games) / static_cast<double>(games) : NAN;
    std::string text = "\r";
    // A line longer than the terminal would wrap, and the carriage return would no longer reach it.
    text += ProgressLine(games, totalGames_, rate, left).substr(0, columns_);
    // Erases what a longer previous line left to the right of the new one.
    text += "\033[K";
    WriteErr(text);
    drawn_ = true;
}
