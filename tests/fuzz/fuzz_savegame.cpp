// The saved-game loader on any file, and the game body loading whatever it accepts: no crash, and
// nothing it accepts fails the range checks.
#include <cstdint>
#include <cstdlib>

#include "FuzzWritableDir.h"
#include "rules/KPuzzleBody_SinglePlay.h"
#include "state/KGlobalData.h"
#include "state/MyData.h"
#include "state/SaveCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzWritableDir dir;
    static KPuzzleBody_SinglePlay* body = [] {
        engine::SettingsStore::shared().setBool("bPlayingGame", true);
        auto* b = new KPuzzleBody_SinglePlay;
        b->M__Init(5, 7);
        return b;
    }();
    dir.write(kGameFileName, data, size);
    g_Data.savedGameExists = 0;
    const bool loaded = MyData_LoadGame();
    if (loaded != (g_Data.savedGameExists == 1) || (loaded && !IsUsableBody(g_Data.savedBody))) {
        std::abort();
    }
    if (loaded) {
        body->Load(g_Data.savedBody);
        stPuzzleBody again{};
        body->Save(again);
    }
    return 0;
}
