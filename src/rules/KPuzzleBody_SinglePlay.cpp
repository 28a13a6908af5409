/*
 * Sets up, starts, ends, saves and restores a game. M__Init sizes both boards and resets the
 * object, M__PrepareForGame seeds the generators and fills the board, and M__StartGame lets
 * touches in by clearing BODY_BUSY. Entering a stage or retrying one sets the life from the level,
 * and _GameOver uses up a chance. Save and Load copy the fields through one shared visitor, and
 * Load then brings indices and counts back into range.
 */
#include "rules/KPuzzleBody_SinglePlay.h"

#include <algorithm>
#include <cstdlib>

#include "rules/BodyStateLink.h"
#include "rules/KMsgSystem_Manager.h"
#include "rules/LevelBands.h"
#include "rules/RuleTables.h"
#include "rules/SaturatingCast.h"
#include "rules/SavedBodyFields.h"

KPuzzleBody_SinglePlay::KPuzzleBody_SinglePlay() = default;

KPuzzleBody_SinglePlay::~KPuzzleBody_SinglePlay() = default;

void KPuzzleBody_SinglePlay::M__Init(uint16_t width, uint16_t height) {
    tutorialLesson = -1;
    tutorialStep = -1;
    swapTimer = crashTimer = fallTimer = showTimer = 0.f;
    bestIncome = 0.f;
    level = 1;
    chances = 3;
    stateFlags = 0;
    actState = ActState::Idle;
    life = 0;
    lifeMax = 0;
    moves = linesTotal = tuplesTotal = combosTotal = longestCombo = spiritsGathered = 0;
    stagePhase = StagePhase::Running;
    reservedWord = 0;
    board.CreateBoardAndCell(static_cast<uint8_t>(width), static_cast<uint8_t>(height));
    hintBoard.CreateBoardAndCell(static_cast<uint8_t>(width), static_cast<uint8_t>(height));
    effectCount = 0;
    spiritSeed = 0;
    std::fill(std::begin(reservedWords), std::end(reservedWords), 0u);
    reservedFlag = 0;
    _ClearAllItem();
}

// Seeds come before First_Generate_AllRune, which draws colours from board.random. srand48 seeds
// the lrand48 sequence, which also picks the cells for random spirits and ice storms, so an extra
// draw anywhere shifts all later ones. BODY_BUSY stays set until M__StartGame.
void KPuzzleBody_SinglePlay::M__PrepareForGame(uint32_t seedA, uint32_t seedB) {
    srand48(seedA);
    stateFlags = (stateFlags | BODY_BUSY) & ~(BODY_SELECTED | BODY_ICE_STORM);
    stagePhase = StagePhase::Prepared;
    selCol = selRow = 0;
    board.random.setSeed(seedA);
    spiritRandom.setSeed(seedB);
    First_Generate_AllRune();
    iceStep = 5;
    moves = linesTotal = tuplesTotal = combosTotal = longestCombo = spiritsGathered = 0;
    mana = bestIncome = 0.f;
    reservedShort2 = 10;
    iceAccum = 0;
    iceCount = 1;
    board.manaMultiplier = 10;
    board.questPending = 0;
    g_MsgManager.PostLogicMsg(LogicMsgId::MSG_PREPARE_GAME);
    reservedFlag = 0;
}

void KPuzzleBody_SinglePlay::First_Generate_AllRune() {
    for (int r = 0; r < board.rowCount; ++r) {
        for (int c = 0; c < board.rowStride; ++c) {
            GD__CreateNewCell(board, board.CellPtr(c, r));
        }
    }
    // Marks the match pass below as board filling, so the lines it finds bring no mana, life or
    // spirits.
    stateFlags |= BODY_GENERATING;
    g_MsgManager.PostLogicMsg(LogicMsgId::MSG_GENERATE, 0, 0);
    MatchShape(board);
    g_MsgManager.PostLogicMsg(LogicMsgId::MSG_GENERATE, 0, 1);
    stateFlags &= ~BODY_GENERATING;
    g_MsgManager.PostBoardRefresh(RefreshCause::Generated);
}

void KPuzzleBody_SinglePlay::GD__CreateNewCell(KPuzzleData& data, KPuzzleCell* cell) {
    cell->Clear();
    // 0..99 in five bands of twenty: every colour equally likely.
    const int r = data.random.getInt(0, 100);
    // For example, 47 gives colour 2, and 99 gives 4, the highest.
    cell->SetColour(r / 20);
}

void KPuzzleBody_SinglePlay::GD__StartFall(uint16_t colour, int16_t fromCol, int16_t fromRow, int16_t toCol,
                                           int16_t toRow) {
    // The four coordinates are packed into one message argument, leaving the other for the colour.
    g_MsgManager.PostLogicMsg(LogicMsgId::MSG_CELL_FALL, colour, PackFall(fromCol, fromRow, toCol, toRow));
}

void KPuzzleBody_SinglePlay::M__StartGame() {
    stagePhase = StagePhase::Playing;
    actState = ActState::WaitInput;
    stateFlags &= ~BODY_BUSY;
    g_MsgManager.PostLogicMsg(LogicMsgId::MSG_START_GAME);
    board.manaBonus = 0;
    board.manaMultiplier = 10;
    std::fill(std::begin(board.reservedCount2), std::end(board.reservedCount2), uint8_t{0});
    reservedShort2 = 10;
    iceAccum = 0;
    reservedFlag = 0;
}

