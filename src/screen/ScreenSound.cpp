/*
 * Passes sound and music requests to the sound manager first, then reports the same number to the
 * optional listener.
 */
#include "screen/ScreenSound.h"

#include "sound/SoundManager.h"

namespace {
std::function<void(int)>& listener() {
    static std::function<void(int)> fn;
    return fn;
}
}  // namespace

void playScreenSound(int sound) {
    SoundManager::sharedSoundManager()->playWav(sound);
    if (listener()) {
        listener()(sound);
    }
}

namespace {
void startMusic(int track, int restart) {
    SoundManager::sharedSoundManager()->playMusic(track, restart);
    // Told even when playMusic leaves the current track running or music is off.
    if (listener()) {
        listener()(track);
    }
}
}  // namespace

void playScreenMusic(int track) {
    startMusic(track, 1);
}

void playScreenMusicKeep(int track) {
    startMusic(track, 0);
}

void setScreenSoundListener(std::function<void(int)> fn) {
    listener() = std::move(fn);
}
