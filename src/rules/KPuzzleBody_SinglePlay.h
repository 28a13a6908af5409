#pragma once

#include <cstdint>

#include "rules/BodyStateLink.h"
#include "rules/KPuzzleData.h"
#include "rules/KPuzzleLogic_CrossGather.h"
#include "rules/Random.h"
#include "rules/SavedForms.h"
#include "rules/stHintArray.h"

// stateFlags bits.
constexpr uint32_t BODY_BUSY = 0x0001;         // input locked: no selections, no items
constexpr uint32_t BODY_SELECTED = 0x0002;     // a stone is selected
constexpr uint32_t BODY_GENERATING = 0x0004;   // a board is being generated: no mana, no spirits
constexpr uint32_t BODY_STAGE_GO = 0x0040;     // screen: the page turn is over, start the level
constexpr uint32_t BODY_NEXT_LEVEL = 0x0080;   // screen: the level-complete sequence began, advance the level
constexpr uint32_t BODY_RETRY = 0x0100;        // screen: restart the failed level
constexpr uint32_t BODY_PLAYER_MOVE = 0x0400;  // the current turn began with a swap
constexpr uint32_t BODY_STAGE_OPENED = 0x0800;  // the last cleared level opened a stage
constexpr uint32_t BODY_ICE_STORM = 0x1000;     // the ice storm has begun
// 0x2000..0x40000 mark the achievements reported in this game (rules/AchievementSteps.h).

// Action states of the move cycle. Saved as int16: a loaded body may hold any value, which the
// move cycle leaves alone.
enum class ActState : int16_t {
    Idle = 0,
    WaitInput = 1,
    Selected = 2,
    Match = 3,
    Drop = 4,
    Swap = 5,
    Crash = 6,
    Fall = 7,
    Show = 8,
    LevelCleared = 9,
    LevelFailed = 11,
    GameOver = 12,
    ItemTurn = 13,
    ItemCrash = 14,
};

// Where the stage stands. Saved as one byte.
enum class StagePhase : int16_t {
    Running = 0,
    Prepared = 1,
    Playing = 2,
    Cleared = 3,
    Failed = 4,
    GameOver = 5,
};

// The phase a saved record holds.
constexpr StagePhase SavedStagePhase(const stPuzzleBody& saved) {
    return static_cast<StagePhase>(saved.stagePhase);
}

// Release values the wait timers take when the animation the body waits for is over.
constexpr float kSwapRelease = 0.16f;
constexpr float kCrashRelease = 0.35f;
constexpr float kFallRelease = 0.1f;
constexpr float kShowStepTime = 0.15f;

constexpr int kItemSlotCount = 4;
static_assert(sizeof(StageContext::slotItems) / sizeof(int16_t) == kItemSlotCount);
constexpr int kMaxEffects = 10;
constexpr int kMaxPoints = 5;
constexpr int kSpiritTurns = 5;

// Item ids (each item's effect id equals its item id).
constexpr int ITEM_DOUBLE_SPIRIT = 0;
constexpr int ITEM_DOUBLE_MANA = 1;
constexpr int ITEM_PAINT = 2;
constexpr int ITEM_GATHER_SPIRITS = 3;
constexpr int ITEM_WIND_OF_CHANGE = 4;
constexpr int ITEM_MANA_PLUS5 = 5;
constexpr int ITEM_NEW_SPIRITS = 6;
constexpr int ITEM_MANA_PLUS1 = 7;
constexpr int ITEM_CRASH_STONE = 8;
constexpr int ITEM_JUMP_SWAP = 9;

// Answers of tryUseItem.
constexpr int ITEM_USABLE = 0;
constexpr int ITEM_NO_SLOT = 1;
constexpr int ITEM_BUSY = 2;
constexpr int ITEM_BLOCKED_BY_PAINT = 3;
constexpr int ITEM_BLOCKED_BY_CRASH = 4;
constexpr int ITEM_BLOCKED_BY_JUMP = 5;
constexpr int ITEM_ALREADY_ACTIVE = 6;

// The single-player game: the board of the running stage, every per-stage number, and the move cycle
// that turns a swap into crashes, falls, mana and spirits. It never draws: it posts logic messages and
// waits in its swap, crash and fall states until the screen releases the wait.
class KPuzzleBody_SinglePlay : public KPuzzleLogic_CrossGather {
public:
    struct ItemSlot {
        int16_t itemId = -1;
        int8_t slotCharges = -1;
        uint8_t slotEnabled = 1;
    };
    struct Effect {
        int16_t effectId = 0;
        int16_t effectTurns = 0;
    };
    struct PickPoint {
        int16_t col = 0;
        int16_t row = 0;
    };

