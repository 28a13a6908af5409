#pragma once

#include <cstddef>
#include <cstdint>

#include "rules/BodyStateLink.h"
#include "rules/KMsgSystem_Manager.h"
#include "rules/SavedForms.h"
#include "rules/tagLogicMsg.h"
#include "state/ArtSheets.h"

class KPuzzleBody_SinglePlay;

// The stored progress block "normal" (104 bytes): gold, levels, items and stages of normal and hard
// play. Copy it as a whole (static_cast<stProgressNormal&>(g_Data) = block) to read or write it.
struct stProgressNormal {
    int32_t gold = 0;
    int16_t level = 1;
    int16_t normalReserved6 = 1;
    int16_t newStageIndex = -1;  // stage just opened, for the "new!" marker; -1 none
    int16_t normalReserved10 = 0;
    int16_t finalStageReached = 0;
    uint8_t normalReserved14 = 1;
    uint8_t normalReserved15 = 1;
    int16_t slotItem[4] = {-1, -1, -1, -1};
    int16_t ownedItem[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    uint8_t stageOpen[20] = {1};
    uint8_t stageStars[20] = {};
    int32_t savedDifficulty = 0;
    // Which save this block belongs to and whether a game was saved with it (state/SaveGeneration.h);
    // files of older builds hold 0 in both.
    int32_t saveGeneration = 0;
    int32_t savedGameMark = 0;
    int32_t normalReserved96[2] = {};
};

// The stored progress block "easy" (64 bytes).
struct stProgressEasy {
    int16_t easyLevel = 1;
    int16_t easyNewStageIndex = -1;
    int16_t easyOwnedItem[10] = {5, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    uint8_t easyStageOpen[20] = {1};
    uint8_t easyStageStars[20] = {};
};

static_assert(sizeof(stProgressNormal) == 104);
static_assert(offsetof(stProgressNormal, level) == 4);
static_assert(offsetof(stProgressNormal, newStageIndex) == 8);
static_assert(offsetof(stProgressNormal, finalStageReached) == 12);
static_assert(offsetof(stProgressNormal, normalReserved14) == 14);
static_assert(offsetof(stProgressNormal, slotItem) == 16);
static_assert(offsetof(stProgressNormal, ownedItem) == 24);
static_assert(offsetof(stProgressNormal, stageOpen) == 44);
static_assert(offsetof(stProgressNormal, stageStars) == 64);
static_assert(offsetof(stProgressNormal, savedDifficulty) == 84);
static_assert(offsetof(stProgressNormal, saveGeneration) == 88);
static_assert(offsetof(stProgressNormal, savedGameMark) == 92);
static_assert(sizeof(stProgressEasy) == 64);
static_assert(offsetof(stProgressEasy, easyOwnedItem) == 4);
static_assert(offsetof(stProgressEasy, easyStageOpen) == 24);
static_assert(offsetof(stProgressEasy, easyStageStars) == 44);

constexpr int DIFFICULTY_NORMAL = 0;  // normal (levels 1..50) and hard (51 and up)
constexpr int DIFFICULTY_EASY = 1;

// Everything that outlives one stage, and the hand-over between the menus and the game screen.
class KGlobalData : public stProgressNormal, public stProgressEasy {
public:
    KGlobalData();
    ~KGlobalData();
    KGlobalData(const KGlobalData&) = delete;
    KGlobalData& operator=(const KGlobalData&) = delete;

    // Persistence of the progress (written elsewhere, with the save files).
    void Save();
    void Load();

    // Records the clearing of level L: opens the next stage and earns its item. True when a stage
    // boundary was passed.
    bool SaveStageOn(int level);
    // A level's end: the result panel's figures, and the gold earned added to the purse.
    void TakeResult(const LevelResult& result);
    bool CheckBuyableItems() const;
    bool CheckShowItemLayer() const;
    int GetItemImageID(int itemId) const;
    bool IsEasy() const { return difficulty == DIFFICULTY_EASY; }
    // The level of the current difficulty (the easy level in easy mode).
    int CurrentLevel() const { return IsEasy() ? easyLevel : level; }
    void SetCurrentLevel(int16_t current) { (IsEasy() ? easyLevel : level) = current; }

    // Result of the last cleared or lost level.
    int32_t resultManaScore = 0;
    int32_t resultMoveBonus = 0;
    int32_t resultLevelBonus = 0;
    int32_t resultGold = 0;
    int32_t resultMoves = 0;
    int32_t resultMoveLimit = 0;
    int32_t chancesLeft = 0;
    int32_t resultMana = 0;
    int32_t menuReturnPage = 0;  // 0 forward, 1 back from the game scene, 2 back from a later page
    int32_t instantItem = -1;    // -1 none, 0 "Item x2", 1 "Item x3"
    uint8_t stageOpenedFlag = 0;
    uint8_t interfaceHelpShown = 0;
    uint8_t interfaceHelp2Shown = 0;
    int32_t saveGameVersion = 0;
    int32_t recordVersion = 0;
    int32_t unusedWord = 0;
    int32_t difficulty = DIFFICULTY_NORMAL;
    uint8_t savedGameExists = 0;
    uint8_t unusedByte = 0;
    uint8_t firstMenuEntry = 1;
    uint8_t lowTextures = 0;  // stored block "mode"
    uint8_t progressLoaded = 0;
    uint8_t gameLoadDone = 0;
    float screenScale = 1.5f;
    // The running view draws the high-resolution pictures (scale 1.5), not the low ones (1.0).
    bool highResolutionArt() const { return screenScale > 1.25f; }
    const ArtSheets& runningArt() const { return artSheets(highResolutionArt()); }
    // Stored block "time": ten text slots the game keeps and writes back unchanged.
    uint8_t reservedSlots[10][32] = {};
    // Stored block "body": the running game.
    stPuzzleBody savedBody{};

private:
};

static_assert(sizeof(KGlobalData::reservedSlots) == 320);

extern KGlobalData g_Data;
// The one game body; created by the game screen, deleted with g_Data.
extern KPuzzleBody_SinglePlay* pBody;
