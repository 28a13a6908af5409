/*
 * Runs the items: the slots of the loadout, the effects that used items leave for a number of
 * turns, and the points picked for paint and crash. tryUseItem only answers whether a slot can be
 * used; doUseItem does not ask it, but takes a charge, posts MSG_ITEM_USED and applies the item.
 * Paint and crash stay as effects while points are picked, until GD__DoPaint or GD__DoCrash
 * applies them and spends the effect. Those two and the wind of change set BODY_BUSY, on which
 * tryUseItem refuses every slot.
 */
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "rules/KMsgSystem_Manager.h"
#include "rules/KPuzzleBody_SinglePlay.h"

void KPuzzleBody_SinglePlay::_ClearAllItem() {
    itemCount = 0;
    for (ItemSlot& slot : itemSlots) {
        slot.itemId = -1;
        slot.slotCharges = -1;
    }
}

int KPuzzleBody_SinglePlay::InsertItem(int16_t id, int16_t charges) {
    if (itemCount > 3 || itemCount < 0) {
        return -1;
    }
    for (ItemSlot& slot : itemSlots) {
        if (slot.itemId == id) {
            // The sum is formed as int and clamped before it is narrowed: 120 + 10 is stored as
            // 127, where a bare cast to int8_t would give -126.
            slot.slotCharges = static_cast<int8_t>(std::clamp(slot.slotCharges + charges, -128, 127));
            return 0;
        }
    }
    ItemSlot& slot = itemSlots[itemCount];
    slot.itemId = id;
    slot.slotCharges = static_cast<int8_t>(std::clamp<int>(charges, -128, 127));
    ++itemCount;
    return 0;
}

int KPuzzleBody_SinglePlay::DeleteItem(int16_t id, int16_t n) {
    if (itemCount <= 0) {
        return -1;
    }
    for (ItemSlot& slot : itemSlots) {
        if (slot.itemId != id) {
            continue;
        }
        const int left = slot.slotCharges - n;
        if (left <= 0) {
            slot.itemId = -1;
            slot.slotCharges = -1;
            --itemCount;
        } else {
            // The cap matters only for a negative n, which adds charges.
            slot.slotCharges = static_cast<int8_t>(std::min(left, 127));
        }
        return 0;
    }
    return -1;
}

int KPuzzleBody_SinglePlay::DisableItem(int16_t id) {
    for (ItemSlot& slot : itemSlots) {
        if (slot.itemId == id && slot.slotCharges > 0) {
            slot.slotEnabled = 0;
            return 0;
        }
    }
    return -1;
}

void KPuzzleBody_SinglePlay::EnableAllItem() {
    for (ItemSlot& slot : itemSlots) {
        slot.slotEnabled = 1;
    }
}

int KPuzzleBody_SinglePlay::InsertEffect(int16_t id, int16_t turns) {
    for (int i = 0; i < effectCount; ++i) {
        if (effects[i].effectId == id) {
            // Using an effect that still runs extends it, held to the range of int16_t: 30000 +
            // 30000 becomes 32767.
            effects[i].effectTurns = static_cast<int16_t>(std::min(effects[i].effectTurns + turns, 32767));
            return 0;
        }
    }
    if (effectCount >= kMaxEffects) {
        return -1;
    }
    effects[effectCount++] = {id, turns};
    return 0;
}

int KPuzzleBody_SinglePlay::DeleteEffect(int16_t id, int16_t n) {
    for (int i = 0; i < effectCount; ++i) {
        if (effects[i].effectId != id) {
            continue;
        }
        effects[i].effectTurns = static_cast<int16_t>(effects[i].effectTurns - n);
        if (effects[i].effectTurns <= 0) {
            // Closes the gap so that the first effectCount entries are exactly the running
            // effects, the range CheckEffect scans. With three effects, deleting index 1 moves
            // entry 2 down to 1.
            std::copy(effects + i + 1, effects + effectCount, effects + i);
            --effectCount;
        }
        return 0;
    }
    return -1;
}

void KPuzzleBody_SinglePlay::_TurnEffect() {
    // Compacts the array in place and keeps its order; kept never passes i, so no entry is
    // overwritten before it is read. An effect inserted with 1 turn ends at the next call.
    int kept = 0;
    for (int i = 0; i < effectCount; ++i) {
        Effect e = effects[i];
        --e.effectTurns;
        if (e.effectTurns > 0) {
            effects[kept++] = e;
        }
    }
    effectCount = static_cast<int16_t>(kept);
}

bool KPuzzleBody_SinglePlay::CheckEffect(int16_t id) const {
    return std::any_of(effects, effects + effectCount, [id](const Effect& e) { return e.effectId == id; });
}

