#pragma once

#include <string>
#include <string_view>

// Text made safe for HTML: the five characters that could end an element or an attribute are
// written as entities.
std::string HtmlEscape(std::string_view text);

// Bytes as base64 (RFC 4648, with padding), for pictures embedded in a page as data URIs.
std::string Base64(std::string_view bytes);
