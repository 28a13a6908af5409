// Input scripts come from the command line; any bytes must parse or fail cleanly with a line number,
// and every event kept must be one a host can deliver: in time order, finite, a finger 0 to 9.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/render/formats/InputScriptFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::InputScript script;
    std::string error;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!engine::InputScript::parse(text, script, error)) {
        if (error.rfind("line ", 0) != 0) {
            std::abort();
        }
        return 0;
    }
    if (!error.empty()) {
        std::abort();
    }
    double previous = 0.0;
    for (const engine::InputEvent& e : script.events) {
        if (!std::isfinite(e.time) || e.time < previous || e.finger < 0 || e.finger > 9 ||
            !std::isfinite(e.point.x) || !std::isfinite(e.point.y)) {
            std::abort();
        }
        previous = e.time;
    }
    return 0;
}
