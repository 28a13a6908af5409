// The string-table reader on any bytes: no crash, and no key or value beyond its limit.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "state/KDataBase.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KDataBase::StringTable table;
    KDataBase::ParseStrings(std::string_view(reinterpret_cast<const char*>(data), size), table);
    for (const auto& [key, value] : table) {
        if (key.size() > KDataBase::kMaxTextBytes || value.size() > KDataBase::kMaxTextBytes) {
            std::abort();
        }
    }
    return 0;
}
