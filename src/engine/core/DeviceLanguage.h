#pragma once

#include <string>

namespace engine {

// The device language as a two-letter lower-case code ("en", "ko", ...). The host sets it (the
// desktop's --lang, the Android activity's locale); otherwise it comes from LANG, else "en".
std::string deviceLanguage();
// Sets the language; an empty code goes back to the environment.
void setDeviceLanguage(const std::string& code);

}  // namespace engine