    KPuzzleBody_SinglePlay();
    ~KPuzzleBody_SinglePlay() override;

    // Hooks of the line rules.
    void GD__CreateNewCell(KPuzzleData& data, KPuzzleCell* cell) override;
    void GD__StartFall(uint16_t colour, int16_t fromCol, int16_t fromRow, int16_t toCol,
                       int16_t toRow) override;
    void M__CrashOperation(KPuzzleData& data, KPuzzleCell& lineCell, int16_t col, int16_t row, int16_t length,
                           int16_t direction) override;
    void M__GatherOperation_Step1(KPuzzleData& data, KPuzzleCell& lineCell, int16_t col, int16_t row,
                                  int16_t length, int16_t direction) override;
    void M__GatherOperation_StepFinal(KPuzzleData& data) override;
    void M__MatchFailed(KPuzzleData& data) override;

    // Stage lifecycle.
    void M__Init(uint16_t width, uint16_t height);
    void M__PrepareForGame(uint32_t seedA, uint32_t seedB);
    void First_Generate_AllRune();
    void M__StartGame();
    void StartGame_EnterStage();
    void StartGame_OnStage();
    int16_t GetStageLife() const;
    int GetSubStage() const;
    void _GameOver();
    void Save(stPuzzleBody& out);
    // Restores a saved game. Counts, coordinates and the level of a damaged record are brought back into
    // range; returns false when anything had to be repaired.
    bool Load(const stPuzzleBody& in);
    int GD__ACT_SelectRune(int16_t col, int16_t row);
    void GD__MatchSuccess();

    // Mana, spirits, level-up and gold.
    void GD__ManaIncome(float amount, int colour);
    // Mana one colour's line points give in a pass with the given combo count, with the board's
    // bonus and multiplier and the active mana effects.
    float PassMana(const KPuzzleData& data, int linePoints, int comboCount) const;
    void GD__CrossMatchCheck(KPuzzleData& data);
    void GD__ContinuosMatchCheck(KPuzzleData& data, int colour);
    void _GatherSpirit();
    void GD__MakeSpiritToCellByRandom(int turns);
    void GD__OneMoveOperation();
    void GD__LevelUp();
    // The gold a level pays, with the figures of its result.
    LevelResult _GainGold(bool cleared) const;
    static int GetNeedManaByLevel(int level);

    // Move limit and ice storm.
    int GetMoveNumForIceStorm() const;
    // One end-of-turn ice-storm step; true when stones were frozen. May end the level.
    bool _IceStorm();

    // Items and timed effects.
    void _ClearAllItem();
    int InsertItem(int16_t id, int16_t charges);
    int DeleteItem(int16_t id, int16_t n);
    int DisableItem(int16_t id);
    void EnableAllItem();
    int InsertEffect(int16_t id, int16_t turns);
    int DeleteEffect(int16_t id, int16_t n);
    void _TurnEffect();
    bool CheckEffect(int16_t id) const;
    int tryUseItem(int slot) const;
    void doUseItem(int slot);
    int CTRL_PaintPoint(int16_t col, int16_t row);
    void GD__DoPaint();
    int CTRL_CrashPoint(int16_t col, int16_t row);
    void GD__DoCrash();
    void _GatherSpiritByItem();
    void _CreateSpirit(int n);
    void _WindOfChange();

    // Hint search (on hintBoard; the live board is never touched).
    bool MakeHint(stHintArray& hints);
    bool _CheckChangeCell(stHintArray& hints, int16_t col1, int16_t row1, int16_t col2, int16_t row2,
                          int angle);
    bool _MakeHint_Depth2(stHintArray& hints);
    bool _CheckChangeCell_Depth2(stHintArray& hints, int16_t col1, int16_t row1, int16_t col2, int16_t row2,
                                 int angle);

