/*
 * Guards the launch in two stages. Before a host exists, main calls checkAssetFolder and then
 * lockDataFolder, and stops if either returns false; the lock object belongs to the caller. Once
 * the director is up, EssentialAssetsFirst loads the sprite sheet and a font, and only then passes
 * the launch on to the application it wraps.
 */
#include "Startup.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/core/AppIdentity.h"
#include "engine/core/FileUtils.h"
#include "engine/host/MessageWindow.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TrueTypeFonts.h"
#include "engine/scene/Director.h"
#include "state/ArtSheets.h"

bool checkAssetFolder(const std::string& dir) {
    std::error_code error;
    const char* problem = nullptr;
    if (!std::filesystem::is_directory(dir, error)) {
        problem = std::filesystem::exists(dir, error) ? "is not a folder" : "does not exist";
    } else if (std::filesystem::is_empty(dir, error) || error) {
        // is_empty returns false when it fails, so the condition tests the error code too;
        // otherwise an unreadable folder would pass as a filled one.
        problem = error ? "cannot be read" : "is empty";
    }
    if (problem) {
        std::fprintf(stderr, "stonewright: the asset folder %s %s\n", dir.c_str(), problem);
        return false;
    }
    return true;
}

// True means the game may run, not that the lock is held: an empty dir or an unusable folder gives
// true as well.
bool lockDataFolder(engine::FolderLock& lock, const std::string& dir, bool tellInWindow) {
    if (dir.empty()) {
        std::fprintf(stderr,
                     "stonewright: neither HOME nor XDG_DATA_HOME is set, so there is no data folder; "
                     "nothing will be saved\n");
        return true;
    }
    switch (lock.take(dir)) {
        case engine::FolderLock::Result::taken:
            // No other copy writes here now: what crashed writes left behind can go.
            engine::FileUtils::shared().removeLeftoverTemporaries(dir);
            return true;
        case engine::FolderLock::Result::heldElsewhere: {
            const std::string text =
                "Another copy of the game is already running on the data folder " + dir + ".";
            std::fprintf(stderr,
                         "stonewright: another copy of the game is already running on the data folder %s\n",
                         dir.c_str());
            if (tellInWindow) {
                engine::showMessageWindow(engine::appIdentity().title, text);
            }
            return false;
        }
        case engine::FolderLock::Result::unavailable:
            std::fprintf(stderr, "stonewright: the data folder %s cannot be used; nothing will be saved\n",
                         dir.c_str());
            return true;
    }
    // Reached only for a result outside the three cases above.
    return true;
}

bool EssentialAssetsFirst::applicationDidFinishLaunching() {
    // The game's view is 480 wide with the high-resolution sheet, 320 with the low one.
    const bool high = engine::Director::shared().getWinSize().width >= 480.f;
    const char* sheet = artSheets(high).stonesPlist;
    if (!engine::SpriteFrameCache::shared().addSpriteFramesWithFile(sheet)) {
        std::fprintf(stderr, "stonewright: cannot start without the sprite sheet %s\n", sheet);
        return false;
    }
    // A negative face number means failure; this one face at size 12 is the whole font check.
    if (engine::TrueTypeFonts::shared().face("ArialMT", 12.f) < 0) {
        std::fprintf(stderr, "stonewright: cannot start without the fonts\n");
        return false;
    }
    // Reached only with both loaded. On the desktop the wrapped delegate is KeyboardPlay, so a
    // failure above also leaves the keys uninstalled.
    return AppDelegateDecorator::applicationDidFinishLaunching();
}
