// The stonewright executable: reads the host options and the start of the game, then runs headless
// or in a window.
#include <cstdio>
#include <string>

#include "ProductIdentity.h"
#include "StageStart.h"
#include "Startup.h"
#include "engine/core/DeviceLanguage.h"
#include "engine/core/FileUtils.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/HostOptions.h"
#include "engine/host/InputScript.h"
#include "engine/host/WindowHost.h"
#include "engine/scene/Director.h"
#include "frontend/GameApplication.h"
#include "screen/GameClock.h"
#include "screen/MessageTrace.h"

namespace {

constexpr const char* kUsage =
    "usage: stonewright [--headless] [--frames N] [--fixed-dt S] [--script FILE]\n"
    "                   [--screenshot-at T:FILE]... [--data-dir DIR] [--lang xx] [--low-textures]\n"
    "                   [--assets DIR] [--start-level L [--mode easy|normal|hard] | --continue]\n"
    "                   [--clock T] [--trace FILE] [--help] [--version]\n";

int usage(const std::string& error) {
    std::fprintf(stderr, "stonewright: %s\n%s", error.c_str(), kUsage);
    return 2;
}

int runHeadless(const engine::HostOptions& options, engine::AppDelegate& app,
                const engine::InputScript& script) {
    int status = 1;
    {
        engine::HeadlessHost host(options.viewWidth(), options.viewHeight(), &app);
        if (!host.ok()) {
            std::fprintf(stderr, "stonewright: cannot create the off-screen renderer\n");
            return 1;
        }
        engine::Director::shared().setAnimationInterval(options.fixedDt);
        status = host.run(options, script);
        engine::Director::destroy();
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    engine::HostOptions options;
    std::string error;
    if (!engine::HostOptions::parse(argc, argv, options, error)) {
        return usage(error);
    }
    if (options.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (options.version) {
        std::printf("stonewright %s\n", SW_VERSION);
        return 0;
    }
    engine::setAppIdentity(productIdentity());
    StageStart start;
    if (!stageStartFromOptions(options, start, error)) {
        return usage(error);
    }
    engine::FileUtils& files = engine::FileUtils::shared();
    if (!options.assetsDir.empty()) {
        files.setAssetRoot(options.assetsDir);
    }
    if (!options.dataDir.empty()) {
        files.setWritablePath(options.dataDir);
    }
    engine::FolderLock dataLock;
    if (!checkAssetFolder(files.assetRoot()) || !lockDataFolder(dataLock, files.writablePath())) {
        return 1;
    }
    if (!options.lang.empty()) {
        engine::setDeviceLanguage(options.lang);
    }
    engine::InputScript script;
    if ((!options.scriptFile.empty() && !engine::InputScript::load(options.scriptFile, script, error)) ||
        !options.checkRunLength(script.events.empty() ? 0.0 : script.events.back().time, error)) {
        return usage(error);
    }
    // A start option goes straight into the stage after the start-up scene; without one the menus
    // come, still with the seed clock and the trace the options ask for.
    const bool direct = options.startLevel > 0 || !options.mode.empty() || options.continueGame;
    GameApplication::Options launch;
    launch.lowTextures = options.lowTextures;
    launch.directStart = [start, direct] {
        if (!direct) {
            setGameClock(start.clock);
            if (!start.traceFile.empty()) {
                startMessageTrace(start.traceFile);
            }
            return false;
        }
        applyStageStart(start);
        return true;
    };
    GameApplication game(std::move(launch));
    EssentialAssetsFirst app(game);
    return options.headless ? runHeadless(options, app, script) : engine::runWindowed(options, app, script);
}
