#pragma once

namespace engine {

// Sends the engine's log lines (engine/core/Log.h) to SDL's log as debug messages of the
// application category. Both hosts do this when they start.
void routeLogToSdl();

}  // namespace engine
