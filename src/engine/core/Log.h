#pragma once

namespace engine {

// Debug lines of the game and the engine, printf-style. They go to the output set with
// setLogOutput (the hosts route them to SDL's log at debug priority, which shows them only when a
// developer asks for it); without an output they are dropped. Logic without SDL logs through here.
using LogOutput = void (*)(void* data, const char* message);

void logDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Sets where the lines go (null: nowhere) and returns the previous output and its data.
LogOutput setLogOutput(LogOutput output, void* data, void** previousData = nullptr);

}  // namespace engine
