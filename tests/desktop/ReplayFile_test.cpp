// The recording's file: the input-script format with the version, clock and step header lines. The
// text written reads back to the same script, every time and point exactly, so a replay's events
// fall on the frames they were recorded on.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/formats/InputScriptFile.h"

namespace {

using engine::InputEvent;
using engine::InputScript;
using Kind = InputEvent::Kind;

// The script goes out through serialize and back through parse, and the two are compared with
// plain equality, with no tolerance. Number formatting that drops even the last digit of a double
// or float fails here.
TEST(ReplayFile, WrittenScriptsReadBackExactly) {
    InputScript script;
    script.version = "0.1";
    // This is the largest clock the reader takes, 2^32 - 1; one more is refused in the bad header
    // cases below.
    script.clock = 4294967295LL;
    script.step = 1.0 / 60.0;
    double t = 0.0;
    // Each addition rounds, so after 200 steps t is near 3.3333 but carries a residue that a short
    // decimal form would lose.
    for (int frame = 0; frame < 200; ++frame) {
        t += script.step;  // frame times as the hosts add them up, never round numbers
    }
    // Times never decrease, and several events share one, so their order within a frame has to
    // survive as well. The points include values such as 1/3 that have no exact decimal form.
    script.events = {
        {t, Kind::Down, {106.5f, 117.75f}, 0},
        {t, Kind::Move, {0.1f, 719.99f}, 3},
        {t + script.step, Kind::Up, {1.f / 3.f, 2.f / 3.f}, 9},
        {t + 2 * script.step, Kind::KeyUpLeft, {}, 0},
        {t + 2 * script.step, Kind::KeySelect, {}, 0},
        {t + 3 * script.step, Kind::KeyBack, {}, 0},
        {t + 3 * script.step, Kind::KeyPause, {}, 0},
        {t + 3 * script.step, Kind::KeyEscape, {}, 0},
        {t + 3 * script.step, Kind::Hover, {12.25f, 400.5f}, 0},
        {t + 4 * script.step, Kind::Background, {}, 0},
        {t + 5 * script.step, Kind::Foreground, {}, 0},
    };
    const std::string text = InputScript::serialize(script);
    InputScript back;
    std::string error;
    ASSERT_TRUE(InputScript::parse(text, back, error)) << error << "\n" << text;
    EXPECT_EQ(back.version, "0.1");
    EXPECT_EQ(back.clock, 4294967295LL);
    EXPECT_EQ(back.step, script.step);
    // Fatal on a mismatch, because the loop below indexes both lists with one counter.
    ASSERT_EQ(back.events.size(), script.events.size());
    for (size_t i = 0; i < script.events.size(); ++i) {
        const InputEvent &a = script.events[i], &b = back.events[i];
        EXPECT_EQ(b.time, a.time) << i;
        EXPECT_EQ(b.kind, a.kind) << i;
        EXPECT_EQ(b.point.x, a.point.x) << i;
        EXPECT_EQ(b.point.y, a.point.y) << i;
        EXPECT_EQ(b.finger, a.finger) << i;
    }
    // Writing the parsed script again must give identical text, so a second round trip cannot
    // drift.
    EXPECT_EQ(InputScript::serialize(back), text);
}

// The words stand in the order of the Kind enumerators from KeyBack on: "up-left" has index 6 and
// must read as KeyBack + 6. A key kind added among them needs its word at the same place here.
TEST(ReplayFile, EveryKeyWordReads) {
    const char* words[] = {"back",     "menu",      "up",         "down",   "left", "right", "up-left",
                           "up-right", "down-left", "down-right", "select", "hint", "pause", "escape"};
    std::string text;
    for (const char* w : words) {
        text += std::string("1.0 key ") + w + "\n";
    }
    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::parse(text, script, error)) << error;
    ASSERT_EQ(script.events.size(), std::size(words));
    for (size_t i = 0; i < std::size(words); ++i) {
        EXPECT_TRUE(script.events[i].isKey());
        EXPECT_EQ(static_cast<int>(script.events[i].kind),
                  static_cast<int>(Kind::KeyBack) + static_cast<int>(i));
    }
}

TEST(ReplayFile, BadHeadersAreRefusedWithTheirLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"version 0.1\nversion 0.2\n", "line 2: the version is named twice"},
        {"version\n", "line 1: version, clock and step take one value"},
        {"clock 12 13\n", "line 1: version, clock and step take one value"},
        {"clock -1\n", "line 1: the clock must be named once"},
        {"clock 4294967296\n", "line 1: the clock must be named once"},
        {"clock 1.5\n", "line 1: the clock must be named once"},
        {"clock 5\nclock 5\n", "line 2: the clock must be named once"},
        {"step 0\n", "line 1: the step must be named once"},
        {"step 2\n", "line 1: the step must be named once"},
        {"step nan\n", "line 1: the step must be named once"},
        {"0.5 down 1 1\nversion 0.1\n", "line 2: version, clock and step come before the first event"},
        {"0.5 key jump\n", "line 1: expected a key"},
        {"0.5 hover 1\n", "line 1: expected x and y after hover"},
        {"0.5 hover 1 2 3\n", "line 1: expected x and y after hover"},
    };
    for (const Case& c : cases) {
        InputScript script;
        std::string error;
        EXPECT_FALSE(InputScript::parse(c.text, script, error)) << c.text;
        // rfind from position 0 matches only at the start, so the parser may add detail after the
        // expected text.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave: " << error;
    }
}

}  // namespace
