// The command line's start of a stage: which run each combination of options asks for, and the
// combinations refused.
#include "StageStart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/host/HostOptions.h"
#include "state/KGlobalData.h"

namespace {

// Command lines go through the two steps that lead from words to a run: HostOptions::parse reads
// them, and only if it accepts them does stageStartFromOptions work out the mode, level,
// difficulty, daily day, clock and trace file. A refusal in either step comes back as false with
// its reason in error, so the tests need not know which step refused. One table holds accepted
// lines with their results, another the refused ones, and their rows meet at the limits: lesson 5
// passes, lesson 6 does not.
bool parse(std::vector<const char*> args, StageStart& start, std::string& error) {
    // The list follows the argv convention, with the program name in slot 0 and the options after
    // it. args is a by-value copy, so the caller's table row stays as it was.
    args.insert(args.begin(), "stonewright");
    engine::HostOptions options;
    if (!engine::HostOptions::parse(static_cast<int>(args.size()), args.data(), options, error)) {
        return false;
    }
    return stageStartFromOptions(options, start, error);
}

// Hard mode is expected as a shift of the level, not as a difficulty: 3 becomes 53, 61 stays 61,
// and with no level given the default 1 becomes 51.
TEST(StageStart, OptionsChooseTheRun) {
    const struct {
        std::vector<const char*> args;
        LaunchMode mode;
        int level, difficulty;
        // Rows that leave this out also check that a run of another kind reports day 0. Days count
        // from 1970-01-01, so clock 172799 / 86400 gives day 1.
        int32_t dailyDay = 0;
    } cases[] = {
        {{}, LaunchMode::NewStage, 1, DIFFICULTY_NORMAL},
        {{"--start-level", "7"}, LaunchMode::NewStage, 7, DIFFICULTY_NORMAL},
        {{"--start-level", "7", "--mode", "normal"}, LaunchMode::NewStage, 7, DIFFICULTY_NORMAL},
        {{"--start-level", "12", "--mode", "easy"}, LaunchMode::NewStage, 12, DIFFICULTY_EASY},
        {{"--start-level", "3", "--mode", "hard"}, LaunchMode::NewStage, 53, DIFFICULTY_NORMAL},
        {{"--start-level", "61", "--mode", "hard"}, LaunchMode::NewStage, 61, DIFFICULTY_NORMAL},
        {{"--mode", "hard"}, LaunchMode::NewStage, 51, DIFFICULTY_NORMAL},
        {{"--continue"}, LaunchMode::SavedGame, 1, DIFFICULTY_NORMAL},
        {{"--lesson", "0"}, LaunchMode::Lesson, 0, DIFFICULTY_NORMAL},
        {{"--lesson", "5"}, LaunchMode::Lesson, 5, DIFFICULTY_NORMAL},
        {{"--daily", "--date", "2027-01-03"}, LaunchMode::Daily, 47, DIFFICULTY_NORMAL, 20821},
        {{"--daily", "--date", "2026-12-28", "--clock", "0"}, LaunchMode::Daily, 2, DIFFICULTY_NORMAL, 20815},
        // Without --date the clock's UTC date: 1970-01-02 23:59:59, a Friday.
        {{"--daily", "--clock", "172799"}, LaunchMode::Daily, 33, DIFFICULTY_NORMAL, 1},
    };
    for (const auto& c : cases) {
        StageStart start;
        std::string error;
        ASSERT_TRUE(parse(c.args, start, error)) << error;
        EXPECT_EQ(start.mode, c.mode);
        EXPECT_EQ(start.level, c.level);
        EXPECT_EQ(start.difficulty, c.difficulty);
        EXPECT_EQ(start.dailyDay, c.dailyDay);
    }
}

TEST(StageStart, ClockAndTraceArePassedOn) {
    StageStart start;
    std::string error;
    // 4294967295 is the largest 32-bit value; one more is among the refused clocks below.
    ASSERT_TRUE(parse({"--clock", "4294967295", "--trace", "t.txt"}, start, error)) << error;
    ASSERT_TRUE(start.clock.has_value());
    EXPECT_EQ(*start.clock, 4294967295u);
    EXPECT_EQ(start.traceFile, "t.txt");
    // The same start is reused on purpose: the clock left by the first call has to be cleared by
    // the second.
    ASSERT_TRUE(parse({}, start, error));
    EXPECT_FALSE(start.clock.has_value());
}

TEST(StageStart, ImpossibleStartsAreRefusedWithAReason) {
    const std::vector<std::vector<const char*>> bad = {
        {"--start-level", "0"},
        {"--start-level", "x"},
        {"--start-level"},
        {"--mode", "insane"},
        {"--start-level", "51", "--mode", "easy"},
        {"--start-level", "100"},
        {"--continue", "--start-level", "3"},
        {"--lesson", "6"},
        {"--lesson", "-1"},
        {"--lesson", "2", "--start-level", "3"},
        {"--lesson", "2", "--continue"},
        {"--continue", "--mode", "easy"},
        {"--clock", "-1"},
        {"--clock", "4294967296"},
        {"--clock", "soon"},
        {"--trace"},
        {"--date", "2027-01-03"},
        {"--daily", "--date", "2027-02-30"},
        {"--daily", "--date"},
        {"--daily", "--start-level", "3"},
        {"--daily", "--continue"},
        {"--daily", "--lesson", "1"},
        {"--daily", "--mode", "easy"},
    };
    for (const auto& args : bad) {
        StageStart start;
        std::string error;
        EXPECT_FALSE(parse(args, start, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
