#pragma once

#include <filesystem>
#include <string>

namespace assetgen {

// A folder that is filled under a temporary name beside its final place and then swapped in, so an
// interrupted run never leaves a half-written asset tree behind.
class AtomicDir {
public:
    explicit AtomicDir(std::filesystem::path target);
    ~AtomicDir();  // removes the temporary folder unless commit() succeeded
    AtomicDir(const AtomicDir&) = delete;
    AtomicDir& operator=(const AtomicDir&) = delete;

    // Refuses when the target exists and is neither empty nor a folder holding `marker` (a file
    // every finished tree has), so that a mistyped path never replaces unrelated files.
    bool create(const std::string& marker, std::string& error);
    const std::filesystem::path& path() const { return staging_; }
    // Replaces the target by the filled folder.
    bool commit(std::string& error);

private:
    std::filesystem::path target_, staging_;
    bool committed_ = false;
};

// Sum of the sizes of all files below `dir`.
uintmax_t treeSize(const std::filesystem::path& dir);

}  // namespace assetgen
