/*
 * Carries a swap turn from the touch to its settlement as a state machine on actState.
 * CTRL_SelectRune turns two touches into a pending swap, and GD__ACT_Match, called repeatedly with
 * the elapsed time, carries it out and goes round Match, Show, Crash, Drop and Fall until no match
 * is left. M__MatchFailed then settles the turn and either ends the level or leaves the player to
 * move again. BODY_BUSY keeps touches out from the moment a swap is accepted until that point. Of
 * the timers, showTimer is advanced here, while swapTimer, crashTimer and fallTimer are just
 * tested and reset.
 */
#include <algorithm>
#include <iterator>

#include "rules/KMsgSystem_Manager.h"
#include "rules/KPuzzleBody_SinglePlay.h"

bool KPuzzleBody_SinglePlay::CheckSelectable(int16_t col, int16_t row) const {
    return board.IsOnBoard(col, row) && (stateFlags & BODY_BUSY) == 0;
}

void KPuzzleBody_SinglePlay::SelectCell(int16_t col, int16_t row) {
    selCol = col;
    selRow = row;
    stateFlags |= BODY_SELECTED;
    g_MsgManager.PostLogicMsg(LogicMsgId::MSG_SELECT_RUNE, 0, static_cast<uint32_t>(col),
                              static_cast<uint32_t>(row));
}

bool KPuzzleBody_SinglePlay::CTRL_SelectRune(uint16_t ucol, uint16_t urow) {
    const auto col = static_cast<int16_t>(ucol);
    const auto row = static_cast<int16_t>(urow);
    // The unsigned values are compared, so a coordinate of -1 arrives as 65535 and fails the upper
    // bound without a separate test for negatives.
    if ((stateFlags & BODY_BUSY) || ucol >= board.rowStride || urow >= board.rowCount) {
        return false;
    }
    GD__ACT_SelectRune(col, row);
    if (actState == ActState::WaitInput) {
        if ((stateFlags & BODY_SELECTED) == 0) {
            actState = ActState::Selected;
            SelectCell(col, row);
            return true;
        }
        // A stone was selected before the body waited for input: treat this touch as the second one.
        actState = ActState::Selected;
    }
    if (actState != ActState::Selected) {
        SelectCell(col, row);
        return true;
    }
    if (col == selCol && row == selRow) {
        _Deselect();
        return true;
    }
    // A refused pair makes the second cell the new selection, so the next touch is paired with
    // that one. Having no life left is refused the same way.
    if (!GD__Changable(selCol, selRow, col, row)) {
        SelectCell(col, row);
        return true;
    }
    // The life is spent when the swap is accepted, whether or not it makes a match. The cells stay
    // in place until the Swap state exchanges them.
    --life;
    swapFromCol = selCol;
    swapFromRow = selRow;
    swapToCol = col;
    swapToRow = row;
    stateFlags = (stateFlags & ~BODY_SELECTED) | BODY_BUSY;
    // Set before _Deselect, which would turn a state still at Selected back into WaitInput and
    // lose the swap.
    actState = ActState::Swap;
    _Deselect();
    swapTimer = 0.f;
    g_MsgManager.PostLogicMsg(LogicMsgId::MSG_SWAP_START);
    return true;
}

void KPuzzleBody_SinglePlay::_Deselect() {
    stateFlags &= ~BODY_SELECTED;
    if (actState == ActState::Selected) {
        actState = ActState::WaitInput;
    }
    g_MsgManager.PostLogicMsg(LogicMsgId::MSG_DESELECT);
}

bool KPuzzleBody_SinglePlay::GD__Changable(int16_t col1, int16_t row1, int16_t col2, int16_t row2) {
    // A life of 1 still allows a swap and leaves 0. The level then goes on only if gathered
    // spirits raise life again, or is won if the mana goal is met.
    if (life <= 0) {
        return false;
    }
    return Changable(board, col1, row1, col2, row2, CheckEffect(ITEM_JUMP_SWAP) ? 8 : 2);
}

