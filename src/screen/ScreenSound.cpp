/*
 * Plays each sound or track through the shared SoundManager, then passes the same value to the
 * listener if one is set.
 */
#include "screen/ScreenSound.h"

#include "sound/SoundManager.h"

namespace {
std::function<void(Sound)>& listener() {
    static std::function<void(Sound)> fn;
    return fn;
}
}  // namespace

void playScreenSound(Sound sound) {
    SoundManager::sharedSoundManager()->playWav(sound);
    // Calling an empty std::function would throw, so it is tested first.
    if (listener()) {
        listener()(sound);
    }
}

namespace {
void startMusic(Sound track, int restart) {
    SoundManager::sharedSoundManager()->playMusic(track, restart);
    if (listener()) {
        listener()(track);
    }
}
}  // namespace

void playScreenMusic(Sound track) {
    startMusic(track, 1);
}

void playScreenMusicKeep(Sound track) {
    startMusic(track, 0);
}

// Replaces the previous listener; an empty function ends the notifications.
void setScreenSoundListener(std::function<void(Sound)> fn) {
    listener() = std::move(fn);
}
