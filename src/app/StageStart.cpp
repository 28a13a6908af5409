/*
 * Turns the command line's start options into a StageStart, then carries that start out.
 * stageStartFromOptions settles daily, lesson, saved game and plain stage in that order, so a
 * conflict is reported by the first kind asked for. applyStageStart then sets the clock and trace
 * and calls MainScene::startGame once. It reads and writes g_Data, so the saved state has to be
 * loaded before it runs.
 */
#include "StageStart.h"

#include <ctime>

#include "engine/host/HostOptions.h"
#include "frontend/MainScene.h"
#include "rules/LevelBands.h"
#include "screen/DailyRun.h"
#include "screen/GameClock.h"
#include "screen/MessageTrace.h"
#include "state/DailyRule.h"
#include "state/KGlobalData.h"
#include "tutorial/LessonScript.h"

namespace {

constexpr int kLastLevel = 99;

}  // namespace

// Resets out first, but a false return can leave it partly filled, so callers must not use it
// then. A negative clock means none was given; 0 is a real value.
bool stageStartFromOptions(const engine::HostOptions& options, StageStart& out, std::string& error) {
    out = {};
    if (options.clock >= 0) {
        out.clock = static_cast<uint32_t>(options.clock);
    }
    out.traceFile = options.traceFile;
    if (!options.date.empty() && !options.daily) {
        error = "--date picks the day of --daily";
        return false;
    }
    if (options.daily) {
        if (options.startLevel > 0 || !options.mode.empty() || options.continueGame || options.lesson >= 0) {
            error =
                "--daily starts the daily stage: it takes no --start-level, --mode, --continue or --lesson";
            return false;
        }
        DailyDate date;
        if (!options.date.empty() && !parseDailyDate(options.date, date)) {
            error = "--date needs a date YYYY-MM-DD from 1970-01-01 to 9999-12-31";
            return false;
        }
        out.mode = LaunchMode::Daily;
        // date holds a parsed day only when --date was given, hence the second test of
        // options.date.
        out.dailyDay = !options.date.empty()
                           ? dailyDayNumber(date)
                           : dailyDayOfClock(out.clock.value_or(static_cast<uint32_t>(std::time(nullptr))));
        out.level = dailyLevel(out.dailyDay);
        return true;
    }
    // Lessons count from 0, so only a negative number means that none was asked for.
    if (options.lesson >= 0) {
        if (options.startLevel > 0 || !options.mode.empty() || options.continueGame) {
            error = "--lesson starts a tutorial lesson: it takes no --start-level, --mode or --continue";
            return false;
        }
        if (options.lesson >= lesson::kLessonCount) {
            error = "--lesson needs a lesson number from 0 to 5";
            return false;
        }
        out.mode = LaunchMode::Lesson;
        out.level = options.lesson;
        return true;
    }
    if (options.continueGame) {
        if (options.startLevel > 0 || !options.mode.empty()) {
            error = "--continue resumes the saved game: it takes neither --start-level nor --mode";
            return false;
        }
        out.mode = LaunchMode::SavedGame;
        return true;
    }
    // Without --start-level the count begins at 1, so --mode hard alone gives level 51.
    const int level = options.startLevel > 0 ? options.startLevel : 1;
    if (options.mode.empty() || options.mode == "normal") {
        out.level = level;
    } else if (options.mode == "easy") {
        out.difficulty = DIFFICULTY_EASY;
        out.level = level;
        if (level > kNormalLastLevel) {
            error = "--mode easy has the levels 1 to 50";
            return false;
        }
    } else if (options.mode == "hard") {
        // Hard play goes on from the last normal level; a small number counts the hard levels.
        out.level = level <= kNormalLastLevel ? kNormalLastLevel + level : level;
    } else {
        error = "--mode needs easy, normal or hard";
        return false;
    }
    // Checked after the hard shift: hard 49 becomes 99 and passes, hard 50 becomes 100 and fails,
    // and hard 51 is taken as level 51 itself.
    if (out.level > kLastLevel) {
        error = "--start-level goes up to 99 (49 in hard mode)";
        return false;
    }
    return true;
}

void applyStageStart(const StageStart& start) {
    // Clock and trace come before every startGame below, so each kind of run begins with them in
    // place.
    setGameClock(start.clock);
    if (!start.traceFile.empty()) {
        startMessageTrace(start.traceFile);
    }
    if (start.mode == LaunchMode::Daily) {
        chooseDailyRun(start.dailyDay, false);
        MainScene::startGame(LaunchMode::Daily, start.level);
        return;
    }
    if (start.mode == LaunchMode::Lesson) {
        lesson::prepareSlots(start.level);
        MainScene::startGame(LaunchMode::Lesson, start.level);
        return;
    }
    if (start.mode == LaunchMode::SavedGame && g_Data.savedGameExists) {
        MainScene::startGame(LaunchMode::SavedGame, 0);
        return;
    }
    // With no saved game the stored difficulty stays, and start.level is not used.
    if (start.mode == LaunchMode::SavedGame) {
        MainScene::startGame(LaunchMode::NewStage, g_Data.CurrentLevel());
        return;
    }
    // Only the level field of the chosen difficulty is overwritten; the other keeps its value. The
    // casts lose nothing, as accepted levels end at 99.
    g_Data.difficulty = start.difficulty;
    if (start.difficulty == DIFFICULTY_EASY) {
        g_Data.easyLevel = static_cast<int16_t>(start.level);
    } else {
        g_Data.level = static_cast<int16_t>(start.level);
    }
    MainScene::startGame(LaunchMode::NewStage, start.level);
}
