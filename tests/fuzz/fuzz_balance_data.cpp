// The reader of a balancing report's data (what a comparison reads back) on any bytes: no crash, and
// whatever it accepts is written back as the very same text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "SimBalanceData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    BalanceReport report;
    std::string error;
    if (ParseBalanceData(text, report, error) && FormatBalanceData(report) != text) {
        std::abort();
    }
    return 0;
}
