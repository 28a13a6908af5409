#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

namespace engine {

// The handful of POSIX file operations that reading and saving files goes through. Every call
// answers like its POSIX namesake: -1 (or a negative count) with errno set on failure. Tests install
// an instance that makes chosen operations fail to prove that no save can be lost or torn.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    virtual int open(const char* path, int flags, mode_t mode) = 0;
    virtual ssize_t read(int fd, void* buffer, size_t size) = 0;
    virtual ssize_t write(int fd, const void* buffer, size_t size) = 0;
    virtual int fsync(int fd) = 0;
    virtual int close(int fd) = 0;
    virtual int rename(const char* from, const char* to) = 0;
    virtual int unlink(const char* path) = 0;
    virtual int mkdir(const char* path, mode_t mode) = 0;
    virtual int link(const char* from, const char* to) = 0;
    virtual int lstat(const char* path, struct stat* info) = 0;
    virtual int fstat(int fd, struct stat* info) = 0;

    // The instance in use; the real POSIX file system unless a test installed another.
    static FileSystem& current();
    // Installs fs (not owned; it must outlive its use), or the real file system again with nullptr.
    static void setCurrent(FileSystem* fs);
};

// The operating system's file calls, unchanged.
class PosixFileSystem : public FileSystem {
public:
    int open(const char* path, int flags, mode_t mode) override;
    ssize_t read(int fd, void* buffer, size_t size) override;
    ssize_t write(int fd, const void* buffer, size_t size) override;
    int fsync(int fd) override;
    int close(int fd) override;
    int rename(const char* from, const char* to) override;
    int unlink(const char* path) override;
    int mkdir(const char* path, mode_t mode) override;
    int link(const char* from, const char* to) override;
    int lstat(const char* path, struct stat* info) override;
    int fstat(int fd, struct stat* info) override;
};

}  // namespace engine
