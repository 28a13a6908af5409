#pragma once

#include <cstdint>

#include "rules/KPuzzleLogic_Base.h"

// Direction codes of a line, as kept in the show list and handed to the gather hook.
constexpr int16_t LINE_X = 0;   // horizontal
constexpr int16_t LINE_Y = 1;   // vertical
constexpr int16_t LINE_D = 2;   // diagonal down-right
constexpr int16_t LINE_RD = 3;  // diagonal down-left

// Shortest run of one colour that counts as a line.
constexpr int kMinLineLength = 4;

// The line rules: which stones may swap, what is a line, how lines are found and marked and how the
// crashed stones are replaced. The game mode fills in the hooks.
class KPuzzleLogic_CrossGather : public KPuzzleLogic_Base {
public:
    // Called once per found line with a copy of its first stone, when its middle stone is marked.
    virtual void M__CrashOperation(KPuzzleData& data, KPuzzleCell& lineCell, int16_t col, int16_t row,
                                   int16_t length, int16_t direction) = 0;
    // Called once per found line with a copy of its first stone and the line's first cell.
    virtual void M__GatherOperation_Step1(KPuzzleData& data, KPuzzleCell& lineCell, int16_t col, int16_t row,
                                          int16_t length, int16_t direction) = 0;
    // Called once after the four scans of a pass.
    virtual void M__GatherOperation_StepFinal(KPuzzleData& data) = 0;
    // Called by the game mode when a move's matching ends.
    virtual void M__MatchFailed(KPuzzleData& data) = 0;

    // False when a cell is off the board or frozen; else whether the squared distance is within maxDistSq.
    bool Changable(const KPuzzleData& data, int16_t col1, int16_t row1, int16_t col2, int16_t row2,
                   int maxDistSq) const;

    // Whether the board holds a line in that direction; the board is not changed.
    bool Check_Match_XLine(const KPuzzleData& data) const;
    bool Check_Match_YLine(const KPuzzleData& data) const;
    bool Check_Match_DLine(const KPuzzleData& data) const;
    bool Check_Match_RDLine(const KPuzzleData& data) const;

    // Find, record, mark and report every line in that direction.
    void Match_XLine(KPuzzleData& data);
    void Match_YLine(KPuzzleData& data);
    void Match_DLine(KPuzzleData& data);
    void Match_RDLine(KPuzzleData& data);

    // One matching pass as used in play; true when a line was found.
    bool IsMatchShape_OneStep(KPuzzleData& data);
    // Resolves every line at once (board generation): the result holds no line.
    void MatchShape(KPuzzleData& data);
    // Instant gravity.
    void Drop(KPuzzleData& data);
    // Gravity with a fall report for every moving and every new stone.
    void Drop_WithFall(KPuzzleData& data);

private:
    void MatchDirection(KPuzzleData& data, int16_t direction);
    void ReportLine(KPuzzleData& data, const KPuzzleCell& lineCell, int col, int row, int dc, int dr,
                    int length, int16_t direction);
    // Shifts the stones above (col, row) down by one and creates a new stone at the top.
    void CompactAt(KPuzzleData& data, int col, int row);
};
