// The balancing report as the simulator writes it: its numbers against the JSON statistics of the same
// runs, its pictures against the numbers, and its data file against damage.

#include <cairo.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "MarkupEscape.h"
#include "SimBalanceData.h"
#include "SimBalancePage.h"
#include "SimBase64.h"
#include "SimChart.h"

namespace {

namespace fs = std::filesystem;

// Reads in binary so that pictures and data files come back byte for byte. A file that can't be
// opened gives an empty string, not an error, so a missing file shows up as a failed comparison or
// search in the caller.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the simulator with args; its standard output is returned, its exit status checked.
std::string Sim(const std::string& args, const fs::path& out) {
    // The command goes through the shell and args are not quoted, so paths in it must hold no
    // spaces or shell characters. Standard error is sent to the same file, so the returned text
    // holds both streams. Each call overwrites out, which lets tests reuse one log name.
    const std::string command = std::string(SW_SIM_BINARY) + " " + args + " >" + out.string() + " 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command << "\n" << ReadAll(out);
    return ReadAll(out);
}

// Gives each test a fresh directory for the reports, logs and JSON it makes, so runs of the
// simulator in different tests never see each other's files.
class BalanceReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the XXXXXX in place, so it needs a writable buffer, and dir_ takes the
        // name after that has happened.
        std::string tmpl = (fs::temp_directory_path() / "balance-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Parses the data file of a finished report. The check is an EXPECT because a gtest ASSERT
    // can't be used in a function that returns a value, so after a failure the test goes on with
    // whatever the parser left in the report.
    BalanceReport ReadReport(const fs::path& reportDir) {
        BalanceReport report;
        std::string error;
        EXPECT_TRUE(ParseBalanceData(ReadAll(reportDir / kBalanceDataFile), report, error)) << error;
        return report;
    }

    fs::path dir_;
};

// The JSON line of a level, made from the data file's numbers with the JSON's own formats.
std::string JsonLevel(const BalanceLevel& l) {
    const LevelStats& s = l.stats;
    // A level with nothing to divide by gives 0 instead of a division by zero. The clear rate is
    // taken over games that reached the level, the means over attempts: 3 cleared of 8 reached
    // prints 0.3750. Mana is summed in hundredths, so its mean is divided by 100 once more: 1250
    // over 5 attempts is 250, printed as 2.50.
    const auto ratio = [](int64_t a, int64_t b) { return b > 0 ? static_cast<double>(a) / b : 0.0; };
    char line[512];
    std::snprintf(line, sizeof line,
                  "{\"level\": %d, \"games\": %" PRId64 ", \"attempts\": %" PRId64 ", \"cleared\": %" PRId64
                  ", \"clear_rate\": %.4f, \"mean_moves\": %.2f, \"mean_mana\": %.2f, \"spirits\": %" PRId64
                  ", \"ice_steps\": %" PRId64 ", \"retries\": %" PRId64 ", \"game_overs\": %" PRId64 "}",
                  l.level, s.reached, s.attempts, s.cleared, ratio(s.cleared, s.reached),
                  ratio(s.moves, s.attempts), ratio(s.manaCenti, s.attempts) / 100.0, s.spirits, s.iceSteps,
                  s.retries, s.gameOvers);
    return line;
}

// Cuts each level object out of the JSON by text, from its opening brace to the last closing brace
// on the line, which drops indentation and a trailing comma. This relies on the simulator writing
// each level on a line of its own.
std::vector<std::string> JsonLevels(const std::string& json) {
    std::vector<std::string> levels;
    std::istringstream in(json);
    for (std::string line; std::getline(in, line);) {
        const size_t start = line.find("{\"level\"");
        if (start != std::string::npos) {
            levels.push_back(line.substr(start, line.rfind('}') + 1 - start));
        }
    }
    return levels;
}

TEST_F(BalanceReportTest, NumbersAreTheJsonStatisticsOfTheSameRuns) {
    Sim("--report " + (dir_ / "r").string() + " --mode easy --games 24 --seed 9 --items --jobs 3",
        dir_ / "log");
    const BalanceReport report = ReadReport(dir_ / "r");
    // The recorded options come in a fixed order, not the order typed, and leave out --report and
    // --jobs, which must not affect the numbers.
    EXPECT_EQ(report.options, "--games 24 --seed 9 --mode easy --items");
    ASSERT_EQ(report.runs.size(), 4u);  // greedy, greedy with items, random, hint
    for (const BalanceRun& run : report.runs) {
        SCOPED_TRACE(std::string(BotName(run.bot)) + (run.items ? " with items" : ""));
        // Plays the same bot again by itself with the same mode, games and seed, this time for
        // JSON. Equal lines therefore also show that a bot's games don't depend on the other bots
        // or on the three jobs of the report.
        const std::string json = Sim(std::string("--mode easy --games 24 --seed 9 --json --bot ") +
                                         BotName(run.bot) + (run.items ? " --items" : ""),
                                     dir_ / "json");
        const std::vector<std::string> expected = JsonLevels(json);
        ASSERT_EQ(run.levels.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(JsonLevel(run.levels[i]), expected[i]);
            EXPECT_LE(run.levels[i].medianMoves, run.levels[i].p90Moves);
            EXPECT_GT(run.levels[i].moveLimit, 0);
        }
        // The trailing comma ends the number, so a count of 2 can't match the start of 24.
        EXPECT_NE(json.find("\"games\": " + std::to_string(run.games) + ","), std::string::npos);
        EXPECT_NE(json.find("\"items_used\": " + std::to_string(run.itemsUsed) + ","), std::string::npos);
        // Holds both ways: the run with items must have used at least one, and the runs without
        // must have used none.
        EXPECT_EQ(run.items, run.itemsUsed > 0);
    }
}

// Returns the colour as 0xRRGGBB, the form of a series' rgb, by masking off the top byte of a
// 32-bit pixel. Coordinates are truncated to whole pixels and must lie inside the image, as no
// bounds are checked. The stride counts bytes, so the row is found on the byte pointer before the
// cast.
uint32_t PixelAt(cairo_surface_t* image, double x, double y) {
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<int>(y) * stride);
    return row[static_cast<int>(x)] & 0xffffff;
}