    // The stage flow as the screen (and the simulator in its place) drives it.
    // A new stage of `level` with the loadout chosen in the menus; posts MSG_STAGE_ON.
    void M__EnterNewStage(int level, uint32_t seed);
    // A tutorial lesson on `level` with three chances; posts MSG_STAGE_ON.
    void M__EnterLesson(int level, int lesson, uint32_t seed);
    // The hard levels and the final stage allow one chance.
    void M__LimitChancesOfLevel();
    // A restart spends a chance; it may not spend the last one, which would leave a level that ends
    // the game at its first loss without the game-over screens ever counting it down.
    static bool HasChanceToSpend(int chances) { return chances >= 2; }
    // The pause menu offers a restart on the five-level stages while a chance can be spent.
    static bool RestartOffered(int level, int chances);
    // Spends a chance and fails the level, so that a game saved from then on retries it; false (and
    // nothing changes) without a chance to spend.
    bool M__Restart();
    // The failed level again, on a new board.
    void M__RetryLevel(uint32_t seed);
    // The level-complete sequence began: the body advances the level.
    void M__BeginNextLevel();
    // The page turn to the next level began; the life counter starts again from nothing.
    void M__StartPageTurn();
    // The page turn is over: the level starts.
    void M__StageGo();
    // A saved game that ended with its level cleared goes on with the next level.
    void M__AdvanceLevel();
    // Whether the last cleared level opened a stage; the mark is consumed.
    bool M__TakeStageOpened();
    // The animation the body waits for is over.
    void ReleaseSwapWait() { swapTimer = kSwapRelease; }
    void ReleaseCrashWait() { crashTimer = kCrashRelease; }
    void ReleaseFallWait() { fallTimer = kFallRelease; }
    // Drops the paint or crash item's picked stones; false when there were none.
    bool ClearPickedPoints();
    // The index of the achievement step this game has just reached (rules/AchievementSteps.h), its
    // bit set, or -1.
    int M__TakeSpiritAchievement();
    int M__TakeIceAchievement();

    // Tutorial hooks.
    void tutorialSetStep(int32_t step) { tutorialStep = step; }
    void tutorialRegenerate_AllRune(uint32_t seed);
    void tutorialRuneChange(int16_t col1, int16_t row1, int16_t col2, int16_t row2);
    void tutorialMakeSpirit(int16_t col, int16_t row);

    // Selection and the move cycle.
    bool CheckSelectable(int16_t col, int16_t row) const;
    bool CTRL_SelectRune(uint16_t col, uint16_t row);
    void _Deselect();
    bool GD__Changable(int16_t col1, int16_t row1, int16_t col2, int16_t row2);
    void GD__ACT_Match(float dt);
    // Whether GD__ACT_Match would change nothing, whatever its dt, until a player command or a
    // call of the screen moves the body on: it waits for input or for the screen's go.
    bool GD__WaitsForCommand() const;
    bool MatchShow_OneStep(KPuzzleData& data);
    bool _CheckChangable();

    uint32_t stateFlags = 0;
    float swapTimer = 0.f;
    float crashTimer = 0.f;
    float fallTimer = 0.f;
    float showTimer = 0.f;
    int16_t life = 0;
    int16_t lifeMax = 0;
    int16_t reservedShorts[4] = {};
    ActState actState = ActState::Idle;
    StagePhase stagePhase = StagePhase::Running;
    int16_t showIndex = 0;
    int16_t iceCount = 1;
    int16_t iceStep = 5;
    int16_t iceAccum = 0;
    int16_t reservedShort2 = 0;
    int16_t level = 1;
    float mana = 0.f;
    float bestIncome = 0.f;
    int32_t moves = 0;
    int32_t linesTotal = 0;
    int32_t tuplesTotal = 0;
    int32_t combosTotal = 0;
    int32_t longestCombo = 0;
    int32_t spiritsGathered = 0;
    int32_t playType = 1;
    int32_t chances = 3;
    int32_t reservedWord = 0;
    ItemSlot itemSlots[kItemSlotCount];
    Effect effects[kMaxEffects];
    int16_t itemCount = 0;
    int16_t effectCount = 0;
    int16_t pointCount = 0;
    int16_t paintColour = 0;
    uint32_t spiritSeed = 0;
    uint32_t reservedWords[9] = {};
    uint8_t reservedFlag = 0;
    PickPoint points[kMaxPoints];
    int16_t selCol = 0;
    int16_t selRow = 0;
    int16_t swapFromCol = 0;
    int16_t swapFromRow = 0;
    int16_t swapToCol = 0;
    int16_t swapToRow = 0;
    KPuzzleData board;
    KPuzzleData hintBoard;
    Random spiritRandom;
    int32_t tutorialLesson = -1;
    int32_t tutorialStep = -1;

private:
    // Makes the stone at (col, row) the selection and tells the screen.
    void SelectCell(int16_t col, int16_t row);
    // Whether a spirit may be placed on the cell.
    static bool IsFreeForSpirit(const KPuzzleCell& cell);
    void PlaceSpirit(int col, int row, int turns);
    // Appends, removes or ignores a picked stone; returns the new count, or 100 when the list is full.
    int PickPointAt(int16_t col, int16_t row, bool needsAdjacency);
};
