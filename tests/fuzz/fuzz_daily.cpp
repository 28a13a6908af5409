// The daily records loader on any file: no crash; a file it takes in encodes back to its own bytes,
// and one it refuses leaves the records as they were.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzWritableDir.h"
#include "state/KDailyRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzWritableDir dir;
    dir.write(KDailyRecords::kFileName, data, size);
    KDailyRecords records;
    records.addFirst({});
    const bool loaded = records.load();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (loaded ? records.encode() != bytes : records.records().size() != 1) {
        std::abort();
    }
    return 0;
}
