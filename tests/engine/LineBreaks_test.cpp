// Wrapping by the rules of each language's script: Japanese and Chinese break between characters
// but never start a line with closing punctuation (nor end one with an opening bracket), Korean
// and English break at spaces only. Every character is one unit wide here.
#include "engine/render/LineBreaks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Utf8.h"

namespace {

using engine::breakLines;

std::string utf8(uint32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

std::vector<std::string> wrapped(const std::string& text, float width) {
    const std::vector<uint32_t> codes = engine::decodeUtf8(text);
    std::vector<std::string> out;
    for (const engine::LineSpan& line : breakLines(codes, width, [](size_t, size_t) { return 1.f; })) {
        std::string s;
        for (size_t i = line.begin; i < line.end; ++i) {
            s += utf8(codes[i]);
        }
        while (!s.empty() && s.back() == ' ') {
            s.pop_back();
        }
        out.push_back(s);
    }
    return out;
}

TEST(LineBreaks, EachLanguageWrapsByItsRules) {
    struct Case {
        const char* language;
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"en", "Clear the stage before", 10, {"Clear the", "stage", "before"}},
        {"en", "Tap to continue", 0, {"Tap to continue"}},
        {"en", "two\nlines", 20, {"two", "lines"}},
        // The full stop would start the second line: the last character goes down with it.
        {"ja", "ステージをクリアしました。", 12, {"ステージをクリアしまし", "た。"}},
        // Nor does a prolonged sound mark start a line.
        {"ja", "データー表示", 3, {"デー", "ター表", "示"}},
        // An opening bracket goes down with what it opens.
        {"ja", "はい「いいえ」", 3, {"はい", "「いい", "え」"}},
        {"ja", "「はい」と言う", 4, {"「はい」", "と言う"}},
        {"zh", "通关前一个关卡后开启。", 10, {"通关前一个关卡后开", "启。"}},
        {"zh", "你好，世界", 2, {"你", "好，", "世界"}},
        {"zh", "（提示）继续", 4, {"（提示）", "继续"}},
        // Korean breaks between words, never inside one.
        {"ko", "이전 스테이지를 클리어하면 열립니다.", 10, {"이전 스테이지를", "클리어하면", "열립니다."}},
        // A word longer than the line still breaks, where it overflows.
        {"ko", "클리어하면", 3, {"클리어", "하면"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wrapped(c.text, c.width), c.lines) << c.language << ": " << c.text;
    }
}

}  // namespace
