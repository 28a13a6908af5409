/*
 * Freezes cells once the moves made pass a limit that depends on the level. M__MatchFailed calls
 * _IceStorm at the end of a turn that did not end the level; iceAccum delays the next storm and
 * iceCount sets its size.
 */
#include <cstdlib>

#include "rules/BodyStateLink.h"
#include "rules/KMsgSystem_Manager.h"
#include "rules/KPuzzleBody_SinglePlay.h"

int KPuzzleBody_SinglePlay::GetMoveNumForIceStorm() const {
    if (level <= 5) {
        return 50;
    }
    const int limit = GetNeedManaByLevel(level) / (level / 15 + 1);
    return BodyStateLink::Current().Context().easy ? limit + 10 : limit;
}

bool KPuzzleBody_SinglePlay::_IceStorm() {
    const int limit = GetMoveNumForIceStorm();
    if (moves == limit) {
        g_MsgManager.PostLogicMsg(LogicMsgId::MSG_ICE_STORM_WARNING);
        stateFlags |= BODY_ICE_STORM;
    }
    if (limit + iceAccum >= moves) {
        return false;
    }
    // With limit 50 and iceStep 5, storms come on moves 51, 56, 61 and so on. The tenth, on move
    // 96, brings iceAccum to 50 and raises iceCount from 1 to 2, where it stays.
    iceAccum = static_cast<int16_t>(iceAccum + iceStep);
    // Widened: a restored game may carry any counts, and the product must not overflow.
    if (iceCount <= 1 && int64_t{iceCount} * iceStep * 10 <= iceAccum) {
        ++iceCount;
    }
    const int w = board.rowStride;
    const int cellCount = w * board.rowCount;
    int count = 0;
    auto freeze = [&](KPuzzleCell& cell) {
        cell.flags = static_cast<uint16_t>((cell.flags | CELL_FROZEN) & ~CELL_SPIRIT);
        ++count;
    };
    for (int attempt = 0; attempt < 10 && count < iceCount && cellCount > 0; ++attempt) {
        const int g = static_cast<int>(lrand48() % cellCount);
        KPuzzleCell& cell = board.Cell(g % w, g / w);
        if (!cell.Has(CELL_FROZEN)) {
            freeze(cell);
        }
    }
    // Random draws can hit frozen cells, so this scan fills up the rest.
    for (int r = board.rowCount - 1; r >= 0 && count < iceCount; --r) {
        for (int c = 0; c < w && count < iceCount; ++c) {
            KPuzzleCell& cell = board.Cell(c, r);
            if (!cell.Has(CELL_FROZEN)) {
                freeze(cell);
            }
        }
    }
    if (count < iceCount || !_CheckChangable()) {
        _GameOver();
    }
    return count > 0;
}
