#pragma once

#include <string>

// The text of stonewright --help: the synopsis and every option with what it does. The manual page
// is made from it at build time, so the two say the same.
const std::string& gameUsage();