TEST_F(BalanceReportTest, PicturesAreValidPngsWithTheCurvesWhereTheNumbersPutThem) {
    const fs::path r = dir_ / "r";
    Sim("--report " + r.string() + " --mode normal --bot greedy --games 40 --seed 3", dir_ / "log");
    const BalanceReport report = ReadReport(r);
    const std::string html = ReadAll(r / "index.html");
    // The charts are built again from the parsed data file, so file names, colours and positions
    // expected below come from the stored numbers, not from the pictures.
    const std::vector<PageChart> charts = ModeCharts({{&report, "", ""}}, SimMode::Normal);
    ASSERT_GE(charts.size(), 4u);
    for (const PageChart& pc : charts) {
        SCOPED_TRACE(pc.file);
        cairo_surface_t* image = cairo_image_surface_create_from_png((r / pc.file).c_str());
        // Cairo reports a missing or broken PNG through the status of the returned surface, not
        // through a null pointer.
        ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
        EXPECT_EQ(cairo_image_surface_get_width(image), Chart::kWidth);
        EXPECT_EQ(cairo_image_surface_get_height(image), Chart::kHeight);
        cairo_surface_destroy(image);
        // The page carries the same picture.
        EXPECT_NE(html.find("base64," + Base64(ReadAll(r / pc.file)) + "\""), std::string::npos);
    }
    // The clear rate of a single bot: a dot of its colour at every level's rate, none half the plot away.
    const Chart& clear = charts[0].chart;
    ASSERT_EQ(charts[0].file, "normal-clear-rate.png");
    ASSERT_EQ(clear.series.size(), 1u);
    cairo_surface_t* image = cairo_image_surface_create_from_png((r / charts[0].file).c_str());
    // Cairo asks for a flush before the pixel data of a surface is read directly.
    cairo_surface_flush(image);
    const BalanceRun& run = report.runs.at(0);
    ASSERT_GT(run.levels.size(), 5u);
    for (const BalanceLevel& l : run.levels) {
        SCOPED_TRACE(l.level);
        const auto [x, y] = ChartPosition(clear, l.level, ClearRate(l));
        EXPECT_EQ(PixelAt(image, x, y), clear.series[0].rgb);
        // Moves by half the range towards the side with room, so the point stays within 0 to 1: a
        // rate of 0.8 is checked at 0.3, a rate of 0.3 at 0.8, and 0.5 itself at 1.0.
        const double away = ClearRate(l) > 0.5 ? ClearRate(l) - 0.5 : ClearRate(l) + 0.5;
        const auto [ax, ay] = ChartPosition(clear, l.level, away);
        EXPECT_NE(PixelAt(image, ax, ay), clear.series[0].rgb);
    }
    cairo_surface_destroy(image);
}

