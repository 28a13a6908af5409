// Sets the environment a test program needs (e.g. SDL's headless drivers) before any test runs.
// The variables come from the build as "NAME=VALUE|NAME=VALUE"; a variable already set by the
// caller is left as it is, so a developer can still choose another driver.
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

const bool kEnvironmentSet = [] {
    std::string_view list = SW_TEST_ENV;
    while (!list.empty()) {
        const std::size_t end = list.find('|');
        const std::string_view entry = list.substr(0, end);
        const std::size_t eq = entry.find('=');
        if (eq != std::string_view::npos && eq > 0) {
            setenv(std::string(entry.substr(0, eq)).c_str(), std::string(entry.substr(eq + 1)).c_str(), 0);
        }
        list = end == std::string_view::npos ? std::string_view{} : list.substr(end + 1);
    }
    return true;
}();

}  // namespace
