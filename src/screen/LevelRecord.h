#pragma once

#include "state/stScoreRecord.h"

class KPuzzleBody_SinglePlay;

// The figures of one finished level as the score record takes them: `cleared` 1 when the level
// opened a stage, `finished` 1 when it was completed; the last field is left 0.
stScoreRecord makeLevelRecord(const KPuzzleBody_SinglePlay& body, bool easy, int cleared, int finished);