TEST_F(BalanceReportTest, TheSameOptionsGiveByteIdenticalFiles) {
    const fs::path a = dir_ / "a";
    const fs::path b = dir_ / "b";
    Sim("--report " + a.string() + " --games 12 --seed 4 --items --jobs 1", dir_ / "log");
    // Four jobs against one, and --quiet against normal output: neither the order in which threads
    // finish nor the progress output may leave a trace in the files.
    Sim("--report " + b.string() + " --games 12 --seed 4 --items --jobs 4 --quiet", dir_ / "log");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(a)) {
        names.push_back(entry.path().filename().string());
    }
    // Keeps the comparison below from passing on an empty or nearly empty directory.
    EXPECT_GT(names.size(), 20u);
    for (const std::string& name : names) {
        EXPECT_EQ(ReadAll(a / name), ReadAll(b / name)) << name;
    }
    // The loop walks the names in a, so a file found just in b would go unnoticed there; equal
    // counts rule that out.
    EXPECT_EQ(std::distance(fs::directory_iterator(b), fs::directory_iterator()),
              static_cast<std::ptrdiff_t>(names.size()));
}

TEST_F(BalanceReportTest, ComparisonDrawsBothReportsAndRefusesDamagedData) {
    const fs::path a = dir_ / "a";
    const fs::path b = dir_ / "b";
    Sim("--report " + a.string() + " --mode normal --games 10 --seed 1", dir_ / "log");
    Sim("--report " + b.string() + " --mode normal --games 10 --seed 2", dir_ / "log");
    const fs::path c = dir_ / "c";
    Sim("--compare " + a.string() + " " + b.string() + " --report " + c.string(), dir_ / "log");
    const std::string html = ReadAll(c / "index.html");
    EXPECT_NE(html.find("--seed 1"), std::string::npos);
    EXPECT_NE(html.find("--seed 2"), std::string::npos);
    EXPECT_NE(html.find("Largest changes in clear rate from A to B, hint-first"), std::string::npos);
    const BalanceReport ra = ReadReport(a);
    const BalanceReport rb = ReadReport(b);
    const std::vector<PageChart> charts = ModeCharts({{&ra, "A", ""}, {&rb, "B", ""}}, SimMode::Normal);
    ASSERT_FALSE(charts.empty());
    EXPECT_EQ(charts[0].chart.series.size(), 6u);  // three bots from each
    EXPECT_TRUE(fs::exists(c / charts[0].file));
    EXPECT_FALSE(fs::exists(c / kBalanceDataFile));

    // A damaged data file: exit 1 with a line naming it, and no page.
    std::ofstream(b / kBalanceDataFile, std::ios::trunc)
        << "stonewright-sim balance data 1\noptions x\nrun normal";
    const fs::path d = dir_ / "d";
    // Sim() expects exit status 0, so the failing command is run directly, with its error output
    // in a separate file.
    const std::string command = std::string(SW_SIM_BINARY) + " --compare " + a.string() + " " + b.string() +
                                " --report " + d.string() + " 2>" + (dir_ / "err").string();
    // On POSIX, system() returns a wait status with the exit code in the second byte, so exit 1
    // arrives as 256. A death by signal would give a different value.
    EXPECT_EQ(std::system(command.c_str()), 1 << 8);
    EXPECT_NE(ReadAll(dir_ / "err").find(kBalanceDataFile), std::string::npos);
    EXPECT_FALSE(fs::exists(d / "index.html"));
}

