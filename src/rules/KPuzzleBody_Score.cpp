/*
 * Turns matched lines into mana, life and spirits, and a finished level into gold.
 * M__GatherOperation_Step1 adds each line to the counters of its colours, and
 * M__GatherOperation_StepFinal converts those counters into mana for the pass. The totals in
 * linesThisMove outlive the pass: GD__OneMoveOperation uses them at the end of the turn to create
 * new spirits. GD__LevelUp then compares the mana with the level's need and reports the result
 * from _GainGold. While BODY_GENERATING is set, StepFinal, the mana income and the random spirits
 * do nothing, so a board being filled earns nothing.
 */
#include <algorithm>
#include <cstdlib>

#include "rules/BodyStateLink.h"
#include "rules/KMsgSystem_Manager.h"
#include "rules/KPuzzleBody_SinglePlay.h"
#include "rules/LevelBands.h"
#include "rules/RuleTables.h"
#include "rules/SaturatingCast.h"

namespace {

// Mana base of one colour's line points in a pass: points 2..8 give 1, 2, 4, 8, 16, 24, 32.
int ManaBase(int linePoints) {
    // A single point gives 0, so a lone line of length 3 earns mana just through manaBonus or an
    // item.
    const int c = linePoints - 1;
    if (c <= 2) {
        return c;
    }
    if (c == 3) {
        return 4;
    }
    if (c == 4) {
        return 8;
    }
    return (c - 4) * 8 + 8;
}

}  // namespace

// Past the end of its table each difficulty has a flat need: 400 on easy above kNormalLastLevel,
// otherwise 100000 above level 99.
int KPuzzleBody_SinglePlay::GetNeedManaByLevel(int level) {
    // Levels below the first read the first entry rather than before the table.
    const int index = std::max(level, 1) - 1;
    if (BodyStateLink::Current().Context().easy) {
        return level <= kNormalLastLevel ? g_EasyExpTable[index] : 400;
    }
    return level <= 99 ? g_ExpTable[index] : 100000;
}

void KPuzzleBody_SinglePlay::M__GatherOperation_Step1(KPuzzleData& data, KPuzzleCell& lineCell, int16_t,
                                                      int16_t, int16_t length, int16_t direction) {
    GD__MatchSuccess();
    uint8_t* byDirection[4] = {data.lineCountX, data.lineCountY, data.lineCountD, data.lineCountRD};
    for (int i = 0; i < kColourCount; ++i) {
        // The low kColourCount bits of flags are colours, and a cell that carries several of them
        // credits the line to each.
        if ((lineCell.flags & (1u << i)) == 0) {
            continue;
        }
        // A length of 3 adds 1 point and a length of 5 adds 3. Lines of one colour share the sum,
        // so two of length 3 reach 2 points.
        data.linePoints[i] = static_cast<uint8_t>(data.linePoints[i] + length - 2);
        ++data.lineCount[i];
        // A direction outside 0..3 still scores but has no counter of its own.
        if (direction >= 0 && direction < 4) {
            ++byDirection[direction][i];
        }
    }
}

void KPuzzleBody_SinglePlay::M__GatherOperation_StepFinal(KPuzzleData& data) {
    if (stateFlags & BODY_GENERATING) {
        return;
    }
    // Runs first and on the line counts of this pass, since the life a spirit gives depends on
    // them.
    _GatherSpirit();
    int lastScored = -1;
    for (int i = 0; i < kColourCount; ++i) {
        linesTotal += data.lineCount[i];
        data.linesThisMove = static_cast<uint8_t>(data.linesThisMove + data.lineCount[i]);
        if (data.linePoints[i] == 0) {
            continue;
        }
        const float g = PassMana(data, data.linePoints[i], data.comboCount);
        data.passMana[i] = g;
        data.moveMana = SaturatingAdd(data.moveMana, SaturatingInt32(g));
        GD__ManaIncome(g, i);
        lastScored = i;
    }
    // A pass in which no colour scored reports neither tuples nor a combo.
    if (lastScored >= 0) {
        GD__CrossMatchCheck(data);
        GD__ContinuosMatchCheck(data, lastScored);
    }
}

// Additions come before the factors, so a combo multiplies the item bonuses too. With 3 line
// points, no manaBonus, comboCount 1 and ITEM_MANA_PLUS5, the base 2 becomes 7 and then 14.
// manaMultiplier counts in tenths, so 10 leaves that at 14, and ITEM_DOUBLE_MANA makes it 28.
float KPuzzleBody_SinglePlay::PassMana(const KPuzzleData& data, int linePoints, int comboCount) const {
    float d = static_cast<float>(data.manaBonus + ManaBase(linePoints));
    if (CheckEffect(ITEM_MANA_PLUS5)) {
        d += 5.f;
    }
    if (CheckEffect(ITEM_MANA_PLUS1)) {
        d += 1.f;
    }
    float g = static_cast<float>(comboCount + 1) * d;
    if (data.manaMultiplier > 0) {
        g = (static_cast<float>(data.manaMultiplier) / 10.f) * g;
    }
    if (CheckEffect(ITEM_DOUBLE_MANA)) {
        g *= 2.f;
    }
    return g;
}

