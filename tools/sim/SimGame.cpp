// Plays whole games: the menus' and the game screen's side of a stage (start, next level, retry,
// game over) around the frame loop of SimScreen, with a bot as the player.

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "SimBots.h"
#include "SimCheck.h"
#include "SimScreen.h"
#include "SimWorkers.h"
#include "rules/BoardSize.h"
#include "rules/KMsgSystem_Manager.h"
#include "rules/KPuzzleBody_SinglePlay.h"
#include "rules/LevelBands.h"
#include "state/KGlobalData.h"

namespace {

// One frame is a sixtieth of a second of game time, so the stall limit of 20000 frames is about
// 333 seconds.
constexpr float kFrameSeconds = 1.0f / 60.0f;
// Frames without a move or a level end after which the body is taken to be stuck.
constexpr int kStallFrames = 20000;

// The seeds a stage asks for (the screen uses the clock) come from the game's own sequence.
class SeedSequence {
public:
    explicit SeedSequence(uint32_t gameSeed) : random_(gameSeed) {}
    // Takes the upper 32 bits of a draw. The sequence depends on the game's seed alone, so a
    // replayed game asks for the same stage seeds in the same order.
    uint32_t Next() { return static_cast<uint32_t>(random_.Next() >> 32); }

private:
    SimRandom random_;
};

// One game from its first stage to its end. Play repeats Step until stopped_ is set; Step hands a
// finished attempt to EndAttempt, which either prepares the next board or stops the game. The
// body, g_Data and the message queue are global, so only one Game may be playing in a process at a
// time.
class Game {
public:
    // pBody must already exist, because body_ binds to it here and screen_ is built on body_. The
    // player's random seed carries the game seed in its upper 32 bits, and its last argument is 0,
    // 1 or 2: seed 7 gives 1.
    Game(const SimOptions& options, int64_t index, uint32_t seed, SimChecker* checker, SimReport& report)
        : options_(options),
          index_(index),
          seed_(seed),
          seeds_(seed),
          player_(options, (uint64_t{seed} << 32) ^ 0x5157u, static_cast<int>(seed % 3u)),
          body_(*pBody),
          screen_(body_),
          checker_(checker),
          report_(report),
          totals_(report.totals) {}

    void Play();

private:
    void EnterStage(int level);
    void Prepare();
    // The level counters and the attempt of a board the body has just prepared.
    void AfterPrepare();
    void BeginAttempt();
    void EndAttempt(SimScreen::LevelEnd end);
    bool Step();
    bool Violation(const std::string& why);

