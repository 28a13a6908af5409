#pragma once

#include <cstdlib>
#include <deque>
#include <initializer_list>
#include <vector>

#include "BoardFixture.h"
#include "rules/BoardSize.h"
#include "rules/KPuzzleBody_SinglePlay.h"

namespace fixture {

// A body whose new stones follow a script (then fall back to the board's generator), so a test knows
// what drops in.
class ScriptedBody : public KPuzzleBody_SinglePlay {
public:
    void GD__CreateNewCell(KPuzzleData& data, KPuzzleCell* cell) override {
        if (nextColours.empty()) {
            KPuzzleBody_SinglePlay::GD__CreateNewCell(data, cell);
            return;
        }
        cell->Clear();
        cell->SetColour(nextColours.front());
        nextColours.pop_front();
    }
    std::deque<int> nextColours;
};

// Plays the game screen's side: answers every wait at once and keeps every message.
class Screen {
public:
    explicit Screen(KPuzzleBody_SinglePlay& b) : body(b) {}

    std::vector<tagLogicMsg> Touch(int col, int row) {
        touchResult = body.CTRL_SelectRune(static_cast<uint16_t>(col), static_cast<uint16_t>(row));
        return Answer(Drain());
    }

    // Steps the body as the frame loop does until it waits for a touch or for the stage flow.
    std::vector<tagLogicMsg> Run(int maxSteps = 2000) {
        std::vector<tagLogicMsg> all;
        for (int i = 0; i < maxSteps; ++i) {
            body.GD__ACT_Match(kShowStepTime);
            const std::vector<tagLogicMsg> msgs = Answer(Drain());
            all.insert(all.end(), msgs.begin(), msgs.end());
            if (msgs.empty() && Settled()) {
                break;
            }
        }
        return all;
    }

    // One whole move: two touches and the cycle up to the next wait.
    std::vector<tagLogicMsg> Swap(int c1, int r1, int c2, int r2) {
        std::vector<tagLogicMsg> all = Touch(c1, r1);
        const std::vector<tagLogicMsg> second = Touch(c2, r2);
        all.insert(all.end(), second.begin(), second.end());
        const std::vector<tagLogicMsg> rest = Run();
        all.insert(all.end(), rest.begin(), rest.end());
        return all;
    }

    std::vector<tagLogicMsg> Answer(std::vector<tagLogicMsg> msgs) {
        for (const tagLogicMsg& m : msgs) {
            switch (m.id) {
                case LogicMsgId::MSG_SWAP_START:
                case LogicMsgId::MSG_WIND_OF_CHANGE:
                    body.ReleaseSwapWait();
                    break;
                case LogicMsgId::MSG_CRASH_START:
                    body.ReleaseCrashWait();
                    break;
                case LogicMsgId::MSG_DROP_START:
                    body.ReleaseFallWait();
                    break;
                default:
                    break;
            }
        }
        return msgs;
    }

    bool Settled() const {
        switch (body.actState) {
            case ActState::Idle:
            case ActState::WaitInput:
            case ActState::Selected:
            case ActState::LevelCleared:
            case ActState::LevelFailed:
            case ActState::GameOver:
                return true;
            default:
                return false;
        }
    }

    KPuzzleBody_SinglePlay& body;
    bool touchResult = false;
};

// A body on a given board, in play at the given level, with an empty queue.
inline void StartOnBoard(KPuzzleBody_SinglePlay& body, std::initializer_list<const char*> rows, int level = 1,
                         int life = 20) {
    g_MsgManager.Reset();
    body.M__Init(kBoardColumns, kBoardRows);
    body.level = static_cast<int16_t>(level);
    FillBoard(body.board, rows);
    body.life = static_cast<int16_t>(life);
    body.mana = 0.f;  // M__Init leaves the mana alone
    body.M__StartGame();
    srand48(12345);
    Drain();
}

// A board without any line: colour (c + 2r) mod 5.
inline constexpr std::initializer_list<const char*> kQuietBoard = {
    "YBGRM", "GRMYB", "MYBGR", "BGRMY", "RMYBG", "YBGRM", "GRMYB",
};

}  // namespace fixture
