#pragma once

#include <fcntl.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>

#include "engine/core/FileSystem.h"

// The real file system, and beside it a model of what one folder's disk holds durably: the contents
// of each file as of its last fsync and the folder's entries as of the folder's last fsync. At the
// chosen operation the power fails: that operation and every later one fail with EIO and the model
// stops. restoreAfterCut then rewrites the folder as the disk may show it on the next start: each
// folder entry changed since its last sync either as synced or as changed, and each file's unsynced
// data dropped or kept up to a random prefix, independently of each other, as a real disk may.
class PowerCutFileSystem : public engine::PosixFileSystem {
public:
    enum class Keep { nothing, everything, random };

    long operations = 0;

    // Starts the model: what the folder holds now counts as durable. The power fails before
    // operation cutAt (0-based; -1: never).
    void begin(const std::string& dir, long cutAt) {
        dir_ = dir;
        cutAt_ = cutAt;
        operations = 0;
        cut_ = false;
        files_.clear();
        handles_.clear();
        durable_.clear();
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            files_.push_back({bytes, bytes});
            durable_[entry.path().filename().string()] = static_cast<int>(files_.size()) - 1;
        }
        current_ = durable_;
    }
    bool wasCut() const { return cut_; }

    // Rewrites the folder as the disk holds it after the cut (or now, when there was none).
    void restoreAfterCut(Keep keep, std::mt19937& random) {
        const auto takeChange = [&] {
            return keep == Keep::everything || (keep == Keep::random && random() % 2 == 1);
        };
        std::map<std::string, int> entries;
        std::set<std::string> names;
        for (const auto* side : {&durable_, &current_}) {
            for (const auto& [name, id] : *side) {
                names.insert(name);
            }
        }
        for (const std::string& name : names) {
            const auto d = durable_.find(name);
            const auto c = current_.find(name);
            const int durableId = d == durable_.end() ? -1 : d->second;
            const int currentId = c == current_.end() ? -1 : c->second;
            const int id = durableId == currentId || !takeChange() ? durableId : currentId;
            if (id >= 0) {
                entries[name] = id;
            }
        }
        // One choice per file, shared by all its names (hard links).
        std::map<int, std::string> contents;
        for (const auto& [name, id] : entries) {
            if (contents.count(id)) {
                continue;
            }
            const File& f = files_[static_cast<size_t>(id)];
            std::string bytes = f.durable;
            if (f.current != f.durable) {
                const bool appended = f.current.compare(0, f.durable.size(), f.durable) == 0;
                const size_t from = appended ? f.durable.size() : 0;
                const size_t extra = f.current.size() - from;
                const size_t kept = keep == Keep::nothing      ? 0
                                    : keep == Keep::everything ? extra
                                                               : random() % (extra + 1);
                if (kept > 0 || appended) {
                    bytes = f.current.substr(0, from + kept);
                }
            }
            contents[id] = bytes;
        }
        for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
            std::filesystem::remove_all(entry.path());
        }
        for (const auto& [name, id] : entries) {
            std::ofstream(dir_ + "/" + name, std::ios::binary) << contents[id];
        }
    }

    int open(const char* path, int flags, mode_t m) override {
        if (!step()) {
            return -1;
        }
        const int fd = engine::PosixFileSystem::open(path, flags, m);
        if (fd < 0) {
            return fd;
        }
        Handle h;
        if (path == dir_) {
            h.folder = true;
        } else if (const std::string name = nameIn(path); !name.empty()) {
            auto it = current_.find(name);
            if (it == current_.end() && (flags & O_CREAT)) {
                files_.push_back({});
                it = current_.emplace(name, static_cast<int>(files_.size()) - 1).first;
            }
            h.file = it == current_.end() ? -1 : it->second;
            if (h.file >= 0 && (flags & O_TRUNC)) {
                files_[static_cast<size_t>(h.file)].current.clear();
            }
        }
        handles_[fd] = h;
        return fd;
    }
    ssize_t read(int fd, void* buffer, size_t size) override {
        return step() ? engine::PosixFileSystem::read(fd, buffer, size) : -1;
    }
    ssize_t write(int fd, const void* buffer, size_t size) override {
        if (!step()) {
            return -1;
        }
        const ssize_t n = engine::PosixFileSystem::write(fd, buffer, size);
        const auto it = handles_.find(fd);
        if (n > 0 && it != handles_.end() && it->second.file >= 0) {
            std::string& bytes = files_[static_cast<size_t>(it->second.file)].current;
            bytes.resize(std::max(bytes.size(), it->second.position + static_cast<size_t>(n)));
            bytes.replace(it->second.position, static_cast<size_t>(n), static_cast<const char*>(buffer),
                          static_cast<size_t>(n));
            it->second.position += static_cast<size_t>(n);
        }
        return n;
    }
    // The disk under the test folder is memory: only the model needs to know what was synced.
    int fsync(int fd) override {
        if (!step()) {
            return -1;
        }
        const auto it = handles_.find(fd);
        if (it != handles_.end() && it->second.folder) {
            durable_ = current_;
        } else if (it != handles_.end() && it->second.file >= 0) {
            File& f = files_[static_cast<size_t>(it->second.file)];
            f.durable = f.current;
        }
        return 0;
    }
    int close(int fd) override {
        handles_.erase(fd);
        if (!step()) {
            engine::PosixFileSystem::close(fd);
            return -1;
        }
        return engine::PosixFileSystem::close(fd);
    }
    int rename(const char* from, const char* to) override {
        if (!step() || engine::PosixFileSystem::rename(from, to) != 0) {
            return -1;
        }
        const std::string a = nameIn(from), b = nameIn(to);
        const auto it = current_.find(a);
        if (it != current_.end() && !b.empty()) {
            const auto other = current_.find(b);
            if (other == current_.end() || other->second != it->second) {
                current_[b] = it->second;
                current_.erase(a);
            }
        }
        return 0;
    }
    int unlink(const char* path) override {
        if (!step() || engine::PosixFileSystem::unlink(path) != 0) {
            return -1;
        }
        current_.erase(nameIn(path));
        return 0;
    }
    int link(const char* from, const char* to) override {
        if (!step() || engine::PosixFileSystem::link(from, to) != 0) {
            return -1;
        }
        if (const auto it = current_.find(nameIn(from)); it != current_.end()) {
            current_[nameIn(to)] = it->second;
        }
        return 0;
    }
    int mkdir(const char* path, mode_t m) override {
        return step() ? engine::PosixFileSystem::mkdir(path, m) : -1;
    }

private:
    struct File {
        std::string durable;
        std::string current;
    };
    struct Handle {
        bool folder = false;
        int file = -1;
        size_t position = 0;
    };

    // False once the power has failed.
    bool step() {
        if (!cut_ && operations++ == cutAt_) {
            cut_ = true;
        }
        if (cut_) {
            errno = EIO;
        }
        return !cut_;
    }
    // The name of path inside the folder, or "" for a path elsewhere.
    std::string nameIn(const std::string& path) const {
        const size_t slash = path.find_last_of('/');
        return slash != std::string::npos && path.compare(0, slash, dir_) == 0 && slash == dir_.size()
                   ? path.substr(slash + 1)
                   : std::string();
    }

    std::string dir_;
    long cutAt_ = -1;
    bool cut_ = false;
    std::vector<File> files_;
    std::map<int, Handle> handles_;
    std::map<std::string, int> durable_, current_;  // folder entries: name -> file
};
