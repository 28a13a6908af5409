#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr uint32_t kReplacementCharacter = 0xFFFD;

// Decodes UTF-8 into code points. Broken, overlong or truncated sequences and surrogates each
// become one U+FFFD, so any bytes give a usable string.
std::vector<uint32_t> decodeUtf8(std::string_view text);

}  // namespace engine
