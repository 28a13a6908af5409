#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/FileUtils.h"
#include "engine/core/SettingsStore.h"

// The writable directory for one input, in memory where possible: made before the input and removed
// after it, so that nothing is left behind however the fuzzer ends (it does not run exit handlers).
class FuzzWritableDir {
public:
    FuzzWritableDir() {
        static const std::string* dir = [] {
            const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                                   ? std::filesystem::path("/dev/shm")
                                                   : std::filesystem::temp_directory_path();
            auto* path = new std::string((base / ("sw-fuzz-" + std::to_string(getpid()))).string());
            engine::FileUtils::shared().setWritablePath(*path);
            engine::SettingsStore::shared().open(*path + "/Settings.xml");
            return path;
        }();
        path_ = *dir;
        if (mkdir(path_.c_str(), 0700) != 0 && errno != EEXIST) {
            std::abort();
        }
    }
    ~FuzzWritableDir() { std::filesystem::remove_all(path_); }
    FuzzWritableDir(const FuzzWritableDir&) = delete;
    FuzzWritableDir& operator=(const FuzzWritableDir&) = delete;

    std::string file(const char* name) const { return path_ + "/" + name; }

    // Writes the input as the named file.
    void write(const char* name, const uint8_t* data, size_t size) const {
        FILE* f = std::fopen(file(name).c_str(), "wb");
        if (!f || (size && std::fwrite(data, 1, size, f) != size) || std::fclose(f) != 0) {
            std::abort();
        }
    }

private:
    std::string path_;
};
