/*
 * Formats debug lines and passes them to one replaceable output, shared by all threads behind a
 * mutex.
 */
#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {

namespace {

std::mutex g_logMutex;
LogOutput g_output = nullptr;
void* g_outputData = nullptr;

}  // namespace

void logDebug(const char* format, ...) {
    LogOutput output = nullptr;
    void* data = nullptr;
    {
        // Output and data are copied together so they always match; the lock ends before the call,
        // so an output may itself log.
        std::lock_guard<std::mutex> lock(g_logMutex);
        output = g_output;
        data = g_outputData;
    }
    if (!output) {
        return;
    }
    char line[1024];
    va_list args;
    va_start(args, format);
    // Longer messages are cut to 1023 characters.
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    output(data, line);
}

LogOutput setLogOutput(LogOutput output, void* data, void** previousData) {
    std::lock_guard<std::mutex> lock(g_logMutex);
    const LogOutput previous = g_output;
    if (previousData) {
        *previousData = g_outputData;
    }
    g_output = output;
    g_outputData = data;
    return previous;
}

}  // namespace engine
