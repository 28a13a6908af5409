#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Where the game's files are and how they are read and written. Every read and write goes through
// FileSystem::current(), so tests can make any step fail.
class FileUtils {
public:
    static FileUtils& shared();
    // Shorthand for shared().fullPathForAsset(name).
    static std::string fullPath(const std::string& name) { return shared().fullPathForAsset(name); }

    // The folder the assets are read from. Desktop default: "assets" beside the executable.
    void setAssetRoot(std::string root);
    const std::string& assetRoot() const { return assetRoot_; }
    // The full path of an asset given by its relative name; an absolute name is returned unchanged.
    std::string fullPathForAsset(const std::string& name) const;

    // Reads the whole file; nothing when it cannot be opened or read, is longer than maxBytes, or is
    // not a regular file (a FIFO, device or folder is refused at once, without waiting on it). errno
    // then tells why: ENOENT, EFBIG (too long), ENOTSUP (not a regular file) or the failed call's.
    std::optional<std::string> readFile(const std::string& path, size_t maxBytes) const;
    // The same, into out (left empty on failure).
    bool readFile(const std::string& path, std::string& out, size_t maxBytes) const;

    // The folder for saves and settings, created (with its parents) on first use. Desktop default:
    // $XDG_DATA_HOME/NAME, else ~/.local/share/NAME, NAME being the application's (AppIdentity);
    // the current folder without one. With a NAME but neither variable set there is no folder: ""
    // (nothing is saved). The setter overrides it (the host's --data-dir, the Android app's files
    // folder, tests).
    void setWritablePath(std::string dir);
    std::string writablePath();
    // writablePath() + "/" + name; "" when there is no writable folder, so that every write fails.
    std::string writablePathFor(const std::string& name);

    // Replaces path with bytes so that a crash or a power cut at any moment leaves the old or the new
    // contents: a temporary file of its own name in the same folder is written, flushed and synced,
    // then renamed over path and the folder synced. A symbolic link is written through: its target
    // is replaced, beside itself, and the link stays. A path that names anything but a regular file
    // (a folder, device, FIFO or socket) is refused and left as it is (errno EISDIR or ENOTSUP).
    // With keepBackup the replaced file is kept as path + ".bak" first, durably before it is
    // replaced. When the folder is the writable directory and has gone, it is made again. False
    // when any step failed; path (or its backup) then holds the previous contents, unless only the
    // final sync of the folder failed, which leaves the new contents in place but not known to be
    // durable.
    // Saves are private to the player (0600); pictures and generated assets pass kSharedFile.
    static constexpr unsigned kPrivateFile = 0600;
    static constexpr unsigned kSharedFile = 0644;
    bool writeFileAtomic(const std::string& path, std::string_view bytes, bool keepBackup = false,
                         unsigned permissions = kPrivateFile) const;

    // Removes the temporary files that writes cut short by a crash left in dir (regular files named
    // like FILE.tmpXXXXXX). Only for a folder no other process is writing into at the moment: the
    // desktop game calls it once it holds its data folder's lock.
    void removeLeftoverTemporaries(const std::string& dir) const;

    // Reads path and hands it to accept. A file that accept refuses is moved aside to path + ".bad";
    // then (or when path is missing or unreadable) path + ".bak" is tried the same way, except that
    // a refused backup stays where it is. Nothing when neither gives accepted contents.
    std::optional<std::string> readFileChecked(const std::string& path, size_t maxBytes,
                                               const std::function<bool(std::string_view)>& accept) const;

private:
    FileUtils();

    std::string assetRoot_;
    std::string writablePath_;
    bool writablePathReady_ = false;
};

}  // namespace engine
