/*
 * Owns the global progress and joins the puzzle rules to it. Through the registered link the body
 * reads its items and difficulty from g_Data and hands back a level's end: TakeResult copies the
 * figures and adds the gold, and a cleared level then goes to SaveStageOn, which opens stages and
 * earns items. Normal and easy play keep separate stage and item arrays, chosen by IsEasy, but
 * share the gold.
 */
#include "state/KGlobalData.h"

#include <algorithm>
#include <iterator>

#include "rules/BodyStateLink.h"
#include "rules/KPuzzleBody_SinglePlay.h"
#include "rules/LevelBands.h"
#include "rules/SaturatingCast.h"
#include "state/GameTables.h"

KGlobalData g_Data;
KPuzzleBody_SinglePlay* pBody = nullptr;

namespace {

// The game state as the body sees it: the stage's context read from the progress, the level's
// results applied to it.
class GlobalDataLink final : public BodyStateLink {
public:
    StageContext Context() const override {
        StageContext context;
        context.easy = g_Data.IsEasy();
        std::copy(std::begin(g_Data.slotItem), std::end(g_Data.slotItem), context.slotItems);
        context.instantItem = g_Data.instantItem;
        return context;
    }
    void LoadoutTaken() override { g_Data.instantItem = -1; }
    bool LevelCleared(const LevelResult& result) override {
        g_Data.TakeResult(result);
        const bool opened = g_Data.SaveStageOn(result.level);
        if (result.starStage >= 0 && result.starStage < kStageCount) {
            uint8_t& stars = g_Data.stageStars[result.starStage];
            // A weaker repeat keeps the better mark: 3 stars stay 3 after a clear with 2.
            stars = std::max(stars, result.stars);
        }
        return opened;
    }
    void LevelLost(const LevelResult& result) override {
        g_Data.chancesLeft = result.chancesLeft;
        g_Data.TakeResult(result);
    }
};

GlobalDataLink g_link;
// The comma expression makes the registration run while the globals are set up; g_link stands
// above it so that it is constructed first.
const bool g_linked = (BodyStateLink::Register(&g_link), true);

}  // namespace

void KGlobalData::TakeResult(const LevelResult& result) {
    resultManaScore = result.manaScore;
    resultGold = result.gold;
    resultMana = result.mana;
    resultMoveBonus = result.moveBonus;
    resultLevelBonus = result.levelBonus;
    resultMoves = result.moves;
    resultMoveLimit = result.moveLimit;
    // The result fields are overwritten, but gold accumulates, so one result must be taken just
    // once.
    gold = SaturatingAdd(gold, result.gold);
}

KGlobalData::KGlobalData() = default;

KGlobalData::~KGlobalData() {
    delete pBody;
    pBody = nullptr;
}

bool KGlobalData::SaveStageOn(int level) {
    // Returns before a stage index is computed, so the final level opens no further entry.
    if (level >= kFinalStageLevel) {
        finalStageReached = 1;
        return true;
    }
    if (level < kLevelsPerStage) {
        return false;
    }
    // The stage after the level's own: the one its clearing may open.
    const int s = StageIndexOfLevel(level) + 1;
    if (level > kNormalLastLevel) {
        // Hard stages: one level each.
        if (IsEasy()) {
            // The marker is set while the stage is still closed, so clearing the level again
            // doesn't mark it as new a second time.
            if (easyStageOpen[s] != 1) {
                easyNewStageIndex = static_cast<int16_t>(s);
            }
            easyStageOpen[s] = 1;
        } else {
            if (stageOpen[s] != 1) {
                newStageIndex = static_cast<int16_t>(s);
            }
            stageOpen[s] = 1;
        }
        return true;
    }
    if (SubStageOfLevel(level) != kLevelsPerStage) {
        return false;
    }
    // Easy starts owning the first stage item and earns entry s; normal earns entry s - 1.
    if (IsEasy()) {
        // Clearing the first stage gives s = 1, which earns entry 1 (item 4) here but entry 0
        // (item 5) in normal play. As s runs one ahead of the cleared stage, the test keeps it
        // within the ten entries.
        if (s <= 9) {
            easyOwnedItem[s] = g_stageItem[s];
        }
        if (easyStageOpen[s] != 1) {
            easyNewStageIndex = static_cast<int16_t>(s);
            stageOpenedFlag = 1;
        }
        easyStageOpen[s] = 1;
    } else {
        ownedItem[s - 1] = g_stageItem[s - 1];
        if (stageOpen[s] != 1) {
            newStageIndex = static_cast<int16_t>(s);
            stageOpenedFlag = 1;
        }
        stageOpen[s] = 1;
    }
    return true;
}

bool KGlobalData::CheckBuyableItems() const {
    const int16_t* owned = IsEasy() ? easyOwnedItem : ownedItem;
    for (int i = 0; i < kItemKinds; ++i) {
        const int id = owned[i];
        // Unowned entries hold -1 and fail the range test before the table is read.
        if (id >= 0 && id < kItemKinds && g_ItemTable[id].goldCost <= gold) {
            return true;
        }
    }
    return false;
}

bool KGlobalData::CheckShowItemLayer() const {
    return true;
}

int KGlobalData::GetItemImageID(int itemId) const {
    if (itemId < 0 || itemId >= kItemKinds) {
        return -1;
    }
    return g_ItemTable[itemId].imageId;
}
