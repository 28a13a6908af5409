#pragma once

#include <functional>

// Every effect and track the game screen plays goes through these two calls, which hand them to the
// sound manager and tell the listener, if one is set (a test that checks which sound an event makes,
// since the mixer does not say what it plays).
void playScreenSound(int sound);
// Starts the track from its beginning, even when it is already the current one.
void playScreenMusic(int track);
// Starts the track unless it is already the current one.
void playScreenMusicKeep(int track);
void setScreenSoundListener(std::function<void(int sound)> listener);
