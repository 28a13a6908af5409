#include "engine/core/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <random>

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
    // Without a home the folder would land wherever the game was started from: rather none.
    const char* home = std::getenv("HOME");
    return home && home[0] ? std::string(home) + "/.local/share/" + name : std::string();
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

enum class ReadStatus { ok, missing, notRegular, tooLarge, failed };

ReadStatus readLimited(const std::string& path, size_t maxBytes, std::string& bytes) {
    FileSystem& fs = FileSystem::current();
    // Without blocking: opening a FIFO for reading would otherwise wait for a writer for ever.
    const int fd = fs.open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY, 0);
    if (fd < 0) {
        return errno == ENOENT ? ReadStatus::missing : ReadStatus::failed;
    }
    struct stat info {};
    if (fs.fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        fs.close(fd);
        errno = ENOTSUP;
        return ReadStatus::notRegular;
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
    const int error = errno;
    fs.close(fd);
    if (status != ReadStatus::ok) {
        bytes.clear();
        errno = status == ReadStatus::tooLarge ? EFBIG : error;
    }
    return status;
}

// The file a write to path replaces: path itself, or the end of its chain of symbolic links, so that
// a link stays a link. False (errno EISDIR, ENOTSUP or ELOOP) when that is not a regular file or
// a name for a new one: a folder, device, FIFO or socket is never replaced by a plain file.
bool resolveWriteTarget(FileSystem& fs, const std::string& path, std::string& target) {
    target = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat info {};
        if (fs.lstat(target.c_str(), &info) != 0) {
            return errno == ENOENT;
        }
        if (S_ISREG(info.st_mode)) {
            return true;
        }
        if (!S_ISLNK(info.st_mode)) {
            errno = S_ISDIR(info.st_mode) ? EISDIR : ENOTSUP;
            return false;
        }
        std::array<char, PATH_MAX> link{};
        const ssize_t n = ::readlink(target.c_str(), link.data(), link.size() - 1);
        if (n <= 0) {
            return false;
        }
        const std::string to(link.data(), static_cast<size_t>(n));
        target = to[0] == '/' ? to : directoryOf(target) + "/" + to;
    }
    errno = ELOOP;
    return false;
}

constexpr std::string_view kTemporaryMark = ".tmp";
constexpr size_t kTemporaryLetters = 6;

// A name beside target that no other writer uses at the moment: target + ".tmp" and six random
// letters, tried until create (an exclusive create or link) does not find the name taken. This is
// what mkstemp does, through the file system in use, so two processes saving the same file never
// write into each other's temporary file. -1 or false results keep create's errno.
template <class Create>
auto createUnique(const std::string& target, std::string& name, Create create) {
    static constexpr std::string_view kLetters =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937_64 random;
    thread_local pid_t seededFor = 0;
    if (seededFor != ::getpid()) {
        // A forked child must not draw the same names as its parent.
        seededFor = ::getpid();
        random.seed(std::random_device{}() ^ static_cast<uint64_t>(seededFor));
    }
    decltype(create(name)) result{};
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target + std::string(kTemporaryMark);
        for (size_t i = 0; i < kTemporaryLetters; ++i) {
            name += kLetters[random() % kLetters.size()];
        }
        result = create(name);
        if (errno != EEXIST) {
            break;
        }
    }
    return result;
}

