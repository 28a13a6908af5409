#pragma once

#include <string>

namespace engine {

// Puts UTF-8 text on the system clipboard; false when there is none to reach (no video subsystem,
// as headless and on the embedded host) or it refused.
bool setClipboardText(const std::string& text);

}  // namespace engine
