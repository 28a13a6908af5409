#pragma once

#include <string>

namespace engine {

// An advisory lock on a folder, held until the object goes: the desktop game takes one on its data
// folder so that a second copy started on the same folder stops instead of racing the first one's
// saves. The lock goes with the process, however it ends.
class FolderLock {
public:
    enum class Result { taken, heldElsewhere, unavailable };

    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the lock on dir without waiting: heldElsewhere when another open of the folder (another
    // process) holds it, unavailable when the folder cannot be opened at all.
    Result take(const std::string& dir);

private:
    int fd_ = -1;
};

}  // namespace engine