// Whether name is one createUnique makes: anything, ".tmp", six letters or digits.
bool isTemporaryName(std::string_view name) {
    if (name.size() <= kTemporaryMark.size() + kTemporaryLetters) {
        return false;
    }
    const std::string_view tail = name.substr(name.size() - kTemporaryLetters);
    return name.substr(name.size() - kTemporaryLetters - kTemporaryMark.size(), kTemporaryMark.size()) ==
               kTemporaryMark &&
           std::all_of(tail.begin(), tail.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

int createTemporary(FileSystem& fs, const std::string& target, unsigned permissions, std::string& temp) {
    return createUnique(target, temp, [&](const std::string& name) {
        errno = 0;
        return fs.open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL, static_cast<mode_t>(permissions));
    });
}

// Keeps the file at target as target + ".bak" while target still names it: a hard link made under a
// name of its own and renamed over the backup, so there is no moment at which neither name holds a
// complete file (even when a power cut keeps only some of the folder's changes), and two writers
// never trip over each other's backup. On a file system without hard links the file is moved
// instead (movedAside).
bool linkBackup(FileSystem& fs, const std::string& target, bool& movedAside) {
    const std::string backup = target + ".bak";
    movedAside = false;
    std::string link;
    const bool linked = createUnique(target, link, [&](const std::string& name) {
        errno = 0;
        return fs.link(target.c_str(), name.c_str()) == 0;
    });
    if (linked) {
        const bool renamed = fs.rename(link.c_str(), backup.c_str()) == 0;
        // A rename between two names of one file does nothing (another writer made the same backup a
        // moment ago) and leaves the new name behind.
        struct stat info {};
        if (!renamed || fs.lstat(link.c_str(), &info) == 0) {
            fs.unlink(link.c_str());
        }
        return renamed;
    }
    if (errno == ENOENT) {
        return true;  // nothing to keep yet
    }
    if (errno != EPERM && errno != ENOTSUP && errno != EXDEV && errno != EMLINK) {
        return false;
    }
    movedAside = fs.rename(target.c_str(), backup.c_str()) == 0;
    return movedAside;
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
    if (!writablePathReady_ && !writablePath_.empty()) {
        // A folder that cannot be made is not an error here: every write into it fails instead.
        writablePathReady_ = makeDirectories(writablePath_);
    }
    return writablePath_;
}

std::string FileUtils::writablePathFor(const std::string& name) {
    const std::string dir = writablePath();
    return dir.empty() ? std::string() : dir + "/" + name;
}

bool FileUtils::writeFileAtomic(const std::string& path, std::string_view bytes, bool keepBackup,
                                unsigned permissions) const {
    FileSystem& fs = FileSystem::current();
    std::string target;
    if (!resolveWriteTarget(fs, path, target)) {
        return false;
    }
    std::string temp;
    int fd = createTemporary(fs, target, permissions, temp);
    // The data folder removed while the game runs: make it again rather than lose every later save.
    if (fd < 0 && errno == ENOENT && !writablePath_.empty() && directoryOf(target) == writablePath_ &&
        makeDirectories(writablePath_)) {
        fd = createTemporary(fs, target, permissions, temp);
    }
    if (fd < 0) {
        return false;
    }
    const bool written = writeAll(fs, fd, bytes) && fs.fsync(fd) == 0;
    if (fs.close(fd) != 0 || !written) {
        fs.unlink(temp.c_str());
        return false;
    }
    bool movedAside = false;
    // The backup is made durable before the file is replaced: a loader that finds the new file
    // unusable for it (a save of two files cut short between them) finds the old one there.
    const bool backedUp = !keepBackup || linkBackup(fs, target, movedAside);
    if (!backedUp || (keepBackup && !syncDirectory(fs, directoryOf(target))) ||
        fs.rename(temp.c_str(), target.c_str()) != 0) {
        // Put a moved file back; if even that fails the loader still finds it as the backup.
        if (movedAside) {
            fs.rename((target + ".bak").c_str(), target.c_str());
        }
        fs.unlink(temp.c_str());
        return false;
    }
    return syncDirectory(fs, directoryOf(target));
}

void FileUtils::removeLeftoverTemporaries(const std::string& dir) const {
    std::error_code error;
    for (auto it = std::filesystem::directory_iterator(dir, error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        if (isTemporaryName(it->path().filename().string()) && it->is_regular_file(error) &&
            !it->is_symlink(error)) {
            FileSystem::current().unlink(it->path().c_str());
        }
    }
}

std::optional<std::string> FileUtils::readFileChecked(
    const std::string& path, size_t maxBytes, const std::function<bool(std::string_view)>& accept) const {
    std::string bytes;
    const ReadStatus status = readLimited(path, maxBytes, bytes);
    if (status == ReadStatus::ok && accept(bytes)) {
        return bytes;
    }
    if (status == ReadStatus::ok || status == ReadStatus::tooLarge) {
        // Keep the damaged file for inspection; the next save writes a fresh one. Something that is
        // not a regular file (a FIFO, a folder) is left alone and read as missing.
        FileSystem::current().rename(path.c_str(), (path + ".bad").c_str());
    }
    if (readLimited(path + ".bak", maxBytes, bytes) == ReadStatus::ok && accept(bytes)) {
        return bytes;
    }
    return std::nullopt;
}

}  // namespace engine