void KPuzzleBody_SinglePlay::GD__ManaIncome(float amount, int colour) {
    if (stateFlags & BODY_GENERATING) {
        return;
    }
    // The total keeps its fraction; the message carries the amount cut to a whole number.
    mana += amount;
    if (amount > bestIncome) {
        bestIncome = amount;
    }
    // Through a wide signed integer: a float below zero has no defined conversion to unsigned.
    g_MsgManager.PostLogicMsg(LogicMsgId::MSG_MANA_INCOME, 0,
                              static_cast<uint32_t>(static_cast<int64_t>(amount)),
                              static_cast<uint32_t>(colour));
}

void KPuzzleBody_SinglePlay::GD__CrossMatchCheck(KPuzzleData& data) {
    for (int i = 0; i < kColourCount; ++i) {
        if (data.lineCount[i] > 1) {
            g_MsgManager.PostLogicMsg(LogicMsgId::MSG_TUPLE, 0, data.lineCount[i]);
            ++tuplesTotal;
        }
    }
}

void KPuzzleBody_SinglePlay::GD__ContinuosMatchCheck(KPuzzleData& data, int) {
    if (data.comboCount == 0) {
        return;
    }
    g_MsgManager.PostLogicMsg(LogicMsgId::MSG_COMBO, 0, data.comboCount);
    ++combosTotal;
    longestCombo = std::max<int32_t>(longestCombo, data.comboCount);
}

void KPuzzleBody_SinglePlay::_GatherSpirit() {
    for (int r = 0; r < board.rowCount; ++r) {
        for (int c = 0; c < board.rowStride; ++c) {
            KPuzzleCell& cell = board.Cell(c, r);
            if (!cell.Has(CELL_SPIRIT) || !cell.Has(CELL_MATCHED)) {
                continue;
            }
            int colour = -1;
            for (int i = 0; i < kColourCount; ++i) {
                if (cell.flags & (1u << i)) {
                    colour = i;
                    break;
                }
            }
            if (colour < 0) {
                continue;
            }
            // A spirit gives one life per line of its colour, and at least one. Two lines give 2,
            // or 4 with ITEM_DOUBLE_SPIRIT.
            int gain = std::max<int>(board.lineCount[colour], 1);
            if (CheckEffect(ITEM_DOUBLE_SPIRIT)) {
                gain *= 2;
            }
            life = static_cast<int16_t>(life + gain);
            spiritsGathered += gain;
            // Clearing the flag keeps a later pass from gathering the same spirit again.
            cell.flags &= static_cast<uint16_t>(~CELL_SPIRIT);
            g_MsgManager.PostLogicMsg(LogicMsgId::MSG_SPIRIT_GATHERED, static_cast<uint16_t>(gain),
                                      static_cast<uint32_t>(c), static_cast<uint32_t>(r));
        }
    }
}

bool KPuzzleBody_SinglePlay::IsFreeForSpirit(const KPuzzleCell& cell) {
    return (cell.flags & (CELL_FROZEN | CELL_SPIRIT | CELL_QUEST | CELL_POISON)) == 0;
}

// The cell's value becomes the countdown of turns that GD__OneMoveOperation runs down.
void KPuzzleBody_SinglePlay::PlaceSpirit(int col, int row, int turns) {
    KPuzzleCell& cell = board.Cell(col, row);
    cell.flags |= CELL_SPIRIT;
    cell.value = static_cast<uint8_t>(turns);
    g_MsgManager.PostLogicMsg(LogicMsgId::MSG_SPIRIT_CREATED, static_cast<uint16_t>(turns),
                              static_cast<uint32_t>(col), static_cast<uint32_t>(row));
}

// Tries nine random cells, then scans from a random start up to the last cell and back down to 0.
// Together the scans cover the whole board, so a free cell is found if there is one.
void KPuzzleBody_SinglePlay::GD__MakeSpiritToCellByRandom(int turns) {
    if (stateFlags & BODY_GENERATING) {
        return;
    }
    if (tutorialLesson != -1) {
        tutorialMakeSpirit(-1, -1);
        return;
    }
    const int w = board.rowStride;
    const int cellCount = w * board.rowCount;
    if (cellCount == 0) {
        return;
    }
    auto draw = [&] { return static_cast<int>(lrand48() % cellCount); };
    auto isFree = [&](int index) { return IsFreeForSpirit(board.Cell(index % w, index / w)); };
    for (int attempt = 0; attempt < 9; ++attempt) {
        const int g = draw();
        if (isFree(g)) {
            PlaceSpirit(g % w, g / w, turns);
            return;
        }
    }
    // Row-major order makes the forward scan a walk up the cell index and the backward one a walk down.
    const int start = draw();
    for (int i = start; i < cellCount; ++i) {
        if (isFree(i)) {
            PlaceSpirit(i % w, i / w, turns);
            return;
        }
    }
    for (int i = start; i >= 0; --i) {
        if (isFree(i)) {
            PlaceSpirit(i % w, i / w, turns);
            return;
        }
    }
    // A full board renews a weak spirit instead.
    for (int r = board.rowCount - 1; r >= 0; --r) {
        for (int c = 0; c < w; ++c) {
            const KPuzzleCell& cell = board.Cell(c, r);
            if (cell.Has(CELL_SPIRIT) && cell.value <= 3) {
                PlaceSpirit(c, r, turns);
                return;
            }
        }
    }
}

