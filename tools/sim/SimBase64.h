#pragma once

#include <string>
#include <string_view>

// Bytes as base64 (RFC 4648, with padding), for pictures embedded in a page as data URIs.
std::string Base64(std::string_view bytes);
