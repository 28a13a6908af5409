// The stonewright executable: reads the host options and the start of the game, then runs headless
// or in a window.
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <string>

#include "AssetLocation.h"
#include "KeyboardPlay.h"
#include "ProductIdentity.h"
#include "StageStart.h"
#include "Startup.h"
#include "Usage.h"
#include "engine/core/DeviceLanguage.h"
#include "engine/core/FileUtils.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/HostOptions.h"
#include "engine/host/InputRecorder.h"
#include "engine/host/InputScript.h"
#include "engine/host/WindowHost.h"
#include "engine/scene/Director.h"
#include "engine/systemfonts/SystemFonts.h"
#include "frontend/GameApplication.h"
#include "screen/GameClock.h"
#include "screen/MessageTrace.h"

namespace {

int usage(const std::string& error) {
    std::fprintf(stderr, "stonewright: %s\n%s", error.c_str(), gameUsage().c_str());
    return 2;
}

// Plays the whole script against an off-screen renderer and returns the host's exit status, or 1
// when the renderer could not be made.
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
        // The director goes while the host is still alive: the inner block ends, and the host with
        // it, only after this line.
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
        std::fputs(gameUsage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("stonewright %s\n", SW_VERSION);
        return 0;
    }
    engine::setAppIdentity(productIdentity());
    engine::useSystemFonts();
    engine::InputScript script;
    if (!options.scriptFile.empty() && !engine::InputScript::load(options.scriptFile, script, error)) {
        return usage(error);
    }
    // A recording plays back only on the rules that made it, from its own seed clock and step.
    if (!script.version.empty() && script.version != SW_VERSION) {
        std::fprintf(stderr, "stonewright: %s was recorded by version %s; this is version %s\n",
                     options.scriptFile.c_str(), script.version.c_str(), SW_VERSION);
        return 2;
    }
    if (script.clock >= 0 && options.clock < 0) {
        options.clock = script.clock;
    }
    if (script.step > 0.0 && !options.fixedDtGiven) {
        options.fixedDt = script.step;
        options.fixedDtGiven = true;
    }
    // A recording fixes the seed clock (the real one when none is given) so that it can name it.
    if (!options.recordFile.empty() && options.clock < 0) {
        options.clock = static_cast<long long>(std::time(nullptr)) & 0xffffffffLL;
    }
    StageStart start;
    if (!stageStartFromOptions(options, start, error)) {
        return usage(error);
    }
    engine::FileUtils& files = engine::FileUtils::shared();
    files.setAssetRoot(options.assetsDir.empty() ? locateAssets(files.assetRoot(), productIdentity().name)
                                                 : options.assetsDir);
    if (!options.dataDir.empty()) {
        files.setWritablePath(options.dataDir);
    }
    engine::FolderLock dataLock;
    // A game started from a desktop launcher has no terminal to show its standard error.
    const bool tellInWindow = !options.headless && isatty(STDERR_FILENO) == 0;
    if (!checkAssetFolder(files.assetRoot()) ||
        !lockDataFolder(dataLock, files.writablePath(), tellInWindow)) {
        return 1;
    }
    if (!options.lang.empty()) {
        engine::setDeviceLanguage(options.lang);
    }
    if (!options.checkRunLength(script.events.empty() ? 0.0 : script.events.back().time, error)) {
        return usage(error);
    }
    engine::InputScript header;
    header.version = SW_VERSION;
    header.clock = options.clock;
    header.step = options.fixedDt;
    engine::InputRecorder recorder(options.recordFile, header);
    // A start option goes straight into the stage after the start-up scene; without one the menus
    // come, still with the seed clock and the trace the options ask for.
    const bool direct = options.startLevel > 0 || !options.mode.empty() || options.continueGame ||
                        options.lesson >= 0 || options.daily;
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
    KeyboardPlay keys(game);
    EssentialAssetsFirst app(keys);
    if (!options.headless) {
        return engine::runWindowed(options, app, script, std::move(recorder));
    }
    const int status = runHeadless(options, app, script);
    // Headless, the input is the script alone.
    for (const engine::InputEvent& event : script.events) {
        recorder.record(event);
    }
    if (!recorder.save(error)) {
        std::fprintf(stderr, "stonewright: %s\n", error.c_str());
        return status == 0 ? 1 : status;
    }
    return status;
}
