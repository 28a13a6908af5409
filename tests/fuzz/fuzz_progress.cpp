// The progress loader on any file: no crash; whatever it takes in passes the range checks and is
// the file's bytes unchanged, and anything else leaves the defaults.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "FuzzWritableDir.h"
#include "state/KGlobalData.h"
#include "state/MyData.h"
#include "state/SaveCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzWritableDir dir;
    dir.write(kProgressFileName, data, size);
    static const ProgressBytes defaults = EncodeProgress(stProgress{});
    SetProgress(g_Data, stProgress{});
    g_Data.progressLoaded = 0;
    const bool loaded = MyData_LoadGData();
    const stProgress progress = ProgressOf(g_Data);
    if (!g_Data.progressLoaded || !IsUsableProgress(progress)) {
        std::abort();
    }
    const ProgressBytes stored = EncodeProgress(progress);
    const bool takenAsItIs = size == kProgressFileSize && std::equal(data, data + size, stored.begin());
    if (loaded != takenAsItIs || (!loaded && stored != defaults)) {
        std::abort();
    }
    return 0;
}
