#pragma once

#include "rules/KPuzzleData.h"
#include "rules/KPuzzleLogic_CrossGather.h"
#include "rules/stHintArray.h"

// The plain hint search, cell by cell: every trial swap is made on the scratch board and the four line
// scans of the rules run over it. It is the reference that the body's packed search must match answer
// for answer. The rules supply Changable and the line checks; scratch ends as the search leaves it
// (with the hinted swaps applied when one is found).
bool ReferenceMakeHint(const KPuzzleLogic_CrossGather& rules, const KPuzzleData& board, KPuzzleData& scratch,
                       stHintArray& hints);
