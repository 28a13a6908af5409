#pragma once

#include <cstdint>

class KPuzzleBody_SinglePlay;
struct tagLogicMsg;

// The game screen's side of the body's protocol, without drawing. Once per frame the body is stepped
// when the message queue is empty; then every message is popped and handled as the screen would, and
// the animations it would start are taken as over at the end of the frame: the body's waits are
// released and the stage-start effect starts play. The screen's own draws from the C
// library's generator (shuffled cell delays, crash fragments) are made too, since the body shares it.
class SimScreen {
public:
    // What happened since the last TakeLevelEnd; counters run from the last ResetLevel.
    enum class LevelEnd { None, Cleared, Failed, GameOver };

    struct LevelCounters {
        bool playing = false;  // MSG_START_GAME seen since the level was prepared
        int32_t lifeAtStart = 0;
        int64_t swapsStarted = 0;  // MSG_SWAP_START
        int64_t swapsDone = 0;     // MSG_SWAP_DONE
        int64_t spiritLife = 0;    // life gained by MSG_SPIRIT_GATHERED
        int64_t combos = 0;
        int64_t tuples = 0;
        int32_t longestCombo = 0;
        int64_t iceTurns = 0;  // MSG_TURN_END that froze stones
    };

    explicit SimScreen(KPuzzleBody_SinglePlay& body) : body_(body) {}

    // One frame of dt seconds.
    void Frame(float dt);

    // The body waits for the player: no message left, no animation running, a stone may be touched.
    bool WaitingForInput() const;

    // A turn end was handled in the last frame (the screen saves the game there).
    bool TurnEnded() const { return turnEnded_; }
    LevelEnd TakeLevelEnd() {
        const LevelEnd e = levelEnd_;
        levelEnd_ = LevelEnd::None;
        return e;
    }
    // The crash-point item's pick was carried out: the screen releases the swap wait after its delay.
    void ItemPickDone() { swapRelease_ = true; }

    // Called whenever the body prepares a new board: the level counters start again.
    void ResetLevel() { level_ = LevelCounters{}; }
    const LevelCounters& Level() const { return level_; }
    // The ring queue was full after a step: a further message would have been lost.
    bool QueueOverflowed() const { return overflowed_; }

private:
    void Handle(const tagLogicMsg& msg);
    void EndOfFrame();

    KPuzzleBody_SinglePlay& body_;
    LevelCounters level_;
    LevelEnd levelEnd_ = LevelEnd::None;
    bool swapRelease_ = false;
    bool crashRelease_ = false;
    int pendingFalls_ = 0;
    bool startPlay_ = false;
    bool turnEnded_ = false;
    bool paused_ = false;  // stopped at a spirit gathering; the rest of the burst follows next frame
    bool overflowed_ = false;
};
