#pragma once

#include <unistd.h>

#include <cerrno>
#include <string>

#include "engine/core/FileSystem.h"

// The real file system with a counter on every operation: operation number failAt (0-based) fails
// with error (once, or it and every later one when permanent), or the process ends there with
// _exit as if it had been killed. fsync may be skipped to keep tests fast: a killed process loses
// nothing that was written, so the crash tests do not depend on it.
class FaultyFileSystem : public engine::PosixFileSystem {
public:
    enum class Mode { none, once, permanent, exitProcess };

    long operations = 0;
    long failAt = -1;
    int error = EIO;
    Mode mode = Mode::none;
    bool skipSync = true;
    // Only operations whose kind is in this set are counted and failed ("" = every kind).
    std::string onlyKinds;

    void failFrom(long n, int err, Mode m) {
        operations = 0;
        failAt = n;
        error = err;
        mode = m;
    }
    void heal() {
        mode = Mode::none;
        failAt = -1;
        operations = 0;
    }

    int open(const char* path, int flags, mode_t m) override {
        return step('o') ? engine::PosixFileSystem::open(path, flags, m) : -1;
    }
    ssize_t read(int fd, void* buffer, size_t size) override {
        return step('r') ? engine::PosixFileSystem::read(fd, buffer, size) : -1;
    }
    ssize_t write(int fd, const void* buffer, size_t size) override {
        return step('w') ? engine::PosixFileSystem::write(fd, buffer, size) : -1;
    }
    int fsync(int fd) override {
        if (!step('s')) {
            return -1;
        }
        return skipSync ? 0 : engine::PosixFileSystem::fsync(fd);
    }
    int close(int fd) override {
        if (!step('c')) {
            // A failed close still releases the descriptor, as on Linux.
            engine::PosixFileSystem::close(fd);
            return -1;
        }
        return engine::PosixFileSystem::close(fd);
    }
    int rename(const char* from, const char* to) override {
        return step('n') ? engine::PosixFileSystem::rename(from, to) : -1;
    }
    int unlink(const char* path) override { return step('u') ? engine::PosixFileSystem::unlink(path) : -1; }
    int mkdir(const char* path, mode_t m) override {
        return step('m') ? engine::PosixFileSystem::mkdir(path, m) : -1;
    }
    int link(const char* from, const char* to) override {
        return step('l') ? engine::PosixFileSystem::link(from, to) : -1;
    }

private:
    // False when this operation is to fail.
    bool step(char kind) {
        if (!onlyKinds.empty() && onlyKinds.find(kind) == std::string::npos) {
            return true;
        }
        const long n = operations++;
        const bool hit = mode == Mode::permanent ? (failAt >= 0 && n >= failAt) : n == failAt;
        if (!hit || mode == Mode::none) {
            return true;
        }
        if (mode == Mode::exitProcess) {
            _exit(0);
        }
        errno = error;
        return false;
    }
};