int KPuzzleBody_SinglePlay::tryUseItem(int slot) const {
    if (stateFlags & BODY_BUSY) {
        return ITEM_BUSY;
    }
    if (slot < 0 || slot > 3 || itemCount <= 0 || itemSlots[slot].itemId == -1) {
        return ITEM_NO_SLOT;
    }
    const int id = itemSlots[slot].itemId;
    switch (id) {
        case ITEM_DOUBLE_SPIRIT:
        case ITEM_DOUBLE_MANA:
        case ITEM_MANA_PLUS5:
        case ITEM_MANA_PLUS1:
            return CheckEffect(static_cast<int16_t>(id)) ? ITEM_ALREADY_ACTIVE : ITEM_USABLE;
        case ITEM_PAINT:
        case ITEM_CRASH_STONE:
        case ITEM_JUMP_SWAP: {
            // Each picking or reach effect excludes the others; its own counts as already active.
            const auto blocked = [id](int effect, int code) {
                return id == effect ? ITEM_ALREADY_ACTIVE : code;
            };
            // The item in the slot and the effect that is running are compared: with paint active,
            // a crash item gets ITEM_BLOCKED_BY_PAINT and another paint item ITEM_ALREADY_ACTIVE.
            if (CheckEffect(ITEM_PAINT)) {
                return blocked(ITEM_PAINT, ITEM_BLOCKED_BY_PAINT);
            }
            if (CheckEffect(ITEM_CRASH_STONE)) {
                return blocked(ITEM_CRASH_STONE, ITEM_BLOCKED_BY_CRASH);
            }
            if (CheckEffect(ITEM_JUMP_SWAP)) {
                return blocked(ITEM_JUMP_SWAP, ITEM_BLOCKED_BY_JUMP);
            }
            return ITEM_USABLE;
        }
        default:
            return ITEM_USABLE;
    }
}

void KPuzzleBody_SinglePlay::doUseItem(int slot) {
    if (slot < 0 || slot >= kItemSlotCount) {
        return;
    }
    // Copied before DeleteItem, which sets the slot's itemId to -1 when the last charge goes; the
    // message and the switch still need the id.
    const int16_t id = itemSlots[slot].itemId;
    if (id == -1 || itemSlots[slot].slotCharges <= 0) {
        return;
    }
    DeleteItem(id, 1);
    g_MsgManager.PostLogicMsg(LogicMsgId::MSG_ITEM_USED, static_cast<uint16_t>(id));
    switch (id) {
        case ITEM_DOUBLE_SPIRIT:
        case ITEM_DOUBLE_MANA:
        case ITEM_MANA_PLUS5:
        case ITEM_JUMP_SWAP:
            InsertEffect(id, 1);
            break;
        case ITEM_PAINT:
        case ITEM_CRASH_STONE:
            InsertEffect(id, 1);
            // Picking starts from an empty list, so points left from an earlier item are not
            // painted or crashed.
            pointCount = 0;
            break;
        case ITEM_MANA_PLUS1:
            // Lasts for 30000 calls of _TurnEffect, where the effects inserted with 1 turn end at
            // the next one.
            InsertEffect(ITEM_MANA_PLUS1, 30000);
            break;
        case ITEM_GATHER_SPIRITS:
            _GatherSpiritByItem();
            break;
        case ITEM_WIND_OF_CHANGE:
            _WindOfChange();
            stateFlags = (stateFlags & ~BODY_SELECTED) | BODY_BUSY;
            actState = ActState::ItemTurn;
            g_MsgManager.PostLogicMsg(LogicMsgId::MSG_WIND_OF_CHANGE);
            break;
        case ITEM_NEW_SPIRITS:
            _CreateSpirit(2);
            DisableItem(ITEM_NEW_SPIRITS);
            break;
        default:
            break;
    }
}

int KPuzzleBody_SinglePlay::PickPointAt(int16_t col, int16_t row, bool needsAdjacency) {
    if (pointCount >= kMaxPoints) {
        // A full list answers 100 instead of the number of points.
        return 100;
    }
    if (!board.IsOnBoard(col, row)) {
        return pointCount;
    }
    for (int i = 0; i < pointCount; ++i) {
        if (points[i].col == col && points[i].row == row) {
            // Only the last point can be taken back; touching an earlier one changes nothing, so
            // the chain never loses a middle link. Of three points, a touch on the third leaves
            // two, a touch on the first leaves three.
            if (i == pointCount - 1) {
                --pointCount;  // a touch on the last point takes it back
            }
            return pointCount;
        }
    }
    if (pointCount > 0 && needsAdjacency) {
        // The new point is tested against the last one, not the first, so the picks form a chain
        // of neighbouring steps.
        const PickPoint& last = points[pointCount - 1];
        if (!Changable(board, last.col, last.row, col, row, 2)) {
            return pointCount;
        }
    }
    points[pointCount++] = {col, row};
    return pointCount;
}

