#pragma once

#include <string>

#include "engine/core/FolderLock.h"
#include "engine/host/AppDelegate.h"

// What the desktop game checks before its first frame. Each failing check prints one line naming
// what is wrong on standard error.

// False when the asset folder is missing, not a folder, or empty.
bool checkAssetFolder(const std::string& dir);

// Takes the data folder's lock, then removes the temporary files crashed writes left there; false
// when another copy of the game holds it, said on standard error and, with tellInWindow, in a window
// of its own too. A folder that cannot be opened at all, or none at all (dir empty: no home to put
// one in), is said once and the game runs on without saving.
bool lockDataFolder(engine::FolderLock& lock, const std::string& dir, bool tellInWindow);

// The application, launched only once what it cannot run without has loaded: the sprite sheet of
// its view size and the TrueType fonts. Without them it would draw plain squares and no text.
class EssentialAssetsFirst : public engine::AppDelegateDecorator {
public:
    using AppDelegateDecorator::AppDelegateDecorator;
    bool applicationDidFinishLaunching() override;
};