void KPuzzleBody_SinglePlay::StartGame_EnterStage() {
    _ClearAllItem();
    // The stage reset clears the effect count, so it runs before the items are inserted.
    StartGame_OnStage();
    BodyStateLink& state = BodyStateLink::Current();
    const StageContext context = state.Context();
    for (int slot = 0; slot < kItemSlotCount; ++slot) {
        const int id = context.slotItems[slot];
        // Slot choices come from the stored progress; anything but a known item is an empty slot.
        if (id < 0 || id >= kItemKinds) {
            continue;
        }
        int charges = g_ItemTable[id].charges;
        // An instantItem of 0 doubles the charges and 1 triples them; -1 leaves them as the table
        // has them.
        if (context.instantItem != -1) {
            charges *= context.instantItem + 2;
        }
        InsertItem(static_cast<int16_t>(id), static_cast<int16_t>(charges));
    }
    state.LoadoutTaken();
}

// Also used for a retry and for the next level, so the items in the slots are left alone here.
void KPuzzleBody_SinglePlay::StartGame_OnStage() {
    effectCount = pointCount = paintColour = 0;
    life = GetStageLife();
    lifeMax = 9999;
}

int16_t KPuzzleBody_SinglePlay::GetStageLife() const {
    return static_cast<int16_t>(StartingLifeOfLevel(level));
}

int KPuzzleBody_SinglePlay::GetSubStage() const {
    return SubStageOfLevel(level);
}

void KPuzzleBody_SinglePlay::_GameOver() {
    // Taken off before the test: starting from 3 chances, two failures lead to LevelFailed and the
    // third to GameOver.
    --chances;
    stateFlags |= BODY_BUSY;
    if (chances > 0) {
        actState = ActState::LevelFailed;
        g_MsgManager.PostLogicMsg(LogicMsgId::MSG_LEVEL_FAIL);
        stagePhase = StagePhase::Failed;
    } else {
        actState = ActState::GameOver;
        g_MsgManager.PostLogicMsg(LogicMsgId::MSG_GAME_OVER);
        stagePhase = StagePhase::GameOver;
    }
    // A lost level is paid for its mana alone, without move or level bonus.
    LevelResult result = _GainGold(false);
    result.chancesLeft = chances;
    BodyStateLink::Current().LevelLost(result);
}

// Takes no action, and CTRL_SelectRune ignores the result.
int KPuzzleBody_SinglePlay::GD__ACT_SelectRune(int16_t, int16_t) {
    return 0;
}

// Called for every line counted in M__GatherOperation_Step1, with no effect here.
void KPuzzleBody_SinglePlay::GD__MatchSuccess() {}

void KPuzzleBody_SinglePlay::M__CrashOperation(KPuzzleData&, KPuzzleCell&, int16_t, int16_t, int16_t,
                                               int16_t) {}

namespace {

// Brings value into lo..hi; clears ok when it had to.
template <class T>
T Repaired(T value, int lo, int hi, bool& ok) {
    // The flag is cleared but never set, so one ok can collect the outcome of many calls.
    if (value < lo || value > hi) {
        ok = false;
        return static_cast<T>(value < lo ? lo : hi);
    }
    return value;
}

}  // namespace

void KPuzzleBody_SinglePlay::Save(stPuzzleBody& out) {
    // The generator holds the current seed, so it is fetched before the fields are copied;
    // otherwise an old seed would be stored.
    spiritSeed = spiritRandom.getSeed();
    VisitSavedBodyFields(*this, out, [](const auto& mine, auto& stored) { CopySavedField(stored, mine); });
    board.Save(out.board);
}

// Returns false when a value had to be repaired, but the object is filled in either case. The cell
// limits come from the board as it stands before board.Load, so M__Init must have sized it first.
bool KPuzzleBody_SinglePlay::Load(const stPuzzleBody& in) {
    VisitSavedBodyFields(*this, in, [](auto& mine, const auto& stored) { CopySavedField(mine, stored); });
    bool ok = true;
    // Levels index the mana tables, so a damaged record cannot go below the first level.
    level = Repaired<int16_t>(level, 1, INT16_MAX, ok);
    // The swap cells are exchanged without a bounds check when the swap is committed.
    const int lastCol = std::max(board.rowStride - 1, 0);
    const int lastRow = std::max(board.rowCount - 1, 0);
    selCol = Repaired<int16_t>(selCol, 0, lastCol, ok);
    selRow = Repaired<int16_t>(selRow, 0, lastRow, ok);
    swapFromCol = Repaired<int16_t>(swapFromCol, 0, lastCol, ok);
    swapFromRow = Repaired<int16_t>(swapFromRow, 0, lastRow, ok);
    swapToCol = Repaired<int16_t>(swapToCol, 0, lastCol, ok);
    swapToRow = Repaired<int16_t>(swapToRow, 0, lastRow, ok);
    itemCount = Repaired<int16_t>(itemCount, 0, kItemSlotCount, ok);
    // Effects are walked up to effectCount, so a larger count would read beyond the array.
    effectCount = Repaired<int16_t>(effectCount, 0, kMaxEffects, ok);
    board.Load(in.board);
    // A difference means that the board did not keep the stored count as it was, which is reported
    // as a repair.
    if (board.showCount != in.board.showCount) {
        ok = false;
    }
    // Restores the generator from the copied seed, the counterpart of the first step in Save.
    spiritRandom.setSeed(spiritSeed);
    return ok;
}