TEST(BalanceData, RoundTripsAndRefusesEveryCutAndForeignFile) {
    BalanceReport report;
    report.options = "--games 5 --seed 1";
    BalanceRun run;
    run.games = 5;
    run.itemsUsed = 3;
    run.items = true;
    // Levels may have gaps but must rise, as the case with level 1 twice further down shows.
    for (int level : {1, 2, 4}) {
        BalanceLevel l;
        l.level = level;
        // Filled in declaration order, the same order as in a level line of the data file. The
        // values must respect the parser's own checks, such as cleared (4) not above reached (5).
        l.stats = {5, 7, 4, 60, 1250, 9, 2, 2, 1};
        l.iceAttempts = 1;
        l.lifeLeftOnClear = 12;
        l.moveLimit = 50;
        l.medianMoves = 8;
        l.p90Moves = 11;
        run.levels.push_back(l);
    }
    report.runs = {run, run};
    report.runs[1].bot = SimBot::Hint;
    report.runs[1].items = false;
    const std::string text = FormatBalanceData(report);
    BalanceReport back;
    std::string error;
    ASSERT_TRUE(ParseBalanceData(text, back, error)) << error;
    // Comparing the text written again covers every field the format stores without needing an
    // equality operator on the structs.
    EXPECT_EQ(FormatBalanceData(back), text);

    // Tries every proper prefix, from empty text to the file lacking just its final newline. None
    // may pass as a shorter but valid report.
    for (size_t n = 0; n < text.size(); ++n) {
        EXPECT_FALSE(ParseBalanceData(text.substr(0, n), back, error)) << n;
    }
    const std::string level = "level 1 5 7 4 60 1250 9 2 2 1 1 12 50 8 11\n";
    // The last number of the run line announces how many level lines follow, here one. Head, level
    // and an end line form a valid file, which the last check of this test confirms, so the cases
    // built on them are refused for the one thing they change.
    const std::string head = "stonewright-sim balance data 1\noptions x\nrun normal greedy 0 5 0 1\n";
    const std::vector<std::pair<const char*, std::string>> foreign = {
        {"another version", "stonewright-sim balance data 2\noptions x\nend\n"},
        {"cleared above reached", head + "level 1 5 7 6 60 1250 9 2 2 1 1 12 50 8 11\nend\n"},
        {"median above the 90th percentile", head + "level 1 5 7 4 60 1250 9 2 2 1 1 12 50 12 11\nend\n"},
        {"a level beyond the last", head + "level 100 5 7 4 60 1250 9 2 2 1 1 12 50 8 11\nend\n"},
        {"a number too long", head + "level 1 5 7 4 99999999999999999999 1250 9 2 2 1 1 12 50 8 11\nend\n"},
        {"a sign", head + "level 1 5 7 4 -60 1250 9 2 2 1 1 12 50 8 11\nend\n"},
        {"a leading zero", head + "level 1 5 7 4 060 1250 9 2 2 1 1 12 50 8 11\nend\n"},
        {"two spaces", head + "level 1 5 7 4 60  1250 9 2 2 1 1 12 50 8 11\nend\n"},
        {"a word missing", head + "level 1 5 7 4 60 1250 9 2 2 1 1 12 50 8\nend\n"},
        {"more levels than announced", head + level + level + "end\n"},
        {"levels out of order",
         "stonewright-sim balance data 1\noptions x\nrun normal greedy 0 5 0 2\n" + level + level + "end\n"},
        {"an unknown bot", "stonewright-sim balance data 1\noptions x\nrun normal clever 0 5 0 0\nend\n"},
        {"a control character", "stonewright-sim balance data 1\noptions a\x1b[2Jb\nend\n"},
        {"text after the end", head + level + "end\nmore\n"},
        {"no newline at the end", head + level + "end"},
    };
    for (const auto& [why, bad] : foreign) {
        EXPECT_FALSE(ParseBalanceData(bad, back, error)) << why;
    }
    ASSERT_TRUE(ParseBalanceData(head + level + "end\n", back, error)) << error;
}

// Nearest rank takes the value at position ceil(p * n / 100) of the sorted moves, with no
// interpolation. For 3, 3, 3, 40 the median is position 2, so 3, and the 90th percentile is
// ceil(3.6) = 4, so 40. No attempts give 0.
TEST(BalanceData, PercentilesAreNearestRank) {
    struct Case {
        std::vector<int> moves;
        int median;
        int p90;
    };
    const std::vector<Case> cases = {
        {{}, 0, 0},
        {{7}, 7, 7},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 5, 9},
        {{3, 3, 3, 40}, 3, 40},
        {{5, 5000, 6000}, kSpreadMoves - 1, kSpreadMoves - 1},  // longer attempts share the last bin
    };
    for (const Case& c : cases) {
        LevelSpread spread;
        for (int m : c.moves) {
            spread.Add(m, false, 0, false, 50);
        }
        EXPECT_EQ(spread.Percentile(50), c.median) << c.moves.size();
        EXPECT_EQ(spread.Percentile(90), c.p90) << c.moves.size();
    }
}

// The vectors run through lengths 0 to 6, so each padding case occurs. The last has bytes above
// 0x7f, which would go wrong if treated as negative chars: ff fe splits into 63, 63, 56, written
// "//4" plus one pad. In the markup, the ampersands of the new entities must not be escaped a
// second time.
TEST(BalancePage, EscapesTextAndEncodesBase64) {
    EXPECT_EQ(MarkupEscape("<a href=\"x\">&'</a>"), "&lt;a href=&quot;x&quot;&gt;&amp;&#39;&lt;/a&gt;");
    const std::vector<std::pair<std::string, std::string>> vectors = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xff\xfe", "//4="},
    };
    for (const auto& [bytes, text] : vectors) {
        EXPECT_EQ(Base64(bytes), text) << bytes;
    }
}

}  // namespace