int KPuzzleBody_SinglePlay::CTRL_PaintPoint(int16_t col, int16_t row) {
    // Read again whenever the list is empty, so taking back the first point or starting off the
    // board does not fix the colour.
    if (pointCount == 0) {
        paintColour = board.IsOnBoard(col, row) ? board.Cell(col, row).colour : -1;
    }
    return PickPointAt(col, row, true);
}

int KPuzzleBody_SinglePlay::CTRL_CrashPoint(int16_t col, int16_t row) {
    return PickPointAt(col, row, false);
}

void KPuzzleBody_SinglePlay::GD__DoPaint() {
    // The first point only supplies the colour, so at least one more is needed: three points
    // repaint two stones.
    if (pointCount < 2) {
        return;
    }
    const KPuzzleCell& first = board.Cell(points[0].col, points[0].row);
    const uint16_t colourBits = first.flags & CELL_COLOR_MASK;
    const int16_t colour = first.colour;
    for (int i = 1; i < pointCount; ++i) {
        KPuzzleCell& cell = board.Cell(points[i].col, points[i].row);
        // Only the colour bits are replaced and the stone's other flags stay; the colour field has
        // to change with them, since both describe the same stone.
        cell.flags = static_cast<uint16_t>((cell.flags & ~CELL_COLOR_MASK) | colourBits);
        cell.colour = colour;
    }
    stateFlags = (stateFlags & ~BODY_SELECTED) | BODY_BUSY;
    actState = ActState::ItemTurn;
    g_MsgManager.PostBoardRefresh(RefreshCause::Paint);
    DeleteEffect(ITEM_PAINT, 1);
}

void KPuzzleBody_SinglePlay::GD__DoCrash() {
    if (pointCount < 1) {
        return;
    }
    for (int i = 0; i < pointCount; ++i) {
        // The stones are only marked here, not removed; the state moves to ItemCrash, while paint
        // goes to ItemTurn.
        board.Cell(points[i].col, points[i].row).flags |= CELL_MATCHED;
    }
    stateFlags = (stateFlags & ~BODY_SELECTED) | BODY_BUSY;
    actState = ActState::ItemCrash;
    g_MsgManager.PostBoardRefresh(RefreshCause::Crash);
    DeleteEffect(ITEM_CRASH_STONE, 1);
}

void KPuzzleBody_SinglePlay::_GatherSpiritByItem() {
    for (int r = 0; r < board.rowCount; ++r) {
        for (int c = 0; c < board.rowStride; ++c) {
            KPuzzleCell& cell = board.Cell(c, r);
            if (!cell.Has(CELL_SPIRIT)) {
                continue;
            }
            ++life;
            // This is the count M__TakeSpiritAchievement compares with its steps. Clearing the
            // flag below keeps a spirit from being counted twice.
            ++spiritsGathered;
            cell.flags &= static_cast<uint16_t>(~CELL_SPIRIT);
            g_MsgManager.PostLogicMsg(LogicMsgId::MSG_SPIRIT_GATHERED, 1, static_cast<uint32_t>(c),
                                      static_cast<uint32_t>(r));
        }
    }
}

void KPuzzleBody_SinglePlay::_CreateSpirit(int n) {
    for (int i = 0; i < n; ++i) {
        GD__MakeSpiritToCellByRandom(kSpiritTurns);
    }
    g_MsgManager.PostBoardRefresh(RefreshCause::Spirits);
    g_MsgManager.PostLogicMsg(LogicMsgId::MSG_TURN_END, 0, 0);
}

void KPuzzleBody_SinglePlay::_WindOfChange() {
    const int w = board.rowStride;
    const int n = w * board.rowCount;
    std::vector<KPuzzleCell> pool;
    pool.reserve(static_cast<size_t>(n));
    // The records are copied out first because the loop below overwrites the cells it draws for.
    // Index i runs along the rows: with five columns, 7 is column 2, row 1.
    for (int i = 0; i < n; ++i) {
        pool.push_back(board.Cell(i % w, i / w));
    }
    // Draw without replacement: the drawn record is replaced by the last one still in the pool.
    for (int k = n, out = 0; k >= 1; --k, ++out) {
        const int r = static_cast<int>(lrand48() % k);
        // Whole records are assigned, so flags and colour move together while the cells' pointers
        // stay in place. With A, B, C in the pool and r = 0, A goes to the first cell and C takes
        // its place, leaving C and B for the next draw.
        board.Cell(out % w, out / w) = pool[r];
        pool[r] = pool[k - 1];
    }
}
