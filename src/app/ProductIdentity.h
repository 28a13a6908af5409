#pragma once

#include "engine/core/AppIdentity.h"

// The names this game hands the engine at start-up: its data folder and message prefix, its
// window title and the class path of its activity's engine base class.
engine::AppIdentity productIdentity();
