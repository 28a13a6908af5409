#pragma once

#include <condition_variable>
#include <filesystem>
#include <future>
#include <mutex>
#include <string>
#include <vector>

namespace assetgen {

// Compressing the PNGs is most of the generator's time, and each file is independent of the others:
// the queue encodes and writes them on worker threads, as many at once as the machine has cores,
// while the pictures after them are drawn.
class PngWriteQueue {
public:
    static PngWriteQueue& shared();

    // Takes the straight-alpha RGBA pixels; the file is written some time before finish() returns.
    void add(std::vector<unsigned char> rgba, int width, int height, std::filesystem::path file);
    // Waits for every write; false with the names of the files that could not be written.
    bool finish(std::string& error);

private:
    PngWriteQueue() = default;
    struct Write {
        std::filesystem::path file;
        std::future<bool> done;
    };
    std::vector<Write> writes_;
    std::mutex slots_;
    std::condition_variable freed_;
    unsigned busy_ = 0;
};

}  // namespace assetgen
