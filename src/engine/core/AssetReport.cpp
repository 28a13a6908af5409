/*
 * Prints load failures to standard error, one line per path for the life of the process, and turns
 * errno values into words, with fixed texts for three of them.
 */
#include "engine/core/AssetReport.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>

namespace engine {

void reportUnloadableAsset(const std::string& path, std::string_view why) {
    static std::mutex mutex;
    // Never freed, so a report made while static objects are being destroyed still finds the set.
    static auto* reported = new std::set<std::string>;
    const std::lock_guard<std::mutex> lock(mutex);
    if (reported->insert(path).second) {
        std::fprintf(stderr, "cannot load %s: %.*s\n", path.c_str(), static_cast<int>(why.size()),
                     why.data());
    }
}

std::string describeFileError(int error) {
    switch (error) {
        case ENOENT:
            return "no such file";
        case EFBIG:
            return "far too large";
        case ENOTSUP:
            return "not a regular file";
        default:
            return std::strerror(error);
    }
}

}  // namespace engine