    const SimOptions& options_;
    int64_t index_;
    uint32_t seed_;
    SeedSequence seeds_;
    SimPlayer player_;
    KPuzzleBody_SinglePlay& body_;
    SimScreen screen_;
    SimChecker* checker_;
    SimReport& report_;
    SimTotals& totals_;
    int64_t gameMoves_ = 0;
    // Indexed by the level itself, hence the extra entry. It lives as long as the game, so a
    // retried level counts as reached once.
    bool reached_[kSimMaxLevel + 1] = {};
    bool stopped_ = false;
};

// Records the failure, ends the game and returns false, so that Step can return the result
// directly.
bool Game::Violation(const std::string& why) {
    ++totals_.invariantViolations;
    report_.violated = 1;
    // Game g of a run plays from seed S + g, so one game started from the sum replays it: game 7
    // of --seed 100 becomes --seed 107 --games 1. ModeName and BotName give the words that the
    // option parser accepts.
    std::string rerun = std::string("stonewright-sim --seed ") + std::to_string(seed_) +
                        " --games 1 --mode " + ModeName(options_.mode) + " --bot " + BotName(options_.bot) +
                        (options_.level != 0 ? " --level " + std::to_string(options_.level) : "") +
                        (options_.items ? " --items" : "") + " --check";
    // snprintf cuts a text that is too long for the fixed message buffer, and the rerun command
    // comes last, so it would be cut first.
    std::snprintf(report_.message, sizeof report_.message,
                  "game %lld (seed %u), level %d, move %lld: %s; rerun: %s", static_cast<long long>(index_),
                  seed_, body_.level, static_cast<long long>(gameMoves_), why.c_str(), rerun.c_str());
    stopped_ = true;
    return false;
}

void Game::Prepare() {
    const uint32_t s = seeds_.Next();
    body_.M__PrepareForGame(s, s);
    AfterPrepare();
}

void Game::AfterPrepare() {
    screen_.ResetLevel();
    BeginAttempt();
}

void Game::BeginAttempt() {
    const int level = body_.level;
    // The statistics are indexed by level, so a level outside 1..kSimMaxLevel is left out of them.
    if (level >= 1 && level <= kSimMaxLevel) {
        LevelStats& stats = totals_.levels[level];
        // A level failed twice and then cleared adds 3 to attempts but only 1 to reached.
        ++stats.attempts;
        if (!reached_[level]) {
            reached_[level] = true;
            ++stats.reached;
        }
    }
}

// A new stage from the menus: the chosen level and item loadout.
void Game::EnterStage(int level) {
    // Messages still queued from the previous stage must not reach the counters of the new one.
    g_MsgManager.Reset();
    player_.ChooseItems(g_Data.slotItem);
    g_Data.instantItem = -1;
    body_.M__EnterNewStage(level, seeds_.Next());
    AfterPrepare();
    // Copied after the stage is entered, so that the value is the one the body holds for the new
    // stage.
    g_Data.chancesLeft = body_.chances;
}

// Books the finished attempt, then moves the game on. The order matters: the calls in the switch
// start another level or attempt, so the body's and the screen's figures have to be read before
// them.
void Game::EndAttempt(SimScreen::LevelEnd end) {
    const int level = body_.level;
    totals_.moves += body_.moves;
    if (level >= 1 && level <= kSimMaxLevel) {
        LevelStats& stats = totals_.levels[level];
        stats.moves += body_.moves;
        // Mana is summed as whole hundredths, 12.34 as 1234, because integer sums come out the
        // same in whatever order attempts are added.
        stats.manaCenti += std::llround(static_cast<double>(body_.mana) * 100.0);
        stats.spirits += body_.spiritsGathered;
        stats.iceSteps += screen_.Level().iceTurns;
        stats.cleared += end == SimScreen::LevelEnd::Cleared ? 1 : 0;
        stats.retries += end == SimScreen::LevelEnd::Failed ? 1 : 0;
        stats.gameOvers += end == SimScreen::LevelEnd::GameOver ? 1 : 0;
        totals_.spreads[level].Add(body_.moves, end == SimScreen::LevelEnd::Cleared, body_.life,
                                   screen_.Level().iceTurns > 0,
                                   static_cast<int32_t>(body_.GetMoveNumForIceStorm()));
    }
    switch (end) {
        case SimScreen::LevelEnd::Cleared:
            ++totals_.levelsCleared;
            // Tested before the opened stage, so that clearing the last level ends the game
            // instead of entering a level beyond it.
            if (level >= LastLevel(options_)) {
                ++totals_.finished;
                stopped_ = true;
            } else if (body_.M__TakeStageOpened()) {
                // The result panel of an opened stage leads back to the stage map, where the player
                // starts the next stage.
                EnterStage(level + 1);
            } else {
                // The result panel's button: the level-complete sequence, then the page turn.
                body_.M__BeginNextLevel();
                // Runs frames until the body drops BODY_NEXT_LEVEL, at most kStallFrames of them.
                // These frames bypass Step, so the checker does not look at them.
                for (int f = 0; f < kStallFrames && (body_.stateFlags & BODY_NEXT_LEVEL); ++f) {
                    screen_.Frame(kFrameSeconds);
                }
                g_Data.SetCurrentLevel(body_.level);
                body_.M__StartPageTurn();
                Prepare();
                body_.M__StageGo();
            }
            break;
        case SimScreen::LevelEnd::Failed:
            ++totals_.retries;
            // A retry goes through AfterPrepare like a new board: the screen's level counters
            // restart and another attempt is counted.
            body_.M__RetryLevel(seeds_.Next());
            AfterPrepare();
            break;
        case SimScreen::LevelEnd::GameOver:
            ++totals_.gameOvers;
            stopped_ = true;
            break;
        case SimScreen::LevelEnd::None:
            break;
    }
}

// One frame, the player's action when the body waits, and the checks.
bool Game::Step() {
    screen_.Frame(kFrameSeconds);
    std::string why;
    if (checker_ != nullptr) {
        if (!checker_->AfterStep(body_, screen_, why)) {
            return Violation(why);
        }
        // The round trip runs only at a turn end and only after the cheaper checks of the live
        // state have passed.
        if (screen_.TurnEnded() && !checker_->AtTurnEnd(body_, why)) {
            return Violation(why);
        }
    }
    const SimScreen::LevelEnd end = screen_.TakeLevelEnd();
    if (end != SimScreen::LevelEnd::None) {
        // EndAttempt may have set up a new board, so the player does not act until the next step
        // has run a frame on it.
        EndAttempt(end);
        return true;
    }
    if (screen_.WaitingForInput()) {
        // Reported as a violation even without --check, since the game could not go on.
        if (!player_.Act(body_, screen_)) {
            return Violation("the body waits for input but no swap is possible");
        }
        gameMoves_ += 1;
        // Checks again right after the action, so that a fault it causes is reported before
        // another frame changes the state.
        if (checker_ != nullptr && !checker_->AfterStep(body_, screen_, why)) {
            return Violation(why);
        }
    }
    return true;
}

void Game::Play() {
    g_Data.difficulty = Difficulty(options_);
    // Every game starts with an empty purse; over many games the earnings would outgrow the counter.
    g_Data.gold = 0;
    EnterStage(StartLevel(options_));
    int idle = 0;
    // Neither -1 can match a real count or level, so the first step always counts as progress.
    int64_t lastMoves = -1;
    int lastLevel = -1;
    while (!stopped_) {
        if (!Step()) {
            return;
        }
        // Progress is a successful action of the player or a change of level; anything else lets
        // idle grow until the stall limit ends the game.
        if (gameMoves_ != lastMoves || body_.level != lastLevel) {
            lastMoves = gameMoves_;
            lastLevel = body_.level;
            idle = 0;
        } else if (++idle > kStallFrames) {
            Violation("the body made no progress for " + std::to_string(kStallFrames) + " frames (state " +
                      std::to_string(static_cast<int>(body_.actState)) + ")");
            return;
        }
    }
    totals_.itemsUsed += player_.ItemsUsed();
}

}  // namespace

