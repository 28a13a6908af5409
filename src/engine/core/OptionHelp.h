#pragma once

#include <span>
#include <string>
#include <string_view>

namespace engine {

// One entry of a program's option list: the option as it is typed, with its value, and what it does.
// The list is the one place an option is described: --help prints it, and the manual page is made
// from that output at build time.
struct OptionHelp {
    std::string_view option;  // "--frames N"
    std::string_view text;    // one or more sentences, without line breaks
};

// "usage: PROGRAM SYNOPSIS", a blank line, "options:" and the entries, one option to a line and its
// text wrapped beside it.
std::string usageText(std::string_view program, std::string_view synopsis,
                      std::span<const OptionHelp> options);

}  // namespace engine
