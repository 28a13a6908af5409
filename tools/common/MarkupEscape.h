#pragma once

#include <string>
#include <string_view>

// Text made safe for XML and HTML: the five characters that could end an element or an attribute
// are written as entities.
std::string MarkupEscape(std::string_view text);
