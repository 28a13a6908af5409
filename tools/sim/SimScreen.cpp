/*
 * Steps the body one frame at a time and answers its messages with counters, flags and generator
 * draws. Frame passes what it pops to Handle, which mostly notes what is due; EndOfFrame then
 * gives the body its releases, after the messages that asked for them. Both sides meet in one
 * global queue, so the body is stepped only once the queue has been worked off.
 */
#include "SimScreen.h"

#include <cstdlib>

#include "rules/BoardSize.h"
#include "rules/KMsgSystem_Manager.h"
#include "rules/KPuzzleBody_SinglePlay.h"
#include "rules/tagLogicMsg.h"

namespace {

// The shuffle of the 35 cell delays of a board effect draws 34 numbers.
void ShuffledDelayDraws() {
    // A shuffle of 35 needs one draw for each n from 34 down to 1. The values are thrown away;
    // only their number matters, as it moves the shared generator on.
    for (int n = 34; n >= 1; --n) {
        static_cast<void>(lrand48());
    }
}

constexpr int kFragmentsPerStone = 5;

}  // namespace

void SimScreen::Frame(float dt) {
    turnEnded_ = false;
    // After a pause the queue still holds the rest of the burst, so the body stands still until
    // that has been handled.
    if (g_MsgManager.IsEmpty()) {
        body_.GD__ACT_Match(dt);
    }
    // Checked before the first pop, when the queue is at its fullest. Once set, the flag stays
    // set.
    if (g_MsgManager.Count() >= g_MsgManager.ringCapacity - 1) {
        overflowed_ = true;
    }
    paused_ = false;
    tagLogicMsg msg;
    while (!paused_ && g_MsgManager.PopLogicMsg(msg)) {
        if (msg.id == LogicMsgId::MSG_NONE) {
            break;
        }
        if (IsLogicMsgInRange(msg.id)) {
            Handle(msg);
        }
    }
    // Runs after a pause too, so releases asked for before it are not held back.
    EndOfFrame();
}

void SimScreen::Handle(const tagLogicMsg& msg) {
    switch (msg.id) {
        case LogicMsgId::MSG_SWAP_START:
            ++level_.swapsStarted;
            swapRelease_ = true;
            break;
        case LogicMsgId::MSG_SWAP_DONE:
            ++level_.swapsDone;
            break;
        case LogicMsgId::MSG_CRASH_START: {
            body_.ClearPickedPoints();
            int crashed = 0;
            for (int c = 0; c < body_.board.rowStride; ++c) {
                for (int r = 0; r < body_.board.rowCount; ++r) {
                    const KPuzzleCell& cell = body_.board.Cell(c, r);
                    // Only matched cells with a valid colour burst: 3 of them cost 3 * 5 = 15
                    // draws.
                    if (cell.Has(CELL_MATCHED) && cell.colour >= 0 && cell.colour < kColourCount) {
                        ++crashed;
                        for (int k = 0; k < kFragmentsPerStone; ++k) {
                            static_cast<void>(lrand48());
                        }
                    }
                }
            }
            // The crash wait ends with the last fragment; with no fragment it would never end.
            crashRelease_ = crashed > 0;
            break;
        }
        case LogicMsgId::MSG_DROP_START:
            pendingFalls_ = 0;
            break;
        case LogicMsgId::MSG_CELL_FALL:
            ++pendingFalls_;
            break;
        case LogicMsgId::MSG_DROP_END:
            for (int col = 0; col < kBoardColumns; ++col) {
                for (int row = 0; row < kBoardRows; ++row) {
                    body_.board.TakeFalling(col, row);
                }
            }
            break;
        case LogicMsgId::MSG_SPIRIT_GATHERED:
            level_.spiritLife += msg.param1;
            paused_ = true;
            break;
        case LogicMsgId::MSG_COMBO:
            ++level_.combos;
            if (static_cast<int32_t>(msg.param2) > level_.longestCombo) {
                level_.longestCombo = static_cast<int32_t>(msg.param2);
            }
            break;
        case LogicMsgId::MSG_TUPLE:
            ++level_.tuples;
            break;
        case LogicMsgId::MSG_STAGE_ON:
            ShuffledDelayDraws();
            startPlay_ = true;
            break;
        case LogicMsgId::MSG_START_GAME:
            level_.playing = true;
            level_.lifeAtStart = body_.life;
            break;
        case LogicMsgId::MSG_LEVEL_UP:
            ShuffledDelayDraws();
            // Kept until TakeLevelEnd; a later end message before that replaces it.
            levelEnd_ = LevelEnd::Cleared;
            break;
        case LogicMsgId::MSG_LEVEL_FAIL:
            levelEnd_ = LevelEnd::Failed;
            break;
        case LogicMsgId::MSG_GAME_OVER:
            levelEnd_ = LevelEnd::GameOver;
            break;
        case LogicMsgId::MSG_TURN_END:
            if (msg.param2 == 1) {
                ++level_.iceTurns;
            }
            turnEnded_ = true;
            break;
        case LogicMsgId::MSG_WIND_OF_CHANGE:
            // Released at once and not through swapRelease_, so messages still queued are handled
            // after the release.
            body_.ReleaseSwapWait();
            break;
        default:
            break;
    }
}

void SimScreen::EndOfFrame() {
    if (swapRelease_) {
        body_.ReleaseSwapWait();
        swapRelease_ = false;
    }
    if (crashRelease_) {
        body_.ReleaseCrashWait();
        crashRelease_ = false;
    }
    // One release serves the whole drop: 7 falls lead to a single call, just as 1 does.
    if (pendingFalls_ > 0) {
        body_.ReleaseFallWait();
        pendingFalls_ = 0;
    }
    if (startPlay_) {
        startPlay_ = false;
        body_.M__StartGame();
    }
}

// An empty queue is not enough: the body may still be busy, or in a state that takes no touch.
bool SimScreen::WaitingForInput() const {
    return g_MsgManager.IsEmpty() && (body_.stateFlags & BODY_BUSY) == 0 &&
           (body_.actState == ActState::WaitInput || body_.actState == ActState::Selected);
}
