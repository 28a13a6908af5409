/*
 * Runs PNG encoding and file writing on background threads, bounded by a count of busy slots.
 * add() blocks until a slot is free, starts a task that owns the pixels and keeps its future;
 * finish() collects the futures and empties the list. slots_ guards busy_ alone, so add() and
 * finish() must be called from one thread.
 */
#include "PngWriteQueue.h"

#include <algorithm>
#include <fstream>
#include <thread>

#include "PngEncoder.h"

namespace assetgen {

PngWriteQueue& PngWriteQueue::shared() {
    static PngWriteQueue queue;
    return queue;
}

void PngWriteQueue::add(std::vector<unsigned char> rgba, int width, int height, std::filesystem::path file) {
    // hardware_concurrency() may return 0, which would leave add() waiting forever.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    {
        // Each waiting picture holds its pixels: the drawing waits while every core is busy.
        std::unique_lock lock(slots_);
        freed_.wait(lock, [&] { return busy_ < cores; });
        ++busy_;
    }
    // The path is copied into the task because the entry stored below keeps it for finish().
    std::future<bool> done =
        std::async(std::launch::async, [this, rgba = std::move(rgba), width, height, file] {
            std::string bytes;
            bool ok = encodeRgbaPng(rgba, width, height, bytes);
            if (ok) {
                std::ofstream out(file, std::ios::binary | std::ios::trunc);
                out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
                ok = static_cast<bool>(out.flush());
            }
            {
                std::lock_guard lock(slots_);
                --busy_;
            }
            freed_.notify_one();
            return ok;
        });
    writes_.push_back({std::move(file), std::move(done)});
}

bool PngWriteQueue::finish(std::string& error) {
    std::string failed;
    for (Write& w : writes_) {
        // get() blocks until that write ends; failures of a.png and c.png give "cannot write a.png
        // c.png".
        if (!w.done.get()) {
            // Appended piecewise: GCC 12 at -O3 warns falsely about " " + string (-Wrestrict).
            failed += ' ';
            failed += w.file.filename().string();
        }
    }
    writes_.clear();
    if (!failed.empty()) {
        error = "cannot write" + failed;
        return false;
    }
    return true;
}

}  // namespace assetgen
