#pragma once

#include <functional>

#include "sound/SoundTable.h"

// Every effect and track the game screen plays goes through these two calls, which hand them to the
// sound manager and tell the listener, if one is set (a test that checks which sound an event makes,
// since the mixer does not say what it plays).
void playScreenSound(Sound sound);
// Starts the track from its beginning, even when it is already the current one.
void playScreenMusic(Sound track);
// Starts the track unless it is already the current one.
void playScreenMusicKeep(Sound track);
void setScreenSoundListener(std::function<void(Sound sound)> listener);
