/*
 * Registers a small adapter as the engine's log output, which passes messages on to SDL.
 */
#include "engine/host/SdlLog.h"

#include <SDL_log.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

void toSdl(void*, const char* message) {
    // The "%s" keeps percent signs in a message from being read as formats.
    SDL_LogDebug(SDL_LOG_CATEGORY_APPLICATION, "%s", message);
}

}  // namespace

void routeLogToSdl() {
    setLogOutput(&toSdl, nullptr);
}

}  // namespace engine
