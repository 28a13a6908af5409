// The saved-game loader on any file, and the game body continued from whatever it accepts: no
// crash; what it accepts passes the range checks and is the file's bytes (its save stamp aside),
// and a refused file leaves the body in memory as it was.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzWritableDir.h"
#include "rules/BoardSize.h"
#include "rules/KMsgSystem_Manager.h"
#include "rules/KPuzzleBody_SinglePlay.h"
#include "rules/stHintArray.h"
#include "state/KGlobalData.h"
#include "state/MyData.h"
#include "state/SaveCodec.h"

namespace {

void Settle(KPuzzleBody_SinglePlay& body) {
    for (int step = 0; step < 16; ++step) {
        body.ReleaseSwapWait();
        body.ReleaseCrashWait();
        body.ReleaseFallWait();
        body.GD__ACT_Match(0.2f);
        g_MsgManager.Reset();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzWritableDir dir;
    static KPuzzleBody_SinglePlay* body = [] {
        engine::SettingsStore::shared().setBool("bPlayingGame", true);
        g_MsgManager.Init();
        auto* b = new KPuzzleBody_SinglePlay;
        b->M__Init(kBoardColumns, kBoardRows);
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
    // The file's bytes, but for the two words that carry its save generation and difficulty: those
    // are the loader's, and a game in memory holds them empty.
    BodyBytes file{};
    if (size == kBodyRecordSize) {
        std::copy(data, data + size, file.begin());
        const auto stamp = file.begin() + offsetof(stPuzzleBody, reservedWords);
        std::fill(stamp, stamp + 2 * sizeof(uint32_t), uint8_t{0});
    }
    if (loaded ? !(size == kBodyRecordSize && file == held) : held != EncodeBody(before)) {
        std::abort();
    }
    if (loaded) {
        body->Load(g_Data.savedBody);
        // The continued game played on: settle, then a few swaps (first the hinted one, then ones
        // picked from the file's bytes), with the screen's part played by draining the queue and
        // releasing every wait at once. Swaps spend life, run the ice storm and end levels. Only one
        // hint search: on a damaged board it is the slow cell-by-cell one.
        Settle(*body);
        for (int move = 0; move < 6; ++move) {
            stHintArray hint;
            if (move == 0 && body->MakeHint(hint)) {
                const stHintEntry& e = hint.entries[0];
                body->CTRL_SelectRune(e.fromCol, e.fromRow);
                body->CTRL_SelectRune(e.toCol, e.toRow);
            } else {
                const uint16_t col = data[move] % 4;
                const uint16_t row = data[move + 6] % 7;
                body->CTRL_SelectRune(col, row);
                body->CTRL_SelectRune(col + 1, row);
            }
            Settle(*body);
        }
        stPuzzleBody again{};
        body->Save(again);
    }
    return 0;
}