// Ages the spirits and then creates new ones, in that order, so that a new spirit keeps its full
// number of turns.
void KPuzzleBody_SinglePlay::GD__OneMoveOperation() {
    if (stateFlags & BODY_PLAYER_MOVE) {
        for (int r = 0; r < board.rowCount; ++r) {
            for (int c = 0; c < board.rowStride; ++c) {
                KPuzzleCell& cell = board.Cell(c, r);
                // Read as signed, values from 128 up count as negative and are left alone, as is
                // 0.
                if (static_cast<int8_t>(cell.value) > 0) {
                    --cell.value;
                    if (cell.value == 0) {
                        cell.flags &= static_cast<uint16_t>(~CELL_SPIRIT);
                    }
                }
            }
        }
    }
    // One new spirit for each line matched during the turn. A turn without lines instead drops
    // ITEM_MANA_PLUS1 and resets manaBonus.
    if (board.linesThisMove > 0) {
        for (int i = 0; i < board.linesThisMove; ++i) {
            GD__MakeSpiritToCellByRandom(kSpiritTurns);
        }
    } else {
        for (int i = 0; i < effectCount; ++i) {
            if (effects[i].effectId == ITEM_MANA_PLUS1) {
                DeleteEffect(ITEM_MANA_PLUS1, effects[i].effectTurns);
                break;
            }
        }
        board.manaBonus = 0;
    }
}

// Does nothing while the mana is short. The level number stays the same here; GD__ACT_Match raises
// it when BODY_NEXT_LEVEL arrives.
void KPuzzleBody_SinglePlay::GD__LevelUp() {
    if (mana < static_cast<float>(GetNeedManaByLevel(level))) {
        return;
    }
    actState = ActState::LevelCleared;
    stateFlags |= BODY_BUSY;
    BodyStateLink& state = BodyStateLink::Current();
    LevelResult result = _GainGold(true);
    if (!state.Context().easy && level > kNormalLastLevel) {
        const int m = GetMoveNumForIceStorm();
        result.starStage = StageIndexOfLevel(level);
        // With a limit of 50, fewer than 16 moves earn three stars, fewer than 33 earn two, and
        // more earn one.
        result.stars = moves < m / 3 ? 3 : (moves < 2 * m / 3 ? 2 : 1);
    }
    if (state.LevelCleared(result)) {
        stateFlags |= BODY_STAGE_OPENED;
    }
    stagePhase = StagePhase::Cleared;
    g_MsgManager.PostLogicMsg(LogicMsgId::MSG_LEVEL_UP);
}

LevelResult KPuzzleBody_SinglePlay::_GainGold(bool cleared) const {
    const int need = GetNeedManaByLevel(level);
    // A level never pays less than nothing, whatever mana a restored game carries.
    const int m = std::clamp(SaturatingInt32(mana), 0, need);
    const int base = m * 10;
    const int limit = GetMoveNumForIceStorm();
    LevelResult result;
    result.level = level;
    result.manaScore = base;
    result.gold = base;
    result.mana = m;
    result.moves = moves;
    result.moveLimit = limit;
    if (!cleared) {
        return result;
    }
    // A fifth of the limit is added as grace, so with a limit of 50 the bonus reaches zero at move
    // 60. Example: 100 mana at level 1 after 40 moves gives base 1000, left 20 and bonus 1000; the
    // level factor 51/50 makes the total 2040.
    const int left = (limit - moves) + limit / 5;
    int bonus = 0;
    if (left >= 0) {
        bonus = std::min(m * std::min(left, 100) / 2, 15000);
    }
    // Wide arithmetic: the level factor of a very high level would overflow 32 bits before the cap.
    const long long total =
        std::min<long long>(static_cast<long long>(base + bonus) * (level + 50) / 50, 60000);
    result.moveBonus = bonus;
    // Taken as the remainder so that the parts add up to gold; it turns negative when the 60000
    // cap cuts below base plus bonus.
    result.levelBonus = static_cast<int32_t>(total) - (base + bonus);
    result.gold = static_cast<int32_t>(total);
    return result;
}
