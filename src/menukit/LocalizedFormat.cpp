/*
 * Guards printf-style translations: a localised text serves as a format only if its conversions
 * match those of its key, otherwise the key itself is used.
 */
#include "menukit/LocalizedFormat.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "state/KDataBase.h"

std::string formatConversions(std::string_view format) {
    constexpr std::string_view kFlagsAndWidth = "-+ #0123456789.*'";
    constexpr std::string_view kLength = "hlLqjzt";
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            continue;
        }
        size_t j = i + 1;
        while (j < format.size() && kFlagsAndWidth.find(format[j]) != std::string_view::npos) {
            ++j;
        }
        const size_t lengthStart = j;
        while (j < format.size() && kLength.find(format[j]) != std::string_view::npos) {
            ++j;
        }
        if (j >= format.size()) {
            out += out.empty() ? "" : " ";
            out += "?";  // a conversion cut off at the end never matches a whole one
            break;
        }
        if (format[j] != '%') {
            out += out.empty() ? "" : " ";
            // For "%-5ld%%" the scan skips "-5", marks the start at "l", stops at "d" and adds
            // "ld"; the "%%" adds nothing.
            out += format.substr(lengthStart, j + 1 - lengthStart);
        }
        // Resumes after the conversion, so the second sign of "%%" is not taken for a new start.
        i = j;
    }
    return out;
}

const char* localizedFormat(const char* key) {
    const char* text = KLocalizedString(key);
    return formatConversions(text) == formatConversions(key) ? text : key;
}

std::string formatLocalized(const char* key, ...) {
    const char* format = localizedFormat(key);
    char buffer[512];
    va_list args;
    va_start(args, key);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // Output is cut to 511 characters. The count n is the full untruncated length and may exceed
    // the buffer, so the length is measured from the text.
    return n < 0 ? std::string() : std::string(buffer, std::strlen(buffer));
}
