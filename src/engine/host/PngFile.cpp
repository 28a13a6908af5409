/*
 * Lets SDL_image encode into a string through a custom SDL_RWops, then passes the finished bytes
 * to FileUtils, so the disk is not touched unless encoding succeeded.
 */
#include "engine/host/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/FileUtils.h"

namespace engine {
namespace {

// An SDL stream that appends to a string, so the PNG encoder can write into memory.
std::string& bytesOf(SDL_RWops* rw) {
    return *static_cast<std::string*>(rw->hidden.unknown.data1);
}
Sint64 SDLCALL memSize(SDL_RWops* rw) {
    return static_cast<Sint64>(bytesOf(rw).size());
}
Sint64 SDLCALL memSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    // Writes only append, so the position is the size; a query for it works and real seeks fail.
    return whence == RW_SEEK_CUR && offset == 0 ? memSize(rw) : -1;
}
size_t SDLCALL memWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    bytesOf(rw).append(static_cast<const char*>(data), size * count);
    // SDL expects the number of objects written, not bytes.
    return count;
}
size_t SDLCALL memRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}
int SDLCALL memClose(SDL_RWops* rw) {
    // Frees only the stream; the string belongs to writePngFile().
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

bool writePngFile(SDL_Surface* surface, const std::string& path) {
    std::string png;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        return false;
    }
    rw->size = memSize;
    rw->seek = memSeek;
    rw->read = memRead;
    rw->write = memWrite;
    rw->close = memClose;
    rw->hidden.unknown.data1 = &png;
    // The 1 makes SDL_image close the stream through memClose(), so it must not be freed again
    // here.
    if (IMG_SavePNG_RW(surface, rw, 1) != 0 || png.empty()) {
        return false;
    }
    return FileUtils::shared().writeFileAtomic(path, png, false, FileUtils::kSharedFile);
}

}  // namespace engine
