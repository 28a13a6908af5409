#pragma once

#include <array>

#include "engine/scene/Node.h"
#include "rules/BoardSize.h"

namespace engine {
class TextLabel;
}

struct tagLogicMsg;
class KPuzzleBody_SinglePlay;

// What the rules do without a picture of their own, drawn over the board: the word and sound of a
// swap that made no line (its spirit is spent all the same), each spirit's countdown on its stone,
// the ice storm's banner when it begins and the ice bar's warning before it empties.
//
// It reads the body and the messages the game screen handles and only draws: it posts nothing,
// writes no release value and draws no random number, so the stage plays exactly as without it.
class StageFeedback : public engine::Node {
public:
    // Moves before the ice storm from which the ice bar's warning shows.
    static constexpr int kIceWarningMoves = 3;

    static StageFeedback* create();

    // Called with every message after the game screen has handled it.
    void handle(const tagLogicMsg& msg, const KPuzzleBody_SinglePlay& body);
    // Forgets the move under way and hides everything (a stage begins or ends). A lesson, whose
    // band and pointers lie over its board and whose texts explain the spirits, shows no countdowns.
    void reset(bool countdowns);

    engine::TextLabel* countdown(int col, int row) const { return countdowns_[row * kBoardColumns + col]; }

private:
    StageFeedback() = default;
    bool init();

    void showCountdowns(const KPuzzleBody_SinglePlay& body);
    void hideCountdowns();
    void turnEnded(const KPuzzleBody_SinglePlay& body);
    // A short word that rises and fades at the design point (x, y).
    void flashWord(const char* text, float size, float x, float y, float hold);

    std::array<engine::TextLabel*, kBoardCells> countdowns_{};
    bool swapWithoutLine_ = false;
    bool countdownsOn_ = true;
};