bool KPuzzleBody_SinglePlay::MatchShow_OneStep(KPuzzleData& data) {
    // True comes on the call after the last step: a showCount of 2 gives false, false, true, and 0
    // gives true at once.
    if (showIndex >= data.showCount) {
        return true;
    }
    ++showIndex;
    return false;
}

// Tries the eight neighbours of each cell with the plain argument 2, whatever ITEM_JUMP_SWAP would
// allow, and stops at the first possible swap. Neighbours are not clipped, so column -1 is passed
// for c = 0 and the bounds are left to Changable.
bool KPuzzleBody_SinglePlay::_CheckChangable() {
    for (int c = 0; c < board.rowStride; ++c) {
        for (int r = 0; r < board.rowCount; ++r) {
            for (int dc = -1; dc <= 1; ++dc) {
                for (int dr = -1; dr <= 1; ++dr) {
                    if ((dc != 0 || dr != 0) &&
                        Changable(board, static_cast<int16_t>(c), static_cast<int16_t>(r),
                                  static_cast<int16_t>(c + dc), static_cast<int16_t>(r + dr), 2)) {
                        return true;
                    }
                }
            }
        }
    }
    return false;
}

// Handles one state per call; a state set here is acted on by the next call.
void KPuzzleBody_SinglePlay::GD__ACT_Match(float dt) {
    switch (actState) {
        case ActState::WaitInput:
            EnableAllItem();
            break;
        case ActState::Swap:
            if (swapTimer >= kSwapRelease) {
                board.ChangeCell(static_cast<uint8_t>(swapFromCol), static_cast<uint8_t>(swapFromRow),
                                 static_cast<uint8_t>(swapToCol), static_cast<uint8_t>(swapToRow));
                ++moves;
                stateFlags |= BODY_PLAYER_MOVE;
                actState = ActState::Match;
                // Called when a turn enters matching but not on the way back from Fall, so one
                // call covers a whole chain of falls.
                board.MatchAll_Begin();
                g_MsgManager.PostLogicMsg(LogicMsgId::MSG_SWAP_DONE, 0,
                                          moves == GetMoveNumForIceStorm() ? 1u : 0u);
            }
            break;
        case ActState::Match:
            g_MsgManager.PostLogicMsg(LogicMsgId::MSG_MATCH_CHECK);
            if (IsMatchShape_OneStep(board)) {
                actState = ActState::Show;
                g_MsgManager.PostLogicMsg(LogicMsgId::MSG_MATCH_SHOW_STEP);
                showTimer = 0.f;
                showIndex = 0;
            } else {
                g_MsgManager.PostLogicMsg(LogicMsgId::MSG_MATCH_CHECK_END);
                // The state and the busy flag are reset before M__MatchFailed, because that call
                // may set LevelCleared, LevelFailed or GameOver and raise BODY_BUSY again.
                // Resetting afterwards would wipe out that result.
                actState = ActState::WaitInput;
                stateFlags &= ~BODY_BUSY;
                M__MatchFailed(board);
            }
            break;
        case ActState::Show:
            showTimer += dt;
            if (showTimer >= kShowStepTime) {
                g_MsgManager.PostLogicMsg(LogicMsgId::MSG_MATCH_SHOW_TICK);
                if (MatchShow_OneStep(board)) {
                    actState = ActState::Crash;
                    crashTimer = 0.f;
                    g_MsgManager.PostLogicMsg(LogicMsgId::MSG_MATCH_CHECK_END);
                    g_MsgManager.PostLogicMsg(LogicMsgId::MSG_CRASH_START);
                } else {
                    showTimer = 0.f;
                    g_MsgManager.PostLogicMsg(LogicMsgId::MSG_MATCH_SHOW_STEP);
                }
            }
            break;
        case ActState::Crash:
            if (crashTimer >= kCrashRelease) {
                actState = ActState::Drop;
                g_MsgManager.PostLogicMsg(LogicMsgId::MSG_CRASH_END);
            }
            break;
        case ActState::Drop:
            g_MsgManager.PostLogicMsg(LogicMsgId::MSG_DROP_START);
            Drop_WithFall(board);
            fallTimer = 0.f;
            actState = ActState::Fall;
            break;
        case ActState::Fall:
            if (fallTimer >= kFallRelease) {
                fallTimer = 0.f;
                actState = ActState::Match;
                g_MsgManager.PostLogicMsg(LogicMsgId::MSG_DROP_END);
            }
            break;
        case ActState::LevelCleared:
            // The level goes up before the stage start below, which reads the starting life from
            // it. Both flags may be handled in one call, or BODY_STAGE_GO may come later.
            if (stateFlags & BODY_NEXT_LEVEL) {
                stateFlags &= ~BODY_NEXT_LEVEL;
                ++level;
                stagePhase = StagePhase::Running;
            }
            if (stateFlags & BODY_STAGE_GO) {
                actState = ActState::Idle;
                g_MsgManager.PostLogicMsg(LogicMsgId::MSG_STAGE_ON);
                StartGame_OnStage();
                stateFlags &= ~BODY_STAGE_GO;
            }
            break;
        case ActState::LevelFailed:
            if (stateFlags & BODY_RETRY) {
                actState = ActState::Idle;
                g_MsgManager.PostLogicMsg(LogicMsgId::MSG_STAGE_ON);
                StartGame_OnStage();
                stateFlags &= ~BODY_RETRY;
            }
            break;
        case ActState::ItemTurn:
            if (swapTimer >= kSwapRelease) {
                // An item turn is no player move: moves stays as it was, and without this flag
                // GD__OneMoveOperation does not age the spirits.
                stateFlags &= ~BODY_PLAYER_MOVE;
                actState = ActState::Match;
                board.MatchAll_Begin();
            }
            break;
        case ActState::ItemCrash:
            // Goes straight to Crash, since no line has to be found or shown first.
            stateFlags &= ~BODY_PLAYER_MOVE;
            actState = ActState::Crash;
            crashTimer = 0.f;
            g_MsgManager.PostLogicMsg(LogicMsgId::MSG_CRASH_START);
            board.MatchAll_Begin();
            board.MatchOne_Begin();
            break;
        default:
            break;
    }
}

