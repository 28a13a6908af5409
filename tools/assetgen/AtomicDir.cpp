/*
 * Builds a folder under a process-specific name beside its target and puts it in place by
 * renaming. The caller runs create(), fills path() and then calls commit(); without a successful
 * commit() the destructor deletes the staging folder. Failures come back as false plus a message,
 * through the std::error_code forms of the filesystem calls.
 */
#include "AtomicDir.h"

#include <unistd.h>

#include <system_error>

namespace assetgen {

namespace fs = std::filesystem;

AtomicDir::AtomicDir(fs::path target) : target_(std::move(target)) {
    // A path such as "out/" ends in an empty file name, and a suffix added to it would land inside
    // the folder. Cut to "out", it gives "out.staging-4711" for process 4711.
    if (!target_.has_filename())
        target_ = target_.parent_path();
    staging_ = target_;
    staging_ += ".staging-" + std::to_string(::getpid());
}

AtomicDir::~AtomicDir() {
    if (!committed_) {
        std::error_code ec;
        fs::remove_all(staging_, ec);
    }
}

bool AtomicDir::create(const std::string& marker, std::string& error) {
    std::error_code ec;
    if (fs::exists(target_, ec)) {
        const bool ours = fs::is_directory(target_, ec) &&
                          (fs::is_empty(target_, ec) || fs::is_regular_file(target_ / marker, ec));
        if (!ours) {
            error = "refusing to replace " + target_.string() + ": it is not an asset tree";
            return false;
        }
    }
    // An earlier process with the same id may have left this folder behind, and create_directory()
    // returns false for one that exists.
    fs::remove_all(staging_, ec);
    if (target_.has_parent_path())
        fs::create_directories(target_.parent_path(), ec);
    if (!fs::create_directory(staging_, ec)) {
        error = "cannot create " + staging_.string() + ": " + ec.message();
        return false;
    }
    return true;
}

bool AtomicDir::commit(std::string& error) {
    std::error_code ec;
    // A rename cannot replace a folder that still has entries, so the old tree moves aside first
    // and is moved back if the second rename fails.
    fs::path old = target_;
    old += ".old-" + std::to_string(::getpid());
    const bool hadTarget = fs::exists(target_, ec);
    if (hadTarget) {
        fs::rename(target_, old, ec);
        if (ec) {
            error = "cannot move the old " + target_.string() + " aside: " + ec.message();
            return false;
        }
    }
    fs::rename(staging_, target_, ec);
    if (ec) {
        error = "cannot move the new assets into " + target_.string() + ": " + ec.message();
        if (hadTarget)
            fs::rename(old, target_, ec);
        return false;
    }
    // The new tree is in place from here on, so a failure to delete the old one does not change
    // the result.
    committed_ = true;
    if (hadTarget)
        fs::remove_all(old, ec);
    return true;
}

uintmax_t treeSize(const fs::path& dir) {
    uintmax_t total = 0;
    std::error_code ec;
    // A folder that cannot be opened sets ec at once and counts as 0 bytes.
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_regular_file(ec))
            total += it->file_size(ec);
    }
    return total;
}

}  // namespace assetgen
