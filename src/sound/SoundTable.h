#pragma once

// Sound numbers 0..44. 0 is the placeholder "none" and never sounds; 40, 41 and 43 are played as
// background tracks, 42 is a track no event plays; every other number is a short effect.
inline constexpr int kSoundCount = 45;
inline constexpr int kSoundNone = 0;
inline constexpr int kSoundClick = 5;
inline constexpr int kSoundMatched = 3;
// A swap that made no line: its spirit is spent for nothing.
inline constexpr int kSoundNoLine = 44;
inline constexpr int kSoundLocked = 18;  // the bell, answering a tap on a locked choice

// The file name of sound number n under "sound/", or nullptr for a number outside 0..44.
const char* soundFileName(int n);
