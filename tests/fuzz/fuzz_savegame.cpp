// The saved-game loader on any file, and the game body continued from whatever it accepts: no
// crash; what it accepts passes the range checks and is the file's bytes unchanged, and a refused
// file leaves the body in memory as it was.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "FuzzWritableDir.h"
#include "rules/KMsgSystem_Manager.h"
#include "rules/KPuzzleBody_SinglePlay.h"
#include "state/KGlobalData.h"
#include "state/MyData.h"
#include "state/SaveCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzWritableDir dir;
    static KPuzzleBody_SinglePlay* body = [] {
        engine::SettingsStore::shared().setBool("bPlayingGame", true);
        g_MsgManager.Init();
        auto* b = new KPuzzleBody_SinglePlay;
        b->M__Init(5, 7);
        return b;
    }();
    dir.write(kGameFileName, data, size);
    // A level no loader accepts: any byte of a refused file taken into memory would show.
    stPuzzleBody before{};
    before.level = -77;
    g_Data.savedBody = before;
    g_Data.savedGameExists = 0;
    const bool loaded = MyData_LoadGame();
    if (loaded != (g_Data.savedGameExists == 1) || (loaded && !IsUsableBody(g_Data.savedBody))) {
        std::abort();
    }
    const BodyBytes held = EncodeBody(g_Data.savedBody);
    if (loaded ? !(size == kBodyRecordSize && std::equal(data, data + size, held.begin()))
               : held != EncodeBody(before)) {
        std::abort();
    }
    if (loaded) {
        body->Load(g_Data.savedBody);
        // A few steps of the continued game, with the screen's part played by draining the queue
        // and releasing every wait at once.
        for (int step = 0; step < 8; ++step) {
            body->swapTimer = 0.16f;
            body->crashTimer = 0.35f;
            body->fallTimer = 0.1f;
            body->GD__ACT_Match(0.2f);
            g_MsgManager.Reset();
        }
        stPuzzleBody again{};
        body->Save(again);
    }
    return 0;
}
