/*
 * Hands text to SDL's clipboard, and only once SDL's video subsystem runs.
 */
#include "engine/host/Clipboard.h"

#include <SDL.h>

namespace engine {

bool setClipboardText(const std::string& text) {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_SetClipboardText(text.c_str()) == 0;
}

}  // namespace engine
