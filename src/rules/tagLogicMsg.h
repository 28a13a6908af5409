#pragma once

#include <cstdint>

// The ids of the logic messages from the rules to the game screen. A queue entry may hold any
// number (a damaged or foreign message): the screen skips what lies outside MSG_FIRST..MSG_LAST.
enum class LogicMsgId : uint16_t {
    MSG_NONE = 0xFFFF,        // no message
    MSG_SELECT_RUNE = 10001,  // 0, column, row
    MSG_DESELECT = 10002,
    MSG_SWAP_START = 10003,
    MSG_MATCH_CHECK = 10004,
    MSG_MATCH_CHECK_END = 10005,
    MSG_CRASH_START = 10006,
    MSG_DROP_START = 10007,
    MSG_DROP_END = 10008,
    MSG_CRASH_END = 10009,
    MSG_MANA_INCOME = 10011,    // 0, mana (truncated), colour
    MSG_BOARD_REFRESH = 10012,  // RefreshCause
    MSG_SWAP_DONE = 10013,      // 0, 1 when the move reached the ice-storm move number
    MSG_MATCH_SHOW_STEP = 10016,
    MSG_MATCH_SHOW_TICK = 10017,
    MSG_COMBO = 10020,      // 0, comboCount
    MSG_TUPLE = 10021,      // 0, lines of one colour in the pass
    MSG_GENERATE = 10022,   // 0, 0 at the start / 1 at the end
    MSG_CELL_FALL = 10023,  // colour, packed coordinates (PackFall)
    MSG_PREPARE_GAME = 10030,
    MSG_STAGE_ON = 10031,
    MSG_STAGE_CONTINUE = 10032,
    MSG_START_GAME = 10033,
    MSG_LEVEL_UP = 10034,
    MSG_LEVEL_FAIL = 10036,
    MSG_SPIRIT_GATHERED = 10037,  // life gained, column, row
    MSG_SPIRIT_CREATED = 10038,   // countdown, column, row
    MSG_TURN_END = 10040,         // 0, 1 when ice froze stones this turn
    MSG_GAME_OVER = 10041,
    MSG_ITEM_USED = 10044,  // item id
    MSG_WIND_OF_CHANGE = 10045,
    MSG_ICE_STORM_WARNING = 10046,
    MSG_EFFECT_TURN = 10047,  // 0, moveMana of the move
};

// One logic message from the rules to the game screen.
struct tagLogicMsg {
    LogicMsgId id = LogicMsgId::MSG_NONE;
    uint16_t param1 = 0;
    uint32_t param2 = 0;
    uint32_t param3 = 0;
};
static_assert(sizeof(tagLogicMsg) == 12);

// The number an id travels as (and traces print).
constexpr uint16_t LogicMsgNumber(LogicMsgId id) {
    return static_cast<uint16_t>(id);
}

constexpr uint16_t MSG_FIRST = 10001;
constexpr uint16_t MSG_LAST = 10048;

// Whether the screen handles messages of this id; others are skipped.
constexpr bool IsLogicMsgInRange(LogicMsgId id) {
    return LogicMsgNumber(id) >= MSG_FIRST && LogicMsgNumber(id) <= MSG_LAST;
}

// Causes carried in param1 of MSG_BOARD_REFRESH.
enum class RefreshCause : uint16_t {
    Generated = 0,
    Paint = 2,
    Spirits = 6,
    Crash = 8,
};

// MSG_CELL_FALL coordinates as four bytes: fromCol, fromRow, toCol, toRow from the low byte up;
// rows above the board are negative and travel as two's-complement bytes.
constexpr uint32_t PackFall(int fromCol, int fromRow, int toCol, int toRow) {
    return static_cast<uint32_t>(static_cast<uint8_t>(fromCol)) |
           (static_cast<uint32_t>(static_cast<uint8_t>(fromRow)) << 8) |
           (static_cast<uint32_t>(static_cast<uint8_t>(toCol)) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(toRow)) << 24);
}
constexpr int FallFromCol(uint32_t packed) {
    return static_cast<int8_t>(packed & 0xFF);
}
constexpr int FallFromRow(uint32_t packed) {
    return static_cast<int8_t>((packed >> 8) & 0xFF);
}
constexpr int FallToCol(uint32_t packed) {
    return static_cast<int8_t>((packed >> 16) & 0xFF);
}
constexpr int FallToRow(uint32_t packed) {
    return static_cast<int8_t>((packed >> 24) & 0xFF);
}
static_assert(PackFall(4, -1, 4, 2) == 0x0204FF04u);