void PlayGames(const SimOptions& options, int64_t first, int64_t count, SimReport& report,
               SimProgress::Counters* progress) {
    // The body is created on first use and stays for later calls, so games played one after
    // another in a process share it.
    if (pBody == nullptr) {
        pBody = new KPuzzleBody_SinglePlay();
        pBody->M__Init(kBoardColumns, kBoardRows);
    }
    std::unique_ptr<SimChecker> checker = options.check ? std::make_unique<SimChecker>() : nullptr;
    // The first violation ends the loop, so the report keeps the message of that game.
    for (int64_t g = first; g < first + count && report.violated == 0; ++g) {
        // The sum is cut to 32 bits, so seeds wrap: seed 4294967295 with g = 1 plays from seed 0.
        const uint32_t seed = static_cast<uint32_t>(options.seed + static_cast<uint64_t>(g));
        Game game(options, g, seed, checker.get(), report);
        const int64_t movesBefore = report.totals.moves;
        game.Play();
        ++report.totals.games;
        if (progress != nullptr) {
            progress->games.fetch_add(1, std::memory_order_relaxed);
            // totals.moves grows when an attempt ends, so the bar's move count advances once per
            // game by the moves of its ended attempts.
            progress->moves.fetch_add(report.totals.moves - movesBefore, std::memory_order_relaxed);
        }
    }
}
