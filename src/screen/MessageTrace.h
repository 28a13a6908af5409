#pragma once

#include <string>

class KPuzzleBoard;
struct tagLogicMsg;

// A plain-text record of a stage run for reproducing it: every logic message the screen pops, one
// line "MSG <id> <p1> <p2> <p3>", and after each turn end the body's board, 7 lines (row 0 first) of
// 5 tokens: the colour digit (x for none) followed by F frozen, S<value> spirit, M matched, L falling.
// The lines gather in memory and reach the file, written atomically, at flushMessageTrace().
void startMessageTrace(const std::string& path);
bool messageTraceActive();
void traceMessage(const tagLogicMsg& msg);
void traceBoard(const KPuzzleBoard& board);
// Writes what was traced so far; true when nothing needed writing or the write succeeded.
bool flushMessageTrace();
// The text traced so far.
const std::string& messageTraceText();
