/*
 * Checks the small helpers for number text and screen scaling, mostly with tables of inputs and
 * expected results. The scaling test changes the global screenScale and restores it afterwards.
 */
#include "state/Helpers.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "state/KGlobalData.h"

namespace {

// A base outside 2 to 36 gives an empty string. Negative numbers get a minus sign in other bases
// too, and INT_MIN is included because its positive value does not fit in an int.
TEST(Helpers, Itoa) {
    struct Case {
        int value, base;
        const char* text;
    };
    const Case cases[] = {
        {0, 10, "0"},         {1234, 10, "1234"},
        {-1234, 10, "-1234"}, {255, 16, "ff"},
        {-255, 16, "-ff"},    {5, 2, "101"},
        {35, 36, "z"},        {7, 1, ""},
        {7, 37, ""},          {INT_MIN, 10, "-2147483648"},
    };
    for (const Case& c : cases) {
        // The old text shows that the buffer is really overwritten, also when the result is empty.
        char buffer[40] = "junk";
        EXPECT_STREQ(itoa(c.value, buffer, c.base), c.text) << c.value << " base " << c.base;
    }
}

TEST(Helpers, InsertComma3Digit) {
    struct Case {
        int value;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},          {123, "123"}, {1000, "1,000"}, {1234567, "1,234,567"}, {100000, "100,000"},
        {-4500, "-4,500"},
    };
    for (const Case& c : cases) {
        // Wrapped in std::string so that the text is compared.
        EXPECT_EQ(std::string(insertComma3Digit(c.value)), c.text);
    }
}

TEST(Helpers, DesignUnitsScaleWithTheScreen) {
    const float saved = g_Data.screenScale;
    g_Data.screenScale = 1.5f;
    EXPECT_FLOAT_EQ(fvaluex2(10.f), 15.f);
    EXPECT_EQ(fccpx2(2.f, 4.f), engine::Point(3.f, 6.f));
    EXPECT_EQ(fccsizex2(10.f, 20.f), engine::Size(15.f, 30.f));
    EXPECT_EQ(fccrectx2(2.f, 4.f, 10.f, 20.f), engine::Rect(3.f, 6.f, 15.f, 30.f));
    g_Data.screenScale = 1.0f;
    EXPECT_FLOAT_EQ(fvaluex2(10.f), 10.f);
    g_Data.screenScale = saved;
}

}  // namespace
