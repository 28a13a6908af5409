#pragma once

#include <cstddef>

// The activity's byte store ("com/Quillfen/SWSingle/StonewrightPuzzle"), kept by key across runs.

// Stores length bytes under key. False only when the Java method cannot be found.
bool J_saveGameData(const void* bytes, int length, const char* key);

// Copies the bytes stored under key to the start of buffer, at most size of them; a shorter array
// fills only its own length. False when nothing is stored (a null answer) or the method cannot be
// found. storedLength, when given, receives the length of the stored array (0 on false).
bool J_loadGameData(void* buffer, size_t size, const char* key, size_t* storedLength = nullptr);