bool KPuzzleBody_SinglePlay::GD__WaitsForCommand() const {
    switch (actState) {
        case ActState::WaitInput:
            return std::all_of(std::begin(itemSlots), std::end(itemSlots),
                               [](const ItemSlot& slot) { return slot.slotEnabled == 1; });
        case ActState::LevelCleared:
            return (stateFlags & (BODY_NEXT_LEVEL | BODY_STAGE_GO)) == 0;
        case ActState::LevelFailed:
            return (stateFlags & BODY_RETRY) == 0;
        case ActState::Idle:
        case ActState::Selected:
        case ActState::GameOver:
            return true;
        default:
            return false;  // a step of the move cycle, or a wait that the next frames may release
    }
}

// Settles a turn once no match is left. Mana is tested before life, so reaching the goal with the
// last life wins the level. The ice storm comes last and strikes only when the level goes on.
void KPuzzleBody_SinglePlay::M__MatchFailed(KPuzzleData&) {
    GD__OneMoveOperation();
    _TurnEffect();
    g_MsgManager.PostLogicMsg(LogicMsgId::MSG_EFFECT_TURN, 0, static_cast<uint32_t>(board.moveMana));
    if (mana >= static_cast<float>(GetNeedManaByLevel(level))) {
        GD__LevelUp();
        return;
    }
    if (life <= 0) {
        _GameOver();
        return;
    }
    const bool frozen = _IceStorm();
    g_MsgManager.PostLogicMsg(LogicMsgId::MSG_TURN_END, 0, frozen ? 1u : 0u);
}
