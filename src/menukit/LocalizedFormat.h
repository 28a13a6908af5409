#pragma once

#include <string>
#include <string_view>

// The printf conversions of a format, in order, each as its length modifier and conversion letter
// ("%s - %d" gives "s d"); flags, widths and "%%" are left out. A text whose conversions differ from
// its key's would read the wrong arguments, so it must not be used as that key's format.
std::string formatConversions(std::string_view format);

// The localised text of a format key when it carries the same conversions as the key, else the key
// itself (the keys of formats are their English texts).
const char* localizedFormat(const char* key);

// The localised format of key filled with the arguments (which must match the key's conversions).
std::string formatLocalized(const char* key, ...);
