/*
 * Parses text tables of keys and values, and loads them through the KDataBase singleton for a
 * chosen device language. The parsing tests work on strings in memory, without files or shared
 * state. The asset tests write small language files, point the asset root at them, and must call
 * init after each change of language before they look up a text.
 */
#include <gtest/gtest.h>

#include <string>

#include "PersistFixture.h"
#include "engine/core/DeviceLanguage.h"
#include "state/KDataBase.h"

namespace {

using namespace std::string_literals;

KDataBase::StringTable Parse(const std::string& bytes) {
    KDataBase::StringTable table;
    KDataBase::ParseStrings(bytes, table);
    return table;
}

TEST(StringTable, LinesOfKeyBarsValue) {
    struct Case {
        const char* name;
        std::string file;
        KDataBase::StringTable expected;
    };
    // A line splits at its first pair of bars, so three bars give an empty key with the value of
    // one bar, which replaces the empty value from the line before. The escape is a backslash and
    // the letter n; a backslash before a real line feed stays. The s suffix keeps the zero bytes
    // that would otherwise end the literal.
    const Case cases[] = {
        {"escape gives a line break", "Two||first\\nsecond\n", {{"Two", "first\nsecond"}}},
        {"other backslashes stay", "k||a\\tb\\\\\n", {{"k", "a\\tb\\\\"}}},
        {"last line without line feed", "a||1\nb||2", {{"a", "1"}, {"b", "2"}}},
        {"final line feed is no part of the value", "a||1\n", {{"a", "1"}}},
        {"a single bar belongs to the key", "a|b||c\n", {{"a|b", "c"}}},
        {"later bars belong to the value", "k||x||y|\n", {{"k", "x||y|"}}},
        {"lone bars", "|\n||\n|||\n", {{"|", ""}, {"", "|"}}},
        {"no bars: empty value", "lonely\n", {{"lonely", ""}}},
        {"an empty line is the empty key", "a||1\n\nb||2\n", {{"", ""}, {"a", "1"}, {"b", "2"}}},
        {"a later line replaces the value", "k||old\nk||new\n", {{"k", "new"}}},
        {"carriage return is kept", "k||v\r\n", {{"k", "v\r"}}},
        {"a zero byte ends a line", "a||1\0b||2\0"s, {{"a", "1"}, {"b", "2"}}},
        {"escape in the key", "x\\ny||z", {{"x\ny", "z"}}},
        {"backslash at the end of a line", "k||v\\\nn||m", {{"k", "v\\"}, {"n", "m"}}},
        {"empty file", "", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Parse(c.file), c.expected) << c.name;
    }
}

TEST(StringTable, LongLinesKeysAndValuesAreCut) {
    const std::string longValue(2000, 'v');
    const auto table = Parse("k||" + longValue + "\nnext||ok");
    EXPECT_EQ(table.at("k"), std::string(KDataBase::kMaxTextBytes, 'v'));
    // The rest of an overlong line is dropped; it does not become a line of its own.
    EXPECT_EQ(table.at("next"), "ok");

    // The line is cut at 1022 bytes before the key and value are cut at 511.
    const std::string longKey(1500, 'k');
    // The bars lie beyond the cut, so the line counts as one without bars and its value is empty.
    const auto keyTable = Parse(longKey + "||never\n");
    ASSERT_EQ(keyTable.size(), 1u);
    EXPECT_EQ(keyTable.begin()->first, std::string(KDataBase::kMaxTextBytes, 'k'));
    EXPECT_EQ(keyTable.begin()->second, "");

    const std::string atTheCut = std::string(1018, 'k').substr(0, 1018) + "||ab";  // 1022 bytes
    // 1018 key bytes, two bars and "ab" fill the 1022 bytes exactly, so "cd" is lost. The value
    // survives because the line is split before the key is shortened.
    EXPECT_EQ(Parse(atTheCut + "cd\n").begin()->second, "ab");
}

TEST(StringTable, FileChoiceByLanguage) {
    const std::pair<const char*, const char*> cases[] = {
        {"ko", "string_ko.lng"}, {"ja", "string_ja.lng"}, {"zh", "string_zh-Hans.lng"},
        {"en", "string_en.lng"}, {"de", "string_en.lng"}, {"", "string_en.lng"},
    };
    for (const auto& [code, file] : cases) {
        EXPECT_STREQ(KDataBase::StringFileForLanguage(code), file) << code;
    }
}

class StringAssets : public PersistFixture {
protected:
    // The root and the language are put back before init, because init loads the table from them.
    // Otherwise later tests would look up texts in the table left by this one.
    void TearDown() override {
        engine::FileUtils::shared().setAssetRoot(savedRoot);
        engine::setDeviceLanguage("");
        KDataBase::sharedDataBase()->init();
        PersistFixture::TearDown();
    }
    // Set when the fixture is constructed, before the test body changes the root.
    std::string savedRoot = engine::FileUtils::shared().assetRoot();
};

TEST_F(StringAssets, TheDeviceLanguagePicksTheFileAndMissingKeysSayError) {
    write("string_en.lng", "Do you really quit ?||Quit?\n");
    write("string_ko.lng", "Do you really quit ?||ko-quit\n");
    engine::FileUtils::shared().setAssetRoot(dir);
    engine::setDeviceLanguage("ko");
    ASSERT_TRUE(KDataBase::sharedDataBase()->init());
    EXPECT_STREQ(KLocalizedString("Do you really quit ?"), "ko-quit");
    EXPECT_STREQ(KLocalizedString("no such key"), "ERROR");

    // French has no file of its own, so the English one is loaded.
    engine::setDeviceLanguage("fr");
    ASSERT_TRUE(KDataBase::sharedDataBase()->init());
    EXPECT_STREQ(KLocalizedString("Do you really quit ?"), "Quit?");

    // Without the file every look-up gives "ERROR".
    engine::setDeviceLanguage("ja");
    // A failed init also empties the table, so the English texts loaded before do not linger.
    EXPECT_FALSE(KDataBase::sharedDataBase()->init());
    EXPECT_TRUE(KDataBase::sharedDataBase()->strings().empty());
    EXPECT_STREQ(KLocalizedString("Do you really quit ?"), "ERROR");
}

}  // namespace
