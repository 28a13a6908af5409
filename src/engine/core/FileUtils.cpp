#include "engine/core/FileUtils.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>

#include "engine/core/AppIdentity.h"
#include "engine/core/FileSystem.h"

namespace engine {

namespace {

std::string directoryOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string executableDirectory() {
    std::array<char, 4096> buffer{};
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0) {
        return ".";
    }
    return directoryOf(std::string(buffer.data(), static_cast<size_t>(n)));
}

std::string defaultWritablePath() {
    const std::string& name = appIdentity().name;
    if (name.empty()) {
        return ".";
    }
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') {
        return std::string(xdg) + "/" + name;
    }
    const char* home = std::getenv("HOME");
    return std::string(home && home[0] ? home : ".") + "/.local/share/" + name;
}

// mkdir -p; true when the folder exists at the end.
bool makeDirectories(const std::string& dir) {
    FileSystem& fs = FileSystem::current();
    for (size_t pos = 1; pos <= dir.size(); ++pos) {
        if (pos == dir.size() || dir[pos] == '/') {
            const std::string part = dir.substr(0, pos);
            if (fs.mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
                return false;
            }
        }
    }
    return true;
}

bool writeAll(FileSystem& fs, int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = fs.write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool syncDirectory(FileSystem& fs, const std::string& dir) {
    const int fd = fs.open(dir.c_str(), O_RDONLY | O_DIRECTORY, 0);
    if (fd < 0) {
        return false;
    }
    const bool synced = fs.fsync(fd) == 0;
    return fs.close(fd) == 0 && synced;
}

enum class ReadStatus { ok, missing, tooLarge, failed };

ReadStatus readLimited(const std::string& path, size_t maxBytes, std::string& bytes) {
    FileSystem& fs = FileSystem::current();
    const int fd = fs.open(path.c_str(), O_RDONLY, 0);
    if (fd < 0) {
        return errno == ENOENT ? ReadStatus::missing : ReadStatus::failed;
    }
    bytes.clear();
    std::array<char, 16384> chunk{};
    ReadStatus status = ReadStatus::ok;
    for (;;) {
        const ssize_t n = fs.read(fd, chunk.data(), chunk.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            status = n < 0 ? ReadStatus::failed : ReadStatus::ok;
            break;
        }
        if (static_cast<size_t>(n) > maxBytes - bytes.size()) {
            status = ReadStatus::tooLarge;
            break;
        }
        bytes.append(chunk.data(), static_cast<size_t>(n));
    }
    fs.close(fd);
    if (status != ReadStatus::ok) {
        bytes.clear();
    }
    return status;
}

}  // namespace

FileUtils& FileUtils::shared() {
    static FileUtils instance;
    return instance;
}

FileUtils::FileUtils() : assetRoot_(executableDirectory() + "/assets") {}

void FileUtils::setAssetRoot(std::string root) {
    assetRoot_ = std::move(root);
}

std::string FileUtils::fullPathForAsset(const std::string& name) const {
    if (!name.empty() && name[0] == '/') {
        return name;
    }
    return assetRoot_ + "/" + name;
}

std::optional<std::string> FileUtils::readFile(const std::string& path, size_t maxBytes) const {
    std::string bytes;
    if (readLimited(path, maxBytes, bytes) != ReadStatus::ok) {
        return std::nullopt;
    }
    return bytes;
}

bool FileUtils::readFile(const std::string& path, std::string& out, size_t maxBytes) const {
    std::optional<std::string> bytes = readFile(path, maxBytes);
    out = bytes ? std::move(*bytes) : std::string();
    return bytes.has_value();
}

void FileUtils::setWritablePath(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') {
        dir.pop_back();
    }
    writablePath_ = std::move(dir);
    writablePathReady_ = false;
}

std::string FileUtils::writablePath() {
    if (writablePath_.empty()) {
        writablePath_ = defaultWritablePath();
    }
    if (!writablePathReady_) {
        // A folder that cannot be made is not an error here: every write into it fails instead.
        writablePathReady_ = makeDirectories(writablePath_);
    }
    return writablePath_;
}

std::string FileUtils::writablePathFor(const std::string& name) {
    return writablePath() + "/" + name;
}

bool FileUtils::writeFileAtomic(const std::string& path, std::string_view bytes, bool keepBackup,
                                unsigned permissions) const {
    FileSystem& fs = FileSystem::current();
    const std::string temp = path + ".tmp";
    const int fd = fs.open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, static_cast<mode_t>(permissions));
    if (fd < 0) {
        return false;
    }
    const bool written = writeAll(fs, fd, bytes) && fs.fsync(fd) == 0;
    if (fs.close(fd) != 0 || !written) {
        fs.unlink(temp.c_str());
        return false;
    }
    const std::string backup = path + ".bak";
    bool movedToBackup = false;
    if (keepBackup) {
        if (fs.rename(path.c_str(), backup.c_str()) == 0) {
            movedToBackup = true;
        } else if (errno != ENOENT) {
            fs.unlink(temp.c_str());
            return false;
        }
    }
    if (fs.rename(temp.c_str(), path.c_str()) != 0) {
        // Put the old file back; if even that fails the loader still finds it as the backup.
        if (movedToBackup) {
            fs.rename(backup.c_str(), path.c_str());
        }
        fs.unlink(temp.c_str());
        return false;
    }
    return syncDirectory(fs, directoryOf(path));
}

std::optional<std::string> FileUtils::readFileChecked(
    const std::string& path, size_t maxBytes, const std::function<bool(std::string_view)>& accept) const {
    std::string bytes;
    const ReadStatus status = readLimited(path, maxBytes, bytes);
    if (status == ReadStatus::ok && accept(bytes)) {
        return bytes;
    }
    if (status == ReadStatus::ok || status == ReadStatus::tooLarge) {
        // Keep the damaged file for inspection; the next save writes a fresh one.
        FileSystem::current().rename(path.c_str(), (path + ".bad").c_str());
    }
    if (readLimited(path + ".bak", maxBytes, bytes) == ReadStatus::ok && accept(bytes)) {
        return bytes;
    }
    return std::nullopt;
}

}  // namespace engine
