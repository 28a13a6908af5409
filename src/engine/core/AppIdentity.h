#pragma once

#include <string>

namespace engine {

// The names of the application that the engine writes into paths and windows. The application sets
// them once at start-up, before the engine uses them, so the engine itself names no product. Left
// empty, the engine does without: the writable folder is the current one, the window has no title,
// the activity calls do nothing.
struct AppIdentity {
    std::string name;               // program name: the desktop data folder, the prefix of messages
    std::string title;              // the window title
    std::string activityClassPath;  // JNI class path of the engine's activity base class
    std::string loadingPicture;     // asset the desktop window shows until the game draws (none: black)
    std::string windowIcon;         // asset name of the window's icon picture (empty: none)
};

void setAppIdentity(AppIdentity identity);
const AppIdentity& appIdentity();

}  // namespace engine
