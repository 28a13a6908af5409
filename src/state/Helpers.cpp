/*
 * Writes integers as text and scales design coordinates to view pixels. The scaling functions read
 * g_Data.screenScale at each call, so results computed before a change of scale do not follow it.
 */
#include "state/Helpers.h"

#include <algorithm>
#include <cstdio>

#include "state/KGlobalData.h"

char* itoa(int value, char* buffer, int base) {
    if (base < 2 || base > 36) {
        *buffer = '\0';
        return buffer;
    }
    // Indexed by 35 + remainder, so negative remainders pick their digit too.
    static const char kDigits[] = "zyxwvutsrqponmlkjihgfedcba9876543210123456789abcdefghijklmnopqrstuvwxyz";
    char* p = buffer;
    int rest = value;
    // Digits come out lowest first and are reversed at the end. Working on the negative value
    // itself avoids negating the smallest int: -255 in base 16 leaves -15 twice, index 20 is 'f',
    // and "ff-" becomes "-ff". The loop runs once for 0, giving "0".
    do {
        const int quotient = rest / base;
        *p++ = kDigits[35 + (rest - quotient * base)];
        rest = quotient;
    } while (rest != 0);
    if (value < 0) {
        *p++ = '-';
    }
    *p = '\0';
    std::reverse(buffer, p);
    return buffer;
}

const char* insertComma3Digit(int value) {
    static char text[32];
    char digits[16];
    // The magnitude is taken in 64 bits so that the most negative value still prints.
    const long long magnitude = value < 0 ? -static_cast<long long>(value) : value;
    const int n = std::snprintf(digits, sizeof digits, "%lld", magnitude);
    char* out = text;
    if (value < 0) {
        *out++ = '-';
    }
    for (int i = 0; i < n; ++i) {
        // A comma goes in where the digits left are a multiple of three: 1234567 has n = 7, so
        // before i = 1 and i = 4. The test i > 0 keeps 123 from becoming ",123".
        if (i > 0 && (n - i) % 3 == 0) {
            *out++ = ',';
        }
        *out++ = digits[i];
    }
    *out = '\0';
    return text;
}

float fvaluex2(float v) {
    return v * g_Data.screenScale;
}

engine::Point fccpx2(float x, float y) {
    return {x * g_Data.screenScale, y * g_Data.screenScale};
}

engine::Size fccsizex2(float w, float h) {
    return {w * g_Data.screenScale, h * g_Data.screenScale};
}

engine::Rect fccrectx2(float x, float y, float w, float h) {
    const float s = g_Data.screenScale;
    return {x * s, y * s, w * s, h * s};
}
