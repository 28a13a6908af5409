// The settings reader on any bytes: no crash, and whatever it reads writes back and reads again
// to the same values.
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/SettingsStore.h"

namespace {

// Parses the fuzzer's bytes as settings, serializes whatever was accepted and parses that text
// again. A refused input must leave the table empty, and an accepted one must come back with the
// same keys, types and values; otherwise the run aborts.
bool SameValue(const engine::SettingsStore::Value& a, const engine::SettingsStore::Value& b) {
    if (a.index() != b.index()) {
        return false;
    }
    if (std::holds_alternative<float>(a)) {
        // Comparing bits lets a NaN match itself, which == would refuse, and tells 0.0 from -0.0.
        return std::bit_cast<uint32_t>(std::get<float>(a)) == std::bit_cast<uint32_t>(std::get<float>(b));
    }
    return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::SettingsStore::Values values;
    if (!engine::SettingsStore::parse(std::string_view(reinterpret_cast<const char*>(data), size), values)) {
        if (!values.empty()) {
            std::abort();
        }
        return 0;
    }
    engine::SettingsStore::Values again;
    if (!engine::SettingsStore::parse(engine::SettingsStore::serialize(values), again) ||
        again.size() != values.size()) {
        std::abort();
    }
    // With the sizes equal, finding each key also rules out extra ones.
    for (const auto& [key, value] : values) {
        const auto it = again.find(key);
        if (it == again.end() || !SameValue(it->second, value)) {
            std::abort();
        }
    }
    return 0;
}
