/*
 * Routes file operations through one replaceable object: callers ask for the current instance and
 * get the installed one, or a shared POSIX one when none is installed. The POSIX methods forward
 * to the system and leave errno as the call set it.
 */
#include "engine/core/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace engine {

namespace {

FileSystem* g_installed = nullptr;

}  // namespace

FileSystem& FileSystem::current() {
    static PosixFileSystem posix;
    return g_installed ? *g_installed : posix;
}

void FileSystem::setCurrent(FileSystem* fs) {
    // A plain pointer without a lock, so switch only while no other thread is using files.
    g_installed = fs;
}

int PosixFileSystem::open(const char* path, int flags, mode_t mode) {
    // O_CLOEXEC keeps the descriptor from passing to a program started with exec. The leading ::
    // here and below names the system's function instead of this class's own method.
    return ::open(path, flags | O_CLOEXEC, mode);
}

ssize_t PosixFileSystem::read(int fd, void* buffer, size_t size) {
    return ::read(fd, buffer, size);
}

ssize_t PosixFileSystem::write(int fd, const void* buffer, size_t size) {
    return ::write(fd, buffer, size);
}

int PosixFileSystem::fsync(int fd) {
    return ::fsync(fd);
}

int PosixFileSystem::close(int fd) {
    return ::close(fd);
}

int PosixFileSystem::rename(const char* from, const char* to) {
    return std::rename(from, to);
}

int PosixFileSystem::unlink(const char* path) {
    return ::unlink(path);
}

int PosixFileSystem::mkdir(const char* path, mode_t mode) {
    return ::mkdir(path, mode);
}

int PosixFileSystem::link(const char* from, const char* to) {
    return ::link(from, to);
}

int PosixFileSystem::lstat(const char* path, struct stat* info) {
    return ::lstat(path, info);
}

int PosixFileSystem::fstat(int fd, struct stat* info) {
    return ::fstat(fd, info);
}

}  // namespace engine
