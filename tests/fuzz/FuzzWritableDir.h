#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/FileUtils.h"
#include "engine/core/SettingsStore.h"

// A writable directory of the fuzzer's own (in memory where possible), removed at exit.
inline const std::string& FuzzWritableDir() {
    // Kept on the heap so that it outlives the exit handler that removes the folder.
    static const std::string* dir = [] {
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "sw-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::abort();
        }
        engine::FileUtils::shared().setWritablePath(pattern);
        engine::SettingsStore::shared().open(pattern + "/Settings.xml");
        std::atexit([] { std::filesystem::remove_all(FuzzWritableDir()); });
        return new std::string(pattern);
    }();
    return *dir;
}

inline void FuzzWriteFile(const std::string& path, const uint8_t* data, size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || (size && std::fwrite(data, 1, size, f) != size) || std::fclose(f) != 0) {
        std::abort();
    }
}
