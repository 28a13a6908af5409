// A localised text serves as a format only when it reads the same arguments as its key.
#include "menukit/LocalizedFormat.h"

#include <gtest/gtest.h>

#include "ScopedStrings.h"

namespace {

TEST(LocalizedFormat, ConversionsAreListedInOrderWithoutFlagsWidthsOrPercentSigns) {
    struct Case {
        const char* format;
        const char* conversions;
    };
    for (const Case c :
         {Case{"%s - %d  completed.", "s d"}, Case{"100%% of %5.2f", "f"}, Case{"%ld and %-3s", "ld s"},
          Case{"no conversions", ""}, Case{"cut off %", "?"}, Case{"%d%s", "d s"}, Case{"%lld G", "lld"}}) {
        EXPECT_EQ(formatConversions(c.format), c.conversions) << c.format;
    }
}

TEST(LocalizedFormat, AMismatchedOrMissingTextFallsBackToTheKey) {
    // No string table holds this key, so the text is "ERROR", which reads no arguments.
    EXPECT_STREQ(localizedFormat("%s unknown %d key"), "%s unknown %d key");
    EXPECT_EQ(formatLocalized("%s unknown %d key", "XX", 2), "XX unknown 2 key");
    EXPECT_EQ(formatConversions("%d %s"), formatConversions("%d %s"));
    EXPECT_NE(formatConversions("%s %d"), formatConversions("%d %s")) << "order matters";
}

TEST(LocalizedFormat, ATranslationIsUsedOnlyWhenItReadsTheSameArguments) {
    ScopedStrings strings(
        "%s - %d  completed.||%s - %d geschafft.\n"
        "%s  failed.||%d verloren\n"
        "%dG more gold is needed to buy items.||Es fehlen %dG %s.\n");
    EXPECT_EQ(formatLocalized("%s - %d  completed.", "III", 2), "III - 2 geschafft.");
    // The stage name would be read as a number, and a missing string read from nowhere.
    EXPECT_EQ(formatLocalized("%s  failed.", "XX"), "XX  failed.");
    EXPECT_EQ(formatLocalized("%dG more gold is needed to buy items.", 40),
              "40G more gold is needed to buy items.");
}

}  // namespace
